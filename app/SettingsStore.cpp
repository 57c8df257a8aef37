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

namespace {

QString foreignStoreMessage(const RegistryBackend::SetAside& setAside) {
    const QString read = QStringLiteral("Файл настроек \"%1\" не удалось прочитать: это не файл реестра.\n")
                             .arg(QDir::toNativeSeparators(setAside.file));
    if (setAside.keptAs.isEmpty())
        return read + QStringLiteral("Переименовать его тоже не удалось, поэтому он оставлен как есть, и настройки "
                                     "этого сеанса в нём не сохранятся. Программа начинает с настроек по умолчанию.");
    return read + QStringLiteral("Он сохранён без изменений как \"%1\". Программа начинает с настроек по умолчанию.")
                      .arg(QDir::toNativeSeparators(setAside.keptAs));
}

template <typename Value, typename Apply> bool readInto(std::optional<Value> value, Apply apply) {
    if (!value)
        return false;
    apply(*value);
    return true;
}
} // namespace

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
    const bool complete =
        readInto(registry.readBool("SaveLog"), [this](bool on) { choices_.saveJournal = on; }) &&
        readInto(registry.readBool("Start"), [this](bool on) { choices_.restorePair = on; }) &&
        readInto(registry.readBool("RandImage"), [this](bool on) { choices_.randomPicture = on; }) &&
        readInto(registry.readBool("Attach"), [this](bool on) { choices_.attachTable = on; }) &&
        readInto(registry.readBool("AddName"), [this](bool on) { choices_.ownNameLists = on; }) &&
        // Only an edited store can hold a picture number outside 0..24; it starts again at the first picture.
        readInto(registry.readInteger("BebiNum"), [this](qint32 n) { BebiNum = n >= 0 && n <= 24 ? n : 0; }) &&
        readInto(registry.readInteger("Top"),
                 [this](qint32 top) {
                     placeFrameAt({x(), top});
                 }) &&
        readInto(registry.readInteger("Left"),
                 [this](qint32 left) {
                     placeFrameAt({left, y()});
                 }) &&
        readInto(registry.readInteger("ActivePageIndex"),
                 [this](qint32 page) {
                     if (page >= 0 && page < ui->DateControl->count())
                         ui->DateControl->setCurrentIndex(page);
                 }) &&
        readInto(registry.readString("Alias"), [this](const QString& alias) { ui->Alias->setEditText(alias); }) &&
        readInto(registry.readString("Default"), [this](const QString& name) { LogName = name; }) &&
        readInto(registry.readString("AccountName"), [this](const QString& name) { AccountName = name; }) &&
        readInto(registry.readInteger("BebiName"), [this](qint32 item) { choices_.wish = item; }) &&
        readInto(registry.readDate("DateFater"), [this](DateValue date) { ui->DateFater->setDate(date); }) &&
        readInto(registry.readDate("DateMutter"), [this](DateValue date) { ui->DateMutter->setDate(date); }) &&
        readInto(registry.readDate("DateX"), [this](DateValue date) { ui->DateX->setDate(date); });
    registry.closeKey();
    showLaterChoices();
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
    registry.writeBool("SaveLog", choices_.saveJournal) && registry.writeBool("Start", choices_.restorePair) &&
        registry.writeBool("RandImage", choices_.randomPicture) && registry.writeBool("Attach", choices_.attachTable) &&
        registry.writeBool("AddName", choices_.ownNameLists) && registry.writeInteger("BebiNum", BebiNum) &&
        registry.writeInteger("Top", y()) && registry.writeInteger("Left", x()) &&
        registry.writeInteger("ActivePageIndex", ui->DateControl->currentIndex()) && writeAlias(registry) &&
        registry.writeString("Default", LogName) && registry.writeString("AccountName", AccountName) &&
        registry.writeInteger("BebiName", choices_.wish) && registry.writeDate("DateFater", ui->DateFater->date()) &&
        registry.writeDate("DateMutter", ui->DateMutter->date()) && registry.writeDate("DateX", ui->DateX->date());
    if (!registry.storeGathered())
        reportUnsavedSettings(registry.failure());
    registry.closeKey();
}

// An alias the journal refuses would come back as "?" from the Windows-1251 store: the last one it could carry stays.
bool TfmNasc::writeAlias(Registry& registry) {
    const QString alias = ui->Alias->currentText();
    return !aliasRefusal(alias).isEmpty() || registry.writeString("Alias", alias);
}

// The settings of every later start would be lost without a word; the user can still act on the reason.
void TfmNasc::reportUnsavedSettings(const QString& failure) {
    desktop_.boxes->error(this, QStringLiteral("Настройки не сохранены в файле %1. При следующем запуске будут прежние "
                                               "настройки.")
                                    .arg(failure.isEmpty() ? QStringLiteral("настроек: причина неизвестна") : failure));
}

void TfmNasc::SavLogClick() {
    ui->btLog->setEnabled(choices_.saveJournal);
}
