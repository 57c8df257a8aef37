// The journal file behind the journal table, the pair list of Alias and the journal name list of DefLog.
#include "app/UNasc.h"

#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "ui_JournalPanel.h"
#include "ui_UNasc.h"

#include <optional>

namespace {
// Replaces the drop-down entries of an editable list and keeps the text the user sees.
void replaceEntries(QComboBox* box, const QStringList& entries) {
    const QString text = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

bool holdsEntry(const QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

void TfmNasc::ResultToLogData(const QString& result, DateValue dataX) {
    const QString alias = ui->Alias->currentText();
    LogRec.pairAlias = alias.left(PairAliasCapacity);
    LogRec.faterBirth = ui->DateFater->date();
    LogRec.mutterBirth = ui->DateMutter->date();
    LogRec.dataX = dataX;
    LogRec.resultText = result.left(ResultTextCapacity);
    if (!alias.isEmpty() && !holdsEntry(ui->Alias, alias)) {
        ui->Alias->insertItem(0, alias);
        ui->Alias->setEditText(alias);
    }
    if (!alias.isEmpty() && choices_.saveJournal)
        SaveLog(journalFile());
    if (isPanelOpen())
        ReadLog(journalFile());
}

void TfmNasc::SaveLog(const QString& fileName) {
    appendRecord(fileName, LogRec);
    ReadLogfile();
}

void TfmNasc::showJournalRecords(QByteArray journal) {
    replaceEntries(ui->Alias, pairListOfJournal(journal));
    journalModel_->setJournalBytes(std::move(journal));
}

void TfmNasc::ReadLog(const QString& fileName) {
    showJournalRecords({});
    QByteArray journal;
    try {
        readJournalBytes(fileName, journal);
    } catch (const JournalError&) {
        showJournalRecords(std::move(journal)); // what was read before the failure is shown
        throw;
    }
    showJournalRecords(std::move(journal));
}

void TfmNasc::ReadPairList(const QString& fileName) {
    QStringList pairs;
    try {
        readPairList(fileName, pairs);
    } catch (const JournalError&) {
        replaceEntries(ui->Alias, pairs); // what was read before the failure is offered
        throw;
    }
    replaceEntries(ui->Alias, pairs);
}

// The journal as start-up reads it, after the first frame: its pairs are only seen when the alias list opens,
// its rows when the panel does. One read gives both.
void TfmNasc::loadJournalAfterFirstFrame() {
    QByteArray journal;
    std::optional<JournalError> failure;
    try {
        readJournalBytes(journalFile(), journal);
    } catch (const JournalError& error) {
        failure = error; // what was read before the failure is offered
    }
    replaceEntries(ui->Alias, pairListOfJournal(journal));
    if (!isPanelOpen()) { // opening the panel has read the rows
        // At start the mail button follows the sender's address; rows that arrive later must not undo that.
        const bool mailEnabled = panel_->btMail->isEnabled();
        journalModel_->setJournalBytes(std::move(journal));
        panel_->btMail->setEnabled(mailEnabled);
    }
    if (failure)
        desktop_.boxes->error(this, failure->message());
}

void TfmNasc::ReadLogfile() {
    replaceEntries(ui->DefLog, journalNames(ProgramDir));
}

bool TfmNasc::ReadLogName(const QString& alias, JournalRecord& found) {
    found.pairAlias.clear();
    if (const std::optional<JournalRecord> record = findFirstRecordOf(journalFile(), alias)) {
        found = *record;
        return true;
    }
    return false;
}

void TfmNasc::DelLogRec(const QString& alias, qint32 number) {
    deleteRecord(journalFile(), alias, number);
}
