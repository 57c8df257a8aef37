#include "app/pages/PeriodsPage.h"

#include "app/DisableAfterRun.h"
#include "app/Settings.h"
#include "app/WindowLook.h"
#include "app/pages/LaterPage.h"
#include "ui_PeriodsPage.h"
#include "widgets/WholePixelFrame.h"

#include <QLineEdit>

PeriodsPage::PeriodsPage(QWidget* sheet, PeriodsHost& host) : ui(new Ui::PeriodsPage), host_(host) {
    fillWithForm(*ui, sheet);
    lookOfActionButton(ui->btYes);
    lookOfActionButton(ui->btForward);
    ui->BebiName->setFont(windowFont(11, true));
    ui->BebiName->setCompleter(nullptr);
    keepFrameEdgesWhole(ui->PeriodBox);
    ui->PData->setDate(host_.today());
    connect(ui->BebiName, &QComboBox::currentIndexChanged, this,
            [this](int entry) { host_.settings().set(Settings::Wish, qint32(entry)); });
    connect(ui->btYes, &QPushButton::clicked, this, host_.userAction([this] { btYesClick(); }));
    connect(ui->btForward, &QPushButton::clicked, this, host_.userAction([this] { btForwardClick(); }));
    connect(ui->PData, &DateEdit::changed, this, host_.userAction([this] { host_.updateButtons(); }));
    connect(ui->btYearView, &QPushButton::clicked, this, [this] { host_.openYearView(); });
    // Choosing an item and typing both count; setting the index from code does not (signals are user-only).
    connect(ui->BebiName, &QComboBox::activated, this, host_.userAction([this] { BebiNameChange(); }));
    connect(ui->BebiName->lineEdit(), &QLineEdit::textEdited, this, host_.userAction([this] { BebiNameChange(); }));
}

PeriodsPage::~PeriodsPage() = default;

bool PeriodsPage::wishesBoy() const {
    // Only the first item means a boy; "девочки", no item or a typed text plan for a girl.
    return ui->BebiName->currentIndex() == 0 && ui->BebiName->currentText() == tr("мальчика");
}

QComboBox* PeriodsPage::wishBox() const {
    return ui->BebiName;
}

void PeriodsPage::setStartDay(DateValue day) {
    ui->PData->setDate(day);
}

void PeriodsPage::enableActions(bool plan, bool goOn) {
    ui->btYes->setEnabled(plan);
    ui->btForward->setEnabled(goOn);
}

void PeriodsPage::showHeldWish() {
    HeldSettings& settings = host_.settings();
    const qint32 wish = settings.integer(Settings::Wish);
    if (wish >= -1 && wish < ui->BebiName->count())
        ui->BebiName->setCurrentIndex(wish);
    settings.set(Settings::Wish, qint32(ui->BebiName->currentIndex()));
}

void PeriodsPage::btYesClick() {
    if (!host_.pairReadyForPlanner())
        return;
    const bool forBoy = wishesBoy();
    host_.setSearchDate(ui->PData->date());
    const Period period = host_.searchPeriod(forBoy, host_.searchDate());
    host_.showResult(periodResultLine(forBoy, period, host_.ageLimits()));
    host_.writeResultToJournal(host_.searchDate());
    host_.setSearchDate(nextSearchStart(period));
    host_.updateButtons();
    host_.showJournalAfterResult();
    disableAfterRun(ui->btYes, ui->PData);
}

void PeriodsPage::btForwardClick() {
    if (!host_.pairReadyForPlanner())
        return;
    // After a refusal there is no period to go on from; the click says why instead of doing nothing.
    if (isRefusalLine(host_.resultLine())) {
        host_.showMessage(host_.resultLine());
        return;
    }
    const bool forBoy = wishesBoy();
    // Before any check or plan has set a searched day, "Далее" counts from the day shown in the sentence.
    if (host_.searchDate() == 0)
        host_.setSearchDate(ui->PData->date());
    const Period period = host_.searchPeriod(forBoy, host_.searchDate());
    host_.showResult(periodResultLine(forBoy, period, host_.ageLimits()));
    // A refusal of the first search is shown but not written to the journal; one of the end search is written,
    // as "Рассчитать период" writes it, and leaves the start where it was.
    if (startFound(period))
        host_.writeResultToJournal(host_.searchDate());
    if (periodFound(period)) {
        host_.setSearchDate(nextSearchStart(period));
        ui->PData->setDate(host_.searchDate());
    }
    host_.showJournalAfterResult();
    disableAfterRun(ui->btYes, ui->PData);
}

void PeriodsPage::BebiNameChange() {
    host_.startFromToday();
}
