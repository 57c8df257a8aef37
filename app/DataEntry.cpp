// Signs, icons, ages and button states that follow what the user has entered.
#include "app/UNasc.h"

#include "app/Pictures.h"
#include "platform/TextLines.h"
#include "ui_UNasc.h"

namespace {
QString ageText(qint32 years) {
    return QStringLiteral("Полных лет: ") + QString::number(years);
}
} // namespace

ZodiacSign TfmNasc::SignOf(QLabel* label, QLabel* image, DateValue date) {
    const ZodiacSign sign = signOfDate(date);
    if (image)
        image->setPixmap(picturePixmap(iconResourcePath(sign), image->size(), image->devicePixelRatioF()));
    if (label)
        label->setText(signName(sign));
    return sign;
}

void TfmNasc::DateFaterChange() {
    SignOf(ui->LAdam, ui->ImageAdam, ui->DateFater->date());
    ui->FullAdam->setText(ageText(FullYears(ui->DateFater->date(), ui->DateX->date())));
    UpdateButton();
}

void TfmNasc::DateMutterChange() {
    SignOf(ui->LEva, ui->ImageEva, ui->DateMutter->date());
    ui->FullEva->setText(ageText(FullYears(ui->DateMutter->date(), ui->DateX->date())));
    UpdateButton();
}

void TfmNasc::DateXChange() {
    SignOf(ui->LNasco, ui->ImageNasco, ui->DateX->date() + PregnancyDays);
    ui->FullAdam->setText(ageText(FullYears(ui->DateFater->date(), ui->DateX->date())));
    ui->FullEva->setText(ageText(FullYears(ui->DateMutter->date(), ui->DateX->date())));
    UpdateButton();
}

void TfmNasc::UpdateButton() {
    const bool parentsSet = ui->DateFater->date() != 0 && ui->DateMutter->date() != 0;
    const DateValue dataX = ui->DateX->date();
    const QString alias = ui->Alias->currentText();
    const bool aliasMissing = alias.isEmpty() || alias == AliasPrompt;

    ui->btOK->setEnabled(parentsSet && dataX != 0 && !(ui->SavLog->isChecked() && aliasMissing));
    ui->btYes->setEnabled(parentsSet);
    ui->btForward->setEnabled(parentsSet && today() != SearchDate && dataX != SearchDate);
}

void TfmNasc::btNowClick() {
    ui->DateX->setDate(today());
    SearchDate = today();
    ui->PData->setDate(today());
    ui->Result->setText(QString());
    UpdateButton();
}

void TfmNasc::BebiNameChange() {
    btNowClick();
}
