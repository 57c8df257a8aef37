#include "app/UNasc.h"

#include "app/JpegPicture.h"
#include "app/Pictures.h"
#include "app/YearViewLink.h"
#include "content/ContentError.h"
#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "output/ExportTable.h"
#include "platform/TextLines.h"
#include "ui_JournalPanel.h"
#include "ui_NamesPage.h"
#include "ui_PeriodsPage.h"
#include "ui_SettingsPage.h"
#include "ui_SignsPage.h"
#include "ui_UNasc.h"
#include "widgets/TextOutline.h"
#include "widgets/WholePixelFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMovie>
#include <QTimer>
#include <QWindow>

namespace {
const QString DefaultFatherBirth = QStringLiteral("24.10.1974");
const QString DefaultMotherBirth = QStringLiteral("19.11.1976");
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QString BackgroundPicture = QStringLiteral(":/pictures/background.jpg");

// Each heading of the help contents on one line, the list as wide as the widest and every line in view.
void fitContentsList(QListWidget* list) {
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* entry = list->item(row);
        const int width = metrics.horizontalAdvance(entry->text()) + 8;
        entry->setSizeHint(QSize(width, metrics.height()));
        widest = std::max(widest, width);
    }
    list->setFixedWidth(widest + 2 * list->frameWidth());
}

// Active and inactive only: disabled controls keep the style's grey, so their state stays visible.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setEnabledColor(palette, role, color);
    widget->setPalette(palette);
}

QIcon buttonIcon(const char* picture, qreal devicePixelRatio) {
    return pictureIcon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(picture)), {16, 16}, devicePixelRatio);
}
} // namespace

void giveSelectionContrast(QPalette& palette) {
    // White on the style's #308CC6 is 3.7:1; on this darker blue of the same hue it is 5.7:1.
    setEnabledColor(palette, QPalette::Highlight, QColor(0x1E, 0x6B, 0xA0));
    setEnabledColor(palette, QPalette::HighlightedText, Qt::white);
}

void lookOfActionButton(FlatButton* action) {
    action->setFont(windowFont(11, true));
    action->setAutoFillBackground(true);
    QPalette actionPalette = action->palette();
    actionPalette.setColor(QPalette::Button, Navy);
    setEnabledColor(actionPalette, QPalette::ButtonText, Qt::white);
    actionPalette.setColor(QPalette::Window, Navy);
    action->setPalette(actionPalette);
    action->setHotTrackColor(QColor(0x30, 0x30, 0xC0));
}

// MS Sans Serif does not exist here; Liberation Sans has its proportions at the same 11-pixel height.
QFont windowFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

