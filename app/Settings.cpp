/*
 * Moves setting values between the registry and the typed rows of the settings table. The type
 * held in a variant picks the registry call: the row's default when reading, the value itself when
 * writing.
 */
#include "app/Settings.h"

#include "platform/Registry.h"

#include <optional>
#include <type_traits>

// value() looks rows up with at(), which throws for a row without an entry, so each table row gets
// one here.
HeldSettings::HeldSettings() {
    for (const Setting* row : Settings::table)
        values_[row] = row->byDefault;
}

namespace {
std::optional<SettingValue> readSetting(Registry& registry, const Setting& row) {
    const QString key = QLatin1String(row.key);
    // Only the default's type matters here: Top holds qint32(0), so readInteger runs.
    return std::visit(
        [&](const auto& byDefault) -> std::optional<SettingValue> {
            using Type = std::decay_t<decltype(byDefault)>;
            std::optional<Type> value;
            if constexpr (std::is_same_v<Type, bool>)
                value = registry.readBool(key);
            else if constexpr (std::is_same_v<Type, qint32>)
                value = registry.readInteger(key);
            else if constexpr (std::is_same_v<Type, QString>)
                value = registry.readString(key);
            else
                value = registry.readDate(key);
            if (!value)
                return std::nullopt;
            return SettingValue(*value);
        },
        row.byDefault);
}
} // namespace

bool writeSetting(Registry& registry, const Setting& row, const SettingValue& value) {
    const QString key = QLatin1String(row.key);
    // The value's type must match the row's default, or the next read asks for another type.
    return std::visit(
        [&](const auto& held) {
            using Type = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Type, bool>)
                return registry.writeBool(key, held);
            else if constexpr (std::is_same_v<Type, qint32>)
                return registry.writeInteger(key, held);
            else if constexpr (std::is_same_v<Type, QString>)
                return registry.writeString(key, held);
            else
                return registry.writeDate(key, held);
        },
        value);
}

bool readSettings(Registry& registry, std::span<const Setting* const> table,
                  const std::function<void(const Setting&, const SettingValue&)>& show) {
    // Values already shown are not taken back: if Top cannot be read, the six rows before it have
    // gone to show.
    for (const Setting* row : table) {
        const std::optional<SettingValue> value = readSetting(registry, *row);
        if (value)
            show(*row, *value);
        else if (row->inEveryStore)
            return false;
    }
    return true;
}
