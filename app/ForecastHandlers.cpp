// "Проверить" and the day search for the planner: they read the dates of the window, run the day search and hand
// the result line to the journal.
#include "app/UNasc.h"

#include "engine/Planner.h"

#include <QLineEdit>

#include "app/DisableAfterRun.h"
#include "app/pages/SettingsPage.h"
#include "ui_UNasc.h"

AgeLimits TfmNasc::ageLimits() const {
    return settingsPage_->ageLimits();
}

void TfmNasc::decodeParents() {
    const DecodedDate father = decodeDate(ui->DateFater->date());
    const DecodedDate mother = decodeDate(ui->DateMutter->date());
    FaterYear = father.year, FaterMonth = father.month, FaterDay = father.day;
    MutterYear = mother.year, MutterMonth = mother.month, MutterDay = mother.day;
}

DateValue TfmNasc::Nascodate(bool forBoy, DateValue fromDate) {
    decodeParents();
    return ::Nascodate(forBoy, fromDate, ui->DateFater->date(), ui->DateMutter->date(), ageLimits());
}

Period TfmNasc::searchPeriod(bool forBoy, DateValue fromDate) {
    decodeParents();
    return findPeriod(forBoy, fromDate, ui->DateFater->date(), ui->DateMutter->date(), ageLimits());
}

void TfmNasc::showResult(const QString& line) {
    if (isRefusalLine(line))
        showMessage(line);
    showOnResultLine(line);
}

void TfmNasc::showJournalAfterResult() {
    if (!isPanelOpen())
        btLogClick();
    else
        LogHelpVisible(true);
}

void TfmNasc::btOKClick() {
    if (aliasRefused())
        return;
    SearchDate = ui->DateX->date();
    const DateValue firstBoyDay = Nascodate(true, SearchDate);
    showResult(checkResultLine(SearchDate, firstBoyDay, ageLimits()));
    ResultToLogData(ui->Result->text(), SearchDate);
    showJournalAfterResult();
    disableAfterRun(ui->btOK, ui->DateX);
}

void TfmNasc::askForAliasFirst() {
    ui->DateControl->setCurrentWidget(ui->TabSheet1);
    ui->Alias->setFocus(Qt::OtherFocusReason);
    ui->Alias->lineEdit()->selectAll();
    // Said after the focus moved, so that the field's own words do not cut it short.
    showOnResultLine(tr(AliasFirstNoticeSource));
}

bool TfmNasc::pairReadyForPlanner() {
    if (isAliasPrompt(ui->Alias->currentText())) {
        askForAliasFirst();
        return false;
    }
    return !aliasRefused();
}