TfmNasc::TfmNasc(const Desktop& desktop, QWidget* parent)
    // Fixed size, a close box and no minimise or maximise buttons (where the desktop honours the hints).
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      ui(new Ui::TfmNasc), desktop_(desktop) {
    installAccessibleRoles();
    // Font and colours before the controls exist, so that each control takes them once as it is made.
    setFont(windowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    giveSelectionContrast(palette);
    setPalette(palette);
    setTextColor(this, Maroon);
    setAutoFillBackground(true);
    // The form's tab pages are made without a parent and given to the tab widget at the end, so their controls
    // would lay out their texts in the application's font first and in the window's again. Meanwhile the
    // application's font is the window's, and they take it once.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(font());
    ui->setupUi(this);
    QApplication::setFont(applicationFont);
    journalModel_ = new JournalTableModel(this);
    heldJournal_ = new HeldJournal(*journalModel_, this);
    connect(heldJournal_, &HeldJournal::progressed, this, &TfmNasc::journalLoadProgressed);
    connect(heldJournal_, &HeldJournal::loaded, this, &TfmNasc::journalLoadEnded);
    connect(heldJournal_, &HeldJournal::failed, this, &TfmNasc::journalLoadFailed);
    periodsPage_.setUp(ui->TabSheet2, [this] { finishPeriodsPage(); });
    namesPage_.setUp(ui->TabSheet4, [this] { finishNamesPage(); });
    signsPage_.setUp(ui->TabSheet5, [this] { finishSignsPage(); });
    settingsPage_.setUp(ui->TabSheet3, [this] { finishSettingsPage(); });
    panel_.setUp(ui->LogHelpPnl, [this] { finishJournalPanel(); });
    applyLook();
    connectHandlers();
    connectJournalHandlers();
    connectNameHandlers();
    connect(ui->DateControl, &QTabWidget::currentChanged, this, [this] { makePageInView(); });
    setUpAccessibility();
    connectPictureHandlers();
    connectDesktopHabits();
    FormCreate();
}

TfmNasc::~TfmNasc() {
    if (handPointer_)
        QGuiApplication::restoreOverrideCursor();
    delete ui;
}

void TfmNasc::applyLook() {
    // The window opens without the panel: the first frame needs only the picture's upper part.
    setBackground(loadJpegResource(BackgroundPicture, devicePixelRatioF(), ClosedHeight));
    ui->FonImage->lower();

    setTextColor(ui->lbHome, Qt::white);
    showHomeLink();
    // White as ever, with a dark edge: the pictures under it run from white to dark.
    outlineText(ui->lbHome);

    ui->Result->setFont(windowFont(13));
    ui->Result->setAutoFillBackground(true);
    QPalette resultPalette = ui->Result->palette();
    resultPalette.setColor(QPalette::Window, QColor(0xD8, 0xC0, 0x30));
    ui->Result->setPalette(resultPalette);

    ui->btNow->setIcon(buttonIcon("refresh", devicePixelRatioF()));
    ui->btLog->setIcon(buttonIcon("info", devicePixelRatioF()));
    ui->btHelp->setIcon(buttonIcon("help", devicePixelRatioF()));

    for (QLabel* sign : {ui->LAdam, ui->FullAdam, ui->LEva, ui->FullEva, ui->LNasco})
        setTextColor(sign, Navy);
    for (QFrame* box : {ui->BoxDateFater, ui->BoxDateMutter, ui->BoxDateX})
        keepFrameEdgesWhole(box);

    lookOfActionButton(ui->btOK);
    // What the user types is what the handlers see: no list box completes a prefix into one of its entries.
    for (QComboBox* box : {ui->DefLog, ui->Alias})
        box->setCompleter(nullptr);

    ui->LogHelpPnl->setAutoFillBackground(true);

    for (QWidget* page : {ui->TabSheet1, ui->TabSheet2, ui->TabSheet3}) {
        page->setAcceptDrops(true);
        page->installEventFilter(this);
    }
}

void TfmNasc::connectHandlers() {
    connect(ui->btOK, &QPushButton::clicked, this, userAction(&TfmNasc::btOKClick));
    connect(ui->btNow, &QToolButton::clicked, this, userAction(&TfmNasc::btNowClick));
    connect(ui->DateFater, &DateEdit::changed, this, userAction(&TfmNasc::DateFaterChange));
    connect(ui->DateMutter, &DateEdit::changed, this, userAction(&TfmNasc::DateMutterChange));
    connect(ui->DateX, &DateEdit::changed, this, userAction(&TfmNasc::DateXChange));
}

void TfmNasc::makePageInView() {
    QWidget* page = ui->DateControl->currentWidget();
    if (page == ui->TabSheet2)
        periodsPage_.make();
    else if (page == ui->TabSheet4)
        namesPage_.make();
    else if (page == ui->TabSheet5)
        signsPage_.make();
    else if (page == ui->TabSheet3)
        settingsPage_.make();
}

void TfmNasc::finishPeriodsPage() {
    lookOfActionButton(periodsPage_->btYes);
    lookOfActionButton(periodsPage_->btForward);
    periodsPage_->BebiName->setFont(windowFont(11, true));
    periodsPage_->BebiName->setCompleter(nullptr);
    keepFrameEdgesWhole(periodsPage_->PeriodBox);
    periodsPage_->PData->setDate(today());
    showLaterChoices();
    connect(periodsPage_->BebiName, &QComboBox::currentIndexChanged, this,
            [this](int entry) { choices_.wish = entry; });
    connect(periodsPage_->btYes, &QPushButton::clicked, this, userAction(&TfmNasc::btYesClick));
    connect(periodsPage_->btForward, &QPushButton::clicked, this, userAction(&TfmNasc::btForwardClick));
    connect(periodsPage_->PData, &DateEdit::changed, this, userAction(&TfmNasc::UpdateButton));
    connect(periodsPage_->btYearView, &QPushButton::clicked, this, [this] {
        auto* link = findChild<YearViewLink*>();
        if (!link)
            link = new YearViewLink({this, ui->DateFater, ui->DateMutter, ui->DateX, settingsPage_->MinYear,
                                     settingsPage_->MaxYear, periodsPage_->BebiName, [this] { return ageLimits(); },
                                     [this] { return wishesBoy(); }, [this] { return today(); },
                                     [this] {
                                         // The focus rests on the date just set, not where the page change puts it.
                                         ui->DateControl->setCurrentWidget(ui->TabSheet1);
                                         ui->DateX->setFocus(Qt::OtherFocusReason);
                                     },
                                     [this](const QString& text) { announce(text); },
                                     [this] { return ui->Alias->currentText(); },
                                     [this] { return desktop_.clock->now(); }},
                                    *desktop_.boxes, *desktop_.registry, SettingsKey);
        link->open();
    });
    // Choosing an item and typing both count; setting the index from code does not (signals are user-only).
    connect(periodsPage_->BebiName, &QComboBox::activated, this, userAction(&TfmNasc::BebiNameChange));
    connect(periodsPage_->BebiName->lineEdit(), &QLineEdit::textEdited, this, userAction(&TfmNasc::BebiNameChange));
    UpdateButton();
    nameControls();
}

void TfmNasc::finishSettingsPage() {
    showLaterChoices();
    followChoiceBoxes(ui->TabSheet3);
    nameControls();
}

std::vector<TfmNasc::ChoiceBox> TfmNasc::madeChoiceBoxes() const {
    std::vector<ChoiceBox> boxes;
    if (settingsPage_.isMade())
        boxes.insert(boxes.end(), {{settingsPage_->SavLog, &LaterChoices::saveJournal},
                                   {settingsPage_->Start, &LaterChoices::restorePair},
                                   {settingsPage_->RandImage, &LaterChoices::randomPicture},
                                   {settingsPage_->Attach, &LaterChoices::attachTable}});
    if (namesPage_.isMade())
        boxes.push_back({namesPage_->AddName, &LaterChoices::ownNameLists});
    return boxes;
}

void TfmNasc::followChoiceBoxes(const QWidget* page) {
    for (const auto& [box, choice] : madeChoiceBoxes())
        if (page->isAncestorOf(box))
            connect(box, &QCheckBox::toggled, this, [this, choice = choice](bool on) { choices_.*choice = on; });
}

void TfmNasc::finishJournalPanel() {
    panel_->LogView->setModel(journalModel_);
    panel_->btPreview->setIcon(buttonIcon("preview", devicePixelRatioF()));
    panel_->btPrint->setIcon(buttonIcon("print", devicePixelRatioF()));
    panel_->btMail->setIcon(buttonIcon("mail", devicePixelRatioF()));
    panel_->Memo->setFont(windowFont(12));
    // A cursor the arrow keys move, so that a screen reader reads the help line by line.
    panel_->Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTextColor(panel_->Memo, Qt::blue);
    fitContentsList(panel_->LinkBox);
    panel_->Lab->setFixedHeight(23);
    panel_->btnPnl->setFixedHeight(24);
    const int columnWidths[] = {30, 100, 80, 80, 80, 200};
    for (int column = 0; column < 6; ++column)
        panel_->LogView->setColumnWidth(column, columnWidths[column]);
    // The result takes what the other columns leave, so that a whole result line shows.
    panel_->LogView->horizontalHeader()->setStretchLastSection(true);
    panel_->LogView->verticalHeader()->setDefaultSectionSize(17);
    panel_->LogView->setDragDropMode(QAbstractItemView::DragOnly);
    // As the start-up left it: the rows that arrive later do not undo it.
    panel_->btMail->setEnabled(choices_.mailAccount);
    connectPanelHandlers();
    connectOutputHandlers();
    connectCalendarMenu();
    connectRemovalUndo();
    connectMailHandlers();
    nameControls();
}

void TfmNasc::showLaterChoices() {
    for (const auto& [box, choice] : madeChoiceBoxes())
        box->setChecked(choices_.*choice);
    if (periodsPage_.isMade()) {
        // Only an edited store holds an entry the list does not have.
        if (choices_.wish >= -1 && choices_.wish < periodsPage_->BebiName->count())
            periodsPage_->BebiName->setCurrentIndex(choices_.wish);
        choices_.wish = periodsPage_->BebiName->currentIndex();
    }
}

void TfmNasc::runUserAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const JournalError& error) {
        desktop_.boxes->error(this, error.message());
    } catch (const ContentError& error) {
        desktop_.boxes->error(this, error.message());
    } catch (const WorkCancelled&) {
        // The user stopped it with "Отмена": nothing to say.
    }
}

