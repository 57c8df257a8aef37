// The settings table drives reading and saving: the rows' order, their types, and what a store without a value
// does to the reading.
#include "app/Settings.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <vector>

namespace {
// Keeps the saved content of each root in memory, so that what one Registry writes another can
// read. A root that was never saved loads as nothing.
class MemoryBackend : public RegistryBackend {
public:
    std::map<RegistryRoot, QByteArray> files;
    std::optional<QByteArray> load(RegistryRoot root) override {
        const auto found = files.find(root);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool save(RegistryRoot root, const QByteArray& content) override {
        files[root] = content;
        return true;
    }
};

const QString Key = QStringLiteral("\\Software\\Test");

const Setting First{"First", false, true};
const Setting Count{"Count", qint32(0), true};
// The false at the end sets this row apart from Count: a store may lack its value without ending
// the reading.
const Setting Later{"Later", qint32(0), true, nullptr, false};
const Setting Last{"Last", false, true};

// The store holding `values` under the test key.
void store(MemoryBackend& backend, const std::vector<std::pair<const Setting*, SettingValue>>& values) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // whatever was stored.
    ASSERT_TRUE(registry.openKey(Key, true));
    for (const auto& [row, value] : values)
        ASSERT_TRUE(writeSetting(registry, *row, value));
}

struct Reading {
    bool complete = false;
    std::vector<std::pair<QString, SettingValue>> shown;
};

// Reads through a fresh Registry, which has only the backend's content to go by, and records the
// rows in the order in which readSettings hands them over. A row without a usable value does not
// appear in `shown`.
Reading read(MemoryBackend& backend, std::vector<const Setting*> table) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_TRUE(registry.openKey(Key, false));
    Reading reading;
    reading.complete = readSettings(registry, table, [&](const Setting& row, const SettingValue& value) {
        reading.shown.emplace_back(QLatin1String(row.key), value);
    });
    return reading;
}

using Shown = std::vector<std::pair<QString, SettingValue>>;
} // namespace

TEST(SettingsTable, AMissingValueThatEveryStoreHoldsEndsTheReadingThere) {
    MemoryBackend backend;
    // Count is left out between two stored rows. The reading must stop there, so Last is not shown
    // although its value exists.
    store(backend, {{&First, true}, {&Last, true}});
    const Reading reading = read(backend, {&First, &Count, &Last});
    EXPECT_FALSE(reading.complete);
    EXPECT_EQ(reading.shown, (Shown{{"First", true}}));
}

TEST(SettingsTable, ARowAddedLaterKeepsItsDefaultWhereAStoreLacksItAndTheReadingGoesOn) {
    MemoryBackend backend;
    store(backend, {{&First, true}, {&Count, qint32(7)}, {&Last, true}});
    // Later is missing from this store. It is not handed over at all, not even with its default,
    // and Last after it is still reached.
    const Reading older = read(backend, {&First, &Count, &Later, &Last});
    EXPECT_TRUE(older.complete);
    EXPECT_EQ(older.shown, (Shown{{"First", true}, {"Count", qint32(7)}, {"Last", true}}));

    // A value of another type is no value of the row either.
    store(backend, {{&First, true}, {&Count, qint32(7)}, {&Later, QStringLiteral("seven")}, {&Last, true}});
    EXPECT_EQ(read(backend, {&First, &Count, &Later, &Last}).shown,
              (Shown{{"First", true}, {"Count", qint32(7)}, {"Last", true}}));

    // Once the value has the row's type, Later is shown in its place in the table, between Count
    // and Last.
    store(backend, {{&First, true}, {&Count, qint32(7)}, {&Later, qint32(-3)}, {&Last, true}});
    EXPECT_EQ(read(backend, {&First, &Count, &Later, &Last}).shown,
              (Shown{{"First", true}, {"Count", qint32(7)}, {"Later", qint32(-3)}, {"Last", true}}));
}

TEST(SettingsTable, EachValueIsStoredAsTheTypeOfItsRowAndReadBackTheSame) {
    const Setting text{"Text", QString(), false};
    const Setting date{"Date", DateValue(0), false};
    MemoryBackend backend;
    store(backend, {{&First, true}, {&Count, qint32(-2)}, {&text, QStringLiteral("Катя")}, {&date, DateValue(29252)}});
    // The raw content is checked as well as the values read back, since a mistake made alike in
    // writing and reading would cancel out. As 32 bits, -2 is fffffffe; 29252 as a double is
    // 40dc910000000000, stored with its lowest byte first.
    const QByteArray file = backend.files[RegistryRoot::LocalMachine];
    for (const char* line :
         {"\"First\"=dword:00000001", "\"Count\"=dword:fffffffe", "\"Date\"=hex:00,00,00,00,00,91,dc,40"})
        EXPECT_TRUE(file.contains(line)) << line;
    EXPECT_EQ(
        read(backend, {&First, &Count, &text, &date}).shown,
        (Shown{{"First", true}, {"Count", qint32(-2)}, {"Text", QStringLiteral("Катя")}, {"Date", DateValue(29252)}}));
}

TEST(SettingsTable, TheWindowsRowsHaveAKeyEachAndItsCheckBoxesShowBooleans) {
    QSet<QString> keys;
    for (const Setting* row : Settings::table) {
        SCOPED_TRACE(row->key);
        // Two rows with one key would share a single stored value, and the later write would
        // replace the earlier.
        EXPECT_FALSE(keys.contains(QLatin1String(row->key)));
        keys.insert(QLatin1String(row->key));
        // The default's type is the row's type, so a check box needs a bool here; other rows may
        // hold any type.
        if (row->checkBox) {
            EXPECT_TRUE(std::holds_alternative<bool>(row->byDefault));
        }
    }
}
