// The window as its pages' host, and its handlers that hand over to the pages.
#include "app/UNasc.h"

#include "app/pages/SignsPage.h"
#include "ui_UNasc.h"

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