std::function<void()> TfmNasc::userAction(void (TfmNasc::*handler)()) {
    return [this, handler] { runUserAction([this, handler] { (this->*handler)(); }); };
}

void TfmNasc::showMessage(const QString& text) {
    desktop_.boxes->message(this, ApplicationTitle, text);
}

bool TfmNasc::isPanelOpen() const {
    return height() == OpenHeight;
}

void TfmNasc::setPanelOpen(bool open) {
    if (open) {
        showWholeBackground();
        panel_.make();
    }
    // Closed, the panel is hidden as well as cut off by the window's edge: the keyboard and assistive tools do
    // not reach its controls, and the window does not lay them out before it needs them.
    if (!open)
        ui->LogHelpPnl->hide();
    setFixedSize(ClientWidth, open ? OpenHeight : ClosedHeight);
    if (open)
        ui->LogHelpPnl->show();
}

void TfmNasc::showWholeBackground() {
    if (wholeBackground_)
        return;
    wholeBackground_ = true;
    setBackground(loadJpegResource(BackgroundPicture, devicePixelRatioF()));
}

void TfmNasc::setBackground(QImage picture) {
    // The label stretches its picture over itself, so it is as high as the part of the picture it holds.
    const int logicalHeight = qRound(picture.height() / picture.devicePixelRatio());
    ui->FonImage->setPixmap(QPixmap::fromImage(std::move(picture)));
    ui->FonImage->resize(ui->FonImage->width(), logicalHeight);
}

