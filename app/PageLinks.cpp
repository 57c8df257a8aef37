// The window as its pages' host, and its handlers that hand over to the pages.
#include "app/UNasc.h"

#include "app/YearViewLink.h"
#include "app/pages/NamesPage.h"
#include "app/pages/PeriodsPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/SignsPage.h"
#include "output/ExportTable.h"
#include "ui_UNasc.h"

#include <QEvent>

namespace {
// Runs `action` whenever the watched page is brought into view; restoring a minimised window does not count.
class ShowWatcher : public QObject {
public:
    // The watched widget becomes the parent, so the watcher is deleted together with it and nobody
    // has to keep a pointer to it.
    ShowWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    // Runs the action before the page itself handles the event, then passes the event on through
    // the base class, which does not stop it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};
} // namespace

void TfmNasc::pageMade() {
    // The pages made together after the first frame are shown their settings and named once, after the last.
    if (makingAllPages_)
        return;
    showHeldSettings();
    nameControls();
}

// Shows the text and has it announced. Setting ui->Result directly, as AliasChange does for
// damaged dates, changes the label without the announce call.
void TfmNasc::showOnResultLine(const QString& text) {
    ui->Result->setText(text);
    announce(text);
}

void TfmNasc::SodBoxClick() {
    signsPage_->SodBoxClick();
}

// Each showing of TabSheet4 runs PolChange. Every call here installs one more watcher, so a second
// call would make PolChange run twice per showing.
void TfmNasc::connectNameHandlers() {
    new ShowWatcher(ui->TabSheet4, userAction(&TfmNasc::PolChange));
}

void TfmNasc::PolChange() {
    namesPage_->PolChange();
}

void TfmNasc::ListCloseUp() {
    namesPage_->ListCloseUp();
}

void TfmNasc::RandomNameClick() {
    namesPage_->RandomNameClick();
}

int TfmNasc::TotalNameCount(bool ownLists) {
    return namesPage_->TotalNameCount(ownLists);
}

void TfmNasc::btYesClick() {
    periodsPage_->btYesClick();
}

void TfmNasc::btForwardClick() {
    periodsPage_->btForwardClick();
}

void TfmNasc::BebiNameChange() {
    periodsPage_->BebiNameChange();
}

bool TfmNasc::wishesBoy() const {
    return periodsPage_->wishesBoy();
}

QString TfmNasc::resultLine() const {
    return ui->Result->text();
}

// The label itself is the source of the text: whatever was put on the result line last, a message
// included, is what goes to ResultToLogData.
void TfmNasc::writeResultToJournal(DateValue searched) {
    ResultToLogData(ui->Result->text(), searched);
}

void TfmNasc::updateButtons() {
    UpdateButton();
}

void TfmNasc::startFromToday() {
    btNowClick();
}

// The link is looked up by type among the window's descendants, and one is built only when none is
// found. The constructor's arguments are evaluated on that occasion alone, while the lambdas ask
// for the age limits, the wish, the alias and the time whenever the link calls them.
void TfmNasc::openYearView() {
    auto* link = findChild<YearViewLink*>();
    if (!link)
        link = new YearViewLink({this, ui->DateFater, ui->DateMutter, ui->DateX, settingsPage_->minYear(),
                                 settingsPage_->maxYear(), periodsPage_->wishBox(), [this] { return ageLimits(); },
                                 [this] { return wishesBoy(); }, [this] { return today(); },
                                 [this] {
                                     // The focus rests on the date just set, not where the page change puts it.
                                     ui->DateControl->setCurrentWidget(ui->TabSheet1);
                                     ui->DateX->setFocus(Qt::OtherFocusReason);
                                 },
                                 [this](const QString& text) { announce(text); },
                                 [this] { return ui->Alias->currentText(); }, [this] { return desktop_.clock->now(); }},
                                *desktop_.boxes, *desktop_.registry, SettingsKey);
    link->open();
}

// A panel not made yet counts as showing no journal; && stops before panel_-> is reached, a check
// the forwarding calls below do not make.
bool TfmNasc::logShown() const {
    return panel_.isMade() && panel_->logShown();
}

// Reads the file whether or not the panel is open, unlike DefLogChange, which asks isPanelOpen()
// first.
void TfmNasc::readJournal() {
    ReadLog(journalFile());
}

ExportTable TfmNasc::journalTable() {
    return panel_->shownTable();
}

// The same as OpenPrintLog below with Open false and NoShell true.
void TfmNasc::writeJournalDocument() {
    panel_->OpenPrintLog(false, true);
}

void TfmNasc::LogHelpVisible(bool showJournal) {
    panel_->LogHelpVisible(showJournal);
}

void TfmNasc::btLogClick() {
    panel_->btLogClick();
}

void TfmNasc::btHelpClick() {
    panel_->btHelpClick();
}

void TfmNasc::btHideClick() {
    panel_->btHideClick();
}

// connectJournalHandlers connects this to the two panel buttons after their own click handlers. Qt
// calls slots in the order of connection, so the panel has dealt with the click by the time it is
// announced.
void TfmNasc::announcePanel() {
    panel_->announcePanel();
}

void TfmNasc::UpdateLogButton() {
    panel_->UpdateLogButton();
}

void TfmNasc::LogViewSelectItem() {
    panel_->LogViewSelectItem();
}

// Runs on every reset of journalModel_, not only when the user picks a row.
void TfmNasc::LogViewChange() {
    panel_->LogViewChange();
}

void TfmNasc::btDelClick() {
    panel_->btDelClick();
}

void TfmNasc::btDelAllClick() {
    panel_->btDelAllClick();
}

void TfmNasc::LogViewUndoRemoval() {
    panel_->LogViewUndoRemoval();
}

void TfmNasc::LinkBoxClick() {
    panel_->LinkBoxClick();
}

void TfmNasc::DelLogRec(const QString& alias, qint32 number) {
    panel_->DelLogRec(alias, number);
}

void TfmNasc::btPreviewClick() {
    panel_->btPreviewClick();
}

void TfmNasc::btPrintClick() {
    panel_->btPrintClick();
}

void TfmNasc::OpenPrintLog(bool Open, bool NoShell) {
    panel_->OpenPrintLog(Open, NoShell);
}

void TfmNasc::OpenPrintHelp(bool Open) {
    panel_->OpenPrintHelp(Open);
}

void TfmNasc::LogViewSaveToCalendar() {
    panel_->LogViewSaveToCalendar();
}

void TfmNasc::btMailClick() {
    mail_.btMailClick();
}

// The address goes on by non-const reference, so a change made by mail_ shows in the caller's
// string; Body in Mailbody works the same way.
void TfmNasc::CheckAccount(QString& address) {
    mail_.CheckAccount(address);
}

void TfmNasc::Mailbody(const QString& FromAddr, const QString& ToAddr, QString& Body) {
    mail_.Mailbody(FromAddr, ToAddr, Body);
}

int TfmNasc::SendMailAuto(const QString& FromAddr, const QString& ToAddr, const QString& Subject, const QString& Body,
                          const QString& AttachPath, bool ShowDialog) {
    return mail_.SendMailAuto(FromAddr, ToAddr, Subject, Body, AttachPath, ShowDialog);
}
