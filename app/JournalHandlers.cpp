// The journal file behind the journal table, the pair list of Alias and the journal name list of DefLog.
#include "app/UNasc.h"

#include "app/pages/JournalPanel.h"
#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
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

// Adds entries after the last one, as replaceEntries would leave the list and the text.
void appendEntries(QComboBox* box, const QStringList& entries) {
    if (entries.isEmpty())
        return;
    const QString text = box->currentText();
    const int current = box->currentIndex();
    box->addItems(entries);
    if (box->currentIndex() != current) {
        box->setCurrentIndex(current);
        box->setEditText(text);
    }
}
} // namespace

void TfmNasc::ResultToLogData(const QString& result, DateValue dataX) {
    const QString alias = ui->Alias->currentText();
    LogRec.pairAlias = alias.left(PairAliasCapacity);
    LogRec.faterBirth = ui->DateFater->date();
    LogRec.mutterBirth = ui->DateMutter->date();
    LogRec.dataX = dataX;
    LogRec.resultText = result.left(ResultTextCapacity);
    if (!alias.isEmpty() && ui->Alias->findText(alias, Qt::MatchFixedString) < 0) {
        ui->Alias->insertItem(0, alias);
        ui->Alias->setEditText(alias);
    }
    if (!alias.isEmpty() && settings_.isOn(Settings::SaveJournal))
        SaveLog(journalFile());
    if (isPanelOpen())
        ReadLog(journalFile());
}

void TfmNasc::SaveLog(const QString& fileName) {
    const JournalChange change = appendRecord(fileName, LogRec);
    if (heldJournal_->appended(fileName, change, LogRec)) {
        panel_->endJournalSelection();
        const QStringList& pairs = heldJournal_->pairs();
        // "Проверить" put a new alias first in the list; read back from the file it is the last pair.
        const bool newPair = ui->Alias->count() == pairs.size() && pairs.last() == LogRec.pairAlias &&
                             ui->Alias->itemText(0) == LogRec.pairAlias;
        if (newPair) {
            const QString text = ui->Alias->currentText();
            ui->Alias->removeItem(0);
            appendEntries(ui->Alias, {LogRec.pairAlias});
            ui->Alias->setEditText(text);
        }
        UpdateLogButton();
    }
    ReadLogfile();
}

void TfmNasc::showHeldPairs() {
    replaceEntries(ui->Alias, heldJournal_->pairs());
}

void TfmNasc::ReadLog(const QString& fileName) {
    bool changed = false;
    try {
        changed = heldJournal_->refresh(fileName);
    } catch (const JournalError&) {
        showHeldPairs(); // what was read before the failure is offered
        throw;
    }
    // The list also loses what "Проверить" added to it without a record in the journal.
    if (changed || (!heldJournal_->isLoading() && ui->Alias->count() != heldJournal_->pairs().size()))
        showHeldPairs();
    showJournalLoading();
}

// A journal too big for one slice goes on loading behind the busy pointer; the end of the load takes it away.
void TfmNasc::showJournalLoading() {
    if (heldJournal_->isLoading())
        setCursor(Qt::BusyCursor);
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

// The journal as start-up reads it, after the first frame: its pairs are only seen when the alias list opens, its
// rows when the panel does. A journal read later (another one chosen, or this one changed by another program) loads
// in slices the same way.
void TfmNasc::loadJournalAfterFirstFrame() {
    if (heldJournal_->fileName() == journalFile() && !heldJournal_->isLoading() && isPanelOpen())
        return; // opening the panel has read the rows
    replaceEntries(ui->Alias, {});
    // Emptying the table for the load runs the panel's button rule, which would undo the mail state of start-up.
    const bool mailEnabled = panel_->mailEnabled();
    try {
        heldJournal_->load(journalFile());
    } catch (const JournalError& error) {
        desktop_.boxes->error(this, error.message());
    }
    showJournalLoading();
    if (!isPanelOpen())
        panel_->setMailEnabled(mailEnabled);
}

void TfmNasc::journalLoadProgressed(int firstNewPair) {
    appendEntries(ui->Alias, heldJournal_->pairs().mid(firstNewPair));
    // At start the mail button follows the sender's address; rows that arrive later must not undo that.
    const bool mailEnabled = panel_->mailEnabled();
    UpdateLogButton();
    if (!isPanelOpen())
        panel_->setMailEnabled(mailEnabled);
}

void TfmNasc::journalLoadEnded() {
    unsetCursor();
    journalLoadProgressed(static_cast<int>(heldJournal_->pairs().size()));
}

void TfmNasc::journalLoadFailed(const QString& message) {
    unsetCursor();
    desktop_.boxes->error(this, message);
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
