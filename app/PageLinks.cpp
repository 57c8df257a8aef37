// The window as its pages' host, and its handlers that hand over to the pages.
#include "app/UNasc.h"

#include "app/YearViewLink.h"
#include "app/pages/NamesPage.h"
#include "app/pages/PeriodsPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/SignsPage.h"
#include "ui_UNasc.h"

#include <QEvent>

namespace {
// Runs `action` whenever the watched page is brought into view; restoring a minimised window does not count.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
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
    showHeldSettings();
    nameControls();
}

void TfmNasc::showOnResultLine(const QString& text) {
    ui->Result->setText(text);
    announce(text);
}

void TfmNasc::SodBoxClick() {
    signsPage_->SodBoxClick();
}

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

void TfmNasc::writeResultToJournal(DateValue searched) {
    ResultToLogData(ui->Result->text(), searched);
}

void TfmNasc::updateButtons() {
    UpdateButton();
}

void TfmNasc::startFromToday() {
    btNowClick();
}

void TfmNasc::openYearView() {
    auto* link = findChild<YearViewLink*>();
    if (!link)
        link = new YearViewLink({this, ui->DateFater, ui->DateMutter, ui->DateX, settingsPage_->minYear(),
                                 settingsPage_->maxYear(), periodsPage_->wishBox(), [this] { return ageLimits(); },
                                 [this] { return wishesBoy(); }, [this] { return today(); },
                                 [this] { ui->DateControl->setCurrentWidget(ui->TabSheet1); },
                                 [this](const QString& text) { announce(text); },
                                 [this] { return ui->Alias->currentText(); }, [this] { return desktop_.clock->now(); }},
                                *desktop_.boxes, *desktop_.registry, SettingsKey);
    link->open();
}
