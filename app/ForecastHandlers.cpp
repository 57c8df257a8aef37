// "Проверить" and the period planner: they read the dates of the window, run the day search and hand the
// result line to the journal.
#include "app/UNasc.h"

#include "engine/Planner.h"

#include <QLineEdit>

#include "ui_PeriodsPage.h"
#include "ui_SettingsPage.h"
#include "ui_UNasc.h"

namespace {
const QString PlannerWishBoy = QStringLiteral("мальчика");

// A focused button that disables itself would hand the focus on to the next control ("Сегодня", "Далее"), whose
// next key resets the dates or runs a search. The focus rests on the date the run read instead: a new date there
// makes the button available again, and Enter there does nothing until then.
void disableAfterRun(QWidget* button, QWidget* dateRead) {
    if (button->hasFocus())
        dateRead->setFocus(Qt::OtherFocusReason);
    button->setEnabled(false);
}
} // namespace

AgeLimits TfmNasc::ageLimits() const {
    return {settingsPage_->MinYear->value(), settingsPage_->MaxYear->value()};
}

bool TfmNasc::wishesBoy() const {
    // Only the first item means a boy; "девочки", no item or a typed text plan for a girl.
    return periodsPage_->BebiName->currentIndex() == 0 && periodsPage_->BebiName->currentText() == PlannerWishBoy;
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
    ui->Result->setText(line);
    announce(line);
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
    ui->Result->setText(AliasFirstNotice);
    ui->DateControl->setCurrentWidget(ui->TabSheet1);
    ui->Alias->setFocus(Qt::OtherFocusReason);
    ui->Alias->lineEdit()->selectAll();
    announce(AliasFirstNotice);
}

void TfmNasc::btYesClick() {
    if (ui->Alias->currentText() == AliasPrompt) {
        askForAliasFirst();
        return;
    }
    if (aliasRefused())
        return;
    const bool forBoy = wishesBoy();
    SearchDate = periodsPage_->PData->date();
    const Period period = searchPeriod(forBoy, SearchDate);
    showResult(periodResultLine(forBoy, period, ageLimits()));
    ResultToLogData(ui->Result->text(), SearchDate);
    SearchDate = nextSearchStart(period);
    UpdateButton();
    showJournalAfterResult();
    disableAfterRun(periodsPage_->btYes, periodsPage_->PData);
}

void TfmNasc::btForwardClick() {
    if (ui->Alias->currentText() == AliasPrompt) {
        askForAliasFirst();
        return;
    }
    if (aliasRefused())
        return;
    // After a refusal there is no period to go on from; the click says why instead of doing nothing.
    if (isRefusalLine(ui->Result->text())) {
        showMessage(ui->Result->text());
        return;
    }
    const bool forBoy = wishesBoy();
    // Before any check or plan has set a searched day, "Далее" counts from the day shown in the sentence.
    if (SearchDate == 0)
        SearchDate = periodsPage_->PData->date();
    const Period period = searchPeriod(forBoy, SearchDate);
    showResult(periodResultLine(forBoy, period, ageLimits()));
    // A refusal of the first search is shown but not written to the journal; one of the end search is written,
    // as "Рассчитать период" writes it, and leaves the start where it was.
    if (startFound(period))
        ResultToLogData(ui->Result->text(), SearchDate);
    if (periodFound(period)) {
        SearchDate = nextSearchStart(period);
        periodsPage_->PData->setDate(SearchDate);
    }
    showJournalAfterResult();
    disableAfterRun(periodsPage_->btYes, periodsPage_->PData);
}
