// The window as its pages' host, and its handlers that hand over to the pages.
#include "app/UNasc.h"

#include "app/pages/NamesPage.h"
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
