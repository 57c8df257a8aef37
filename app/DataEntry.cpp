// Signs, icons, ages and button states that follow what the user has entered.
#include "app/UNasc.h"

#include "app/Pictures.h"
#include "app/pages/PeriodsPage.h"
#include "platform/TextLines.h"
#include "ui_UNasc.h"

namespace {
// Full years on the conception date. Without either date there are none to show; a parent born after that date has
// no full years, which is said instead.
QString ageText(DateValue birth, DateValue conception, bool mother) {
    if (birth == 0 || conception == 0)
        return {};
    const qint32 years = FullYears(birth, conception);
    if (years < 0)
        return mother ? TfmNasc::tr("Еще не родилась") : TfmNasc::tr("Еще не родился");
    return TfmNasc::tr("Полных лет: %1").arg(years);
}

// Ages of four digits come only from dates near the calendar's ends; they are shown in a smaller letter rather than
// cut at the frame.
void showAge(QLabel* label, const QString& text) {
    label->setText(text);
    QFont font = label->parentWidget()->font();
    label->setFont(font);
    while (label->sizeHint().width() > label->width() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}

// Why "Проверить" is not available, in its tooltip; nothing when it is.
QString whyNoCheck(bool datesSet, bool aliasMissing) {
    if (!datesSet)
        return TfmNasc::tr("Введите даты рождения Адама и Евы и дату зачатия");
    if (aliasMissing)
        return TfmNasc::tr("Введите псевдоним пары: прогноз записывается в логфайл под ним");
    return {};
}
} // namespace

ZodiacSign TfmNasc::SignOf(QLabel* label, QLabel* image, DateValue date) {
    // No date has no sign; a day past the calendar's end neither: no icon and an empty name.
    const ZodiacSign sign = date == 0 ? 0 : signOfDate(date);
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
    showAge(ui->FullAdam, ageText(ui->DateFater->date(), ui->DateX->date(), false));
    UpdateButton();
}

void TfmNasc::DateMutterChange() {
    SignOf(ui->LEva, ui->ImageEva, ui->DateMutter->date());
    showAge(ui->FullEva, ageText(ui->DateMutter->date(), ui->DateX->date(), true));
    UpdateButton();
}

void TfmNasc::DateXChange() {
    const DateValue conception = ui->DateX->date();
    SignOf(ui->LNasco, ui->ImageNasco, conception == 0 ? 0 : conception + PregnancyDays);
    showAge(ui->FullAdam, ageText(ui->DateFater->date(), conception, false));
    showAge(ui->FullEva, ageText(ui->DateMutter->date(), conception, true));
    UpdateButton();
}

void TfmNasc::UpdateButton() {
    const bool parentsSet = ui->DateFater->date() != 0 && ui->DateMutter->date() != 0;
    const DateValue dataX = ui->DateX->date();
    const QString alias = ui->Alias->currentText();
    const bool aliasMissing = alias.isEmpty() || isAliasPrompt(alias);

    const bool datesSet = parentsSet && dataX != 0;
    const bool aliasNeeded = settings_.isOn(Settings::SaveJournal) && aliasMissing;
    ui->btOK->setEnabled(datesSet && !aliasNeeded);
    // The tooltip also describes the button to a screen reader; it was copied into the description once named.
    const QString why = whyNoCheck(datesSet, aliasNeeded);
    ui->btOK->setToolTip(why);
    ui->btOK->setAccessibleDescription(why);
    if (periodsPage_.isMade())
        periodsPage_->enableActions(parentsSet, parentsSet && today() != SearchDate && dataX != SearchDate);
}

void TfmNasc::btNowClick() {
    ui->DateX->setDate(today());
    SearchDate = today();
    periodsPage_->setStartDay(today());
    ui->Result->setText(QString());
    UpdateButton();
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
