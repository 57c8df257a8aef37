// The settings kept from one run to the next, under HKEY_LOCAL_MACHINE\Software\Temarko\Plodvex. They are read
// in a fixed order and applied one by one; the first value that cannot be read ends the reading. A save stores
// all of them in one replacement of the store, so two windows closing at once never mix their values: the last
// one wins whole, and the keys of other programs stay. A store file that is no store at all is kept under another
// name, and the settings start anew.
#include "app/UNasc.h"

#include "journal/JournalRecord.h"
#include "platform/Registry.h"
#include "ui_UNasc.h"

#include <QDir>
#include <algorithm>

namespace {

QString foreignStoreMessage(const RegistryBackend::SetAside& setAside) {
    const QString file = QDir::toNativeSeparators(setAside.file);
    if (setAside.keptAs.isEmpty())
        return TfmNasc::tr("Файл настроек \"%1\" не удалось прочитать: это не файл реестра.\n"
                           "Переименовать его тоже не удалось, поэтому он оставлен как есть, и настройки "
                           "этого сеанса в нём не сохранятся. Программа начинает с настроек по умолчанию.")
            .arg(file);
    return TfmNasc::tr("Файл настроек \"%1\" не удалось прочитать: это не файл реестра.\n"
                       "Он сохранён без изменений как \"%2\". Программа начинает с настроек по умолчанию.")
        .arg(file, QDir::toNativeSeparators(setAside.keptAs));
}

} // namespace

// Where the window itself holds a setting: how to show a value read or a default, and what to store.
struct TfmNasc::SettingPlace {
    const Setting* row;
    std::function<void(const SettingValue&)> show;
    // Nothing: the store keeps what it has.
    std::function<std::optional<SettingValue>()> stored;
};

std::vector<TfmNasc::SettingPlace> TfmNasc::settingPlaces() {
    const auto integer = [](const SettingValue& value) { return std::get<qint32>(value); };
    const auto text = [](const SettingValue& value) { return std::get<QString>(value); };
    const auto date = [](const SettingValue& value) { return std::get<DateValue>(value); };
    return {
        // Only an edited store can hold a picture number outside 0..24; it starts again at the first picture.
        {&Settings::PictureNumber,
         [=, this](const SettingValue& v) { BebiNum = integer(v) >= 0 && integer(v) <= 24 ? integer(v) : 0; },
         [this] { return SettingValue(qint32(BebiNum)); }},
        {&Settings::Top,
         [=, this](const SettingValue& v) {
             placeFrameAt({x(), integer(v)});
         },
         [this] { return SettingValue(qint32(y())); }},
        {&Settings::Left,
         [=, this](const SettingValue& v) {
             placeFrameAt({integer(v), y()});
         },
         [this] { return SettingValue(qint32(x())); }},
        {&Settings::ActivePage,
         [=, this](const SettingValue& v) {
             if (integer(v) >= 0 && integer(v) < ui->DateControl->count())
                 ui->DateControl->setCurrentIndex(integer(v));
         },
         [this] { return SettingValue(qint32(ui->DateControl->currentIndex())); }},
        {&Settings::Alias,
         [=, this](const SettingValue& v) {
             ui->Alias->setEditText(isAliasPrompt(text(v)) ? aliasPromptText() : text(v));
         },
         [this] { return storedAlias(); }},
        {&Settings::Journal, [=, this](const SettingValue& v) { LogName = text(v); },
         [this] { return SettingValue(LogName); }},
        {&Settings::AccountName, [=, this](const SettingValue& v) { AccountName = text(v); },
         [this] { return SettingValue(AccountName); }},
        {&Settings::FatherBirth, [=, this](const SettingValue& v) { ui->DateFater->setDate(date(v)); },
         [this] { return SettingValue(ui->DateFater->date()); }},
        {&Settings::MotherBirth, [=, this](const SettingValue& v) { ui->DateMutter->setDate(date(v)); },
         [this] { return SettingValue(ui->DateMutter->date()); }},
        {&Settings::DataX, [=, this](const SettingValue& v) { ui->DateX->setDate(date(v)); },
         [this] { return SettingValue(ui->DateX->date()); }},
    };
}

void TfmNasc::showSetting(const std::vector<SettingPlace>& places, const Setting& row, const SettingValue& value) {
    for (const SettingPlace& place : places)
        if (place.row == &row)
            return place.show(value);
    settings_.set(row, value);
}

void TfmNasc::applyDefaultSettings() {
    const std::vector<SettingPlace> places = settingPlaces();
    for (const Setting* row : Settings::table)
        if (row->setOnFirstRun)
            showSetting(places, *row, row->byDefault);
}

bool TfmNasc::ReadReg() {
    Registry registry(*desktop_.registry);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (registry.rootIsForeign()) {
        if (const auto setAside = desktop_.registry->setAsideForeign(RegistryRoot::LocalMachine))
            desktop_.boxes->error(this, foreignStoreMessage(*setAside));
        return false;
    }
    if (!registry.keyExists(SettingsKey) || !registry.openKey(SettingsKey, false))
        return false;
    const std::vector<SettingPlace> places = settingPlaces();
    const bool complete = readSettings(registry, Settings::table, [&](const Setting& row, const SettingValue& value) {
        showSetting(places, row, value);
    });
    registry.closeKey();
    return complete;
}

void TfmNasc::SaveReg() {
    Registry registry(*desktop_.registry);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.gatherWrites();
    if (!registry.openKey(SettingsKey, true)) {
        reportUnsavedSettings(registry.failure());
        return;
    }
    // The writes are gathered; storeGathered() stores all of them in one replacement or says why it could not.
    const std::vector<SettingPlace> places = settingPlaces();
    for (const Setting* row : Settings::table) {
        const auto place =
            std::find_if(places.begin(), places.end(), [row](const SettingPlace& p) { return p.row == row; });
        const std::optional<SettingValue> value = place == places.end() ? settings_.value(*row) : place->stored();
        if (value && !writeSetting(registry, *row, *value))
            break;
    }
    if (!registry.storeGathered())
        reportUnsavedSettings(registry.failure());
    registry.closeKey();
}

// An alias the journal refuses would come back as "?" from the Windows-1251 store: the last one it could carry stays.
std::optional<SettingValue> TfmNasc::storedAlias() const {
    const QString alias = ui->Alias->currentText();
    if (isAliasPrompt(alias))
        return AliasPrompt;
    if (!aliasRefusal(alias).isEmpty())
        return std::nullopt;
    return alias;
}

// The settings of every later start would be lost without a word; the user can still act on the reason.
void TfmNasc::reportUnsavedSettings(const QString& failure) {
    desktop_.boxes->error(this, failure.isEmpty()
                                    ? tr("Настройки не сохранены в файле настроек: причина неизвестна. При следующем "
                                         "запуске будут прежние настройки.")
                                    : tr("Настройки не сохранены в файле %1. При следующем запуске будут прежние "
                                         "настройки.")
                                          .arg(failure));
}

void TfmNasc::SavLogClick() {
    ui->btLog->setEnabled(settings_.isOn(Settings::SaveJournal));
}
