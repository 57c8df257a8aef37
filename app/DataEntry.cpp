// Signs, icons, ages and button states that follow what the user has entered.
#include "app/UNasc.h"

#include "app/Pictures.h"
#include "platform/TextLines.h"
#include "ui_PeriodsPage.h"
#include "ui_UNasc.h"

namespace {
QString ageText(qint32 years) {
    return QStringLiteral("Полных лет: ") + QString::number(years);
}

// Ages of four digits, or three with a sign, come only from dates near the calendar's ends; they are shown in a
// smaller letter rather than cut at the frame.
void showAge(QLabel* label, qint32 years) {
    label->setText(ageText(years));
    QFont font = label->parentWidget()->font();
    label->setFont(font);
    while (label->sizeHint().width() > label->width() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}
} // namespace

ZodiacSign TfmNasc::SignOf(QLabel* label, QLabel* image, DateValue date) {
    const ZodiacSign sign = signOfDate(date);
    // A day past the calendar's end has no sign: no icon and an empty name.
    if (image && sign == 0)
        image->clear();
    else if (image)
        image->setPixmap(picturePixmap(iconResourcePath(sign), image->size(), image->devicePixelRatioF()));
    if (label)
        label->setText(signName(sign));
    return sign;
}

void TfmNasc::DateFaterChange() {
    SignOf(ui->LAdam, ui->ImageAdam, ui->DateFater->date());
    showAge(ui->FullAdam, FullYears(ui->DateFater->date(), ui->DateX->date()));
    UpdateButton();
}

void TfmNasc::DateMutterChange() {
    SignOf(ui->LEva, ui->ImageEva, ui->DateMutter->date());
    showAge(ui->FullEva, FullYears(ui->DateMutter->date(), ui->DateX->date()));
    UpdateButton();
}

void TfmNasc::DateXChange() {
    SignOf(ui->LNasco, ui->ImageNasco, ui->DateX->date() + PregnancyDays);
    showAge(ui->FullAdam, FullYears(ui->DateFater->date(), ui->DateX->date()));
    showAge(ui->FullEva, FullYears(ui->DateMutter->date(), ui->DateX->date()));
    UpdateButton();
}

void TfmNasc::UpdateButton() {
    const bool parentsSet = ui->DateFater->date() != 0 && ui->DateMutter->date() != 0;
    const DateValue dataX = ui->DateX->date();
    const QString alias = ui->Alias->currentText();
    const bool aliasMissing = alias.isEmpty() || alias == AliasPrompt;

    ui->btOK->setEnabled(parentsSet && dataX != 0 && !(choices_.saveJournal && aliasMissing));
    if (periodsPage_.isMade()) {
        periodsPage_->btYes->setEnabled(parentsSet);
        periodsPage_->btForward->setEnabled(parentsSet && today() != SearchDate && dataX != SearchDate);
    }
}

void TfmNasc::btNowClick() {
    ui->DateX->setDate(today());
    SearchDate = today();
    periodsPage_->PData->setDate(today());
    ui->Result->setText(QString());
    UpdateButton();
}

void TfmNasc::BebiNameChange() {
    btNowClick();
}

bool TfmNasc::aliasRefused() {
    const QString why = aliasRefusal(ui->Alias->currentText());
    if (why.isEmpty())
        return false;
    showMessage(why);
    ui->DateControl->setCurrentWidget(ui->TabSheet1);
    ui->Alias->setFocus();
    return true;
}