DateValue TfmNasc::today() const {
    return desktop_.clock->today();
}

QString TfmNasc::programFolder() const {
    return ProgramDir;
}

QString TfmNasc::journalFile() const {
    return journalFileName(LogName);
}

void TfmNasc::placeFrameAt(QPoint corner) {
    // The place is the frame's corner. Before the window is shown the desktop has not framed it yet, and a plain
    // move() would put the client area there instead, shifting the window by its frame at every start.
    winId();
    windowHandle()->setFramePosition(corner);
    move(corner);
}

void TfmNasc::FormCreate() {
    setWindowTitle(ApplicationTitle + AuthorshipNotice);
    ProgramDir = desktop_.programDir;
    ui->DateX->setDate(today());
    setPanelOpen(false);
}

void TfmNasc::applyDefaultSettings() {
    choices_.saveJournal = true;
    choices_.restorePair = true;
    showLaterChoices();
    BebiNum = 0;
    placeFrameAt({0, 0});
    ui->DateControl->setCurrentIndex(0);
    ui->Alias->setEditText(AliasPrompt);
    ui->DateFater->setText(DefaultFatherBirth);
    ui->DateMutter->setText(DefaultMotherBirth);
}

void TfmNasc::FormShow() {
    if (!ReadReg())
        applyDefaultSettings();
    if (!choices_.restorePair) {
        LogName = DefaultJournalName;
        ui->Alias->setEditText(AliasPrompt);
    }
    // A first run, or a store without a journal name, starts on the journal the list box offers first.
    if (LogName.isEmpty())
        LogName = DefaultJournalName;
    if (!startJournal_.isEmpty())
        LogName = startJournal_;
    SavLogClick();
    QString account;
    CheckAccount(account);
    choices_.mailAccount = !account.isEmpty();
    if (panel_.isMade())
        panel_->btMail->setEnabled(choices_.mailAccount);
    showLaterChoices();
    UpdateButton();
    ui->DefLog->setEditText(LogName);
    ReadLogfile();
    if (choices_.randomPicture)
        BebiNum = desktop_.clock->randomBelow(25);
    loadPicture();
}

void TfmNasc::FormClose() {
    SaveReg();
}

void TfmNasc::loadPicture() {
    const QString name = rawResourcePath(QStringLiteral("BEBI%1").arg(BebiNum));
    if (!QFile::exists(name))
        return;
    delete movie_;
    movie_ = new QMovie(pictureFile(name, ui->BebiGIF->devicePixelRatioF()), QByteArray(), this);
    ui->BebiGIF->setMovie(movie_);
    movie_->start();
}

void TfmNasc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!formShown_) {
        formShown_ = true;
        runUserAction([this] { FormShow(); });
    }
}

void TfmNasc::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!firstFramePainted_) {
        firstFramePainted_ = true;
        // After the whole first frame, what it does not show: the journal's pairs and rows, the picture below the
        // closed panel, and the controls of the panel and of the pages out of view.
        QTimer::singleShot(0, this, [this] {
            panel_.make();
            loadJournalAfterFirstFrame();
            showWholeBackground();
            periodsPage_.make();
            namesPage_.make();
            signsPage_.make();
            settingsPage_.make();
            orderTabStops();
        });
    }
}

void TfmNasc::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
