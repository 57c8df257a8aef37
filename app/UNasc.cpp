#include "app/UNasc.h"

#include "app/JpegPicture.h"
#include "app/Pictures.h"
#include "app/pages/NamesPage.h"
#include "app/pages/PeriodsPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/SignsPage.h"
#include "content/ContentError.h"
#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "output/ExportTable.h"
#include "platform/TextLines.h"
#include "ui_UNasc.h"
#include "widgets/TextOutline.h"
#include "widgets/WholePixelFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMovie>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QString BackgroundPicture = QStringLiteral(":/pictures/background.jpg");

// Active and inactive only: disabled controls keep the style's grey, so their state stays visible.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

} // namespace

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setEnabledColor(palette, role, color);
    widget->setPalette(palette);
}

QIcon buttonIcon(const char* picture, qreal devicePixelRatio) {
    return pictureIcon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(picture)), {16, 16}, devicePixelRatio);
}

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
    periodsPage_.setUp([this] { return std::make_unique<PeriodsPage>(ui->TabSheet2, *this); },
                       [this] {
                           UpdateButton();
                           pageMade();
                       });
    namesPage_.setUp([this] { return std::make_unique<NamesPage>(ui->TabSheet4, *this); }, [this] { pageMade(); });
    signsPage_.setUp([this] { return std::make_unique<SignsPage>(ui->TabSheet5, *this); }, [this] { pageMade(); });
    settingsPage_.setUp([this] { return std::make_unique<SettingsPage>(ui->TabSheet3); }, [this] { pageMade(); });
    panel_.setUp([this] { return std::make_unique<JournalPanel>(ui->LogHelpPnl, *this); },
                 [this] {
                     // As the start-up left it: the rows that arrive later do not undo it.
                     panel_->setMailEnabled(mailAccount_);
                     pageMade();
                 });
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
    backgroundRows_ = std::make_unique<JpegResourceRows>(BackgroundPicture, devicePixelRatioF());
    setBackground(backgroundRows_->top(ClosedHeight));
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

void TfmNasc::showHeldSettings() {
    // One walk of the window for all the boxes.
    const QList<QCheckBox*> boxes = findChildren<QCheckBox*>();
    for (const Setting* row : Settings::table) {
        if (!row->checkBox)
            continue;
        const auto found = std::find_if(boxes.begin(), boxes.end(), [row](const QCheckBox* box) {
            return box->objectName() == QLatin1String(row->checkBox);
        });
        if (found == boxes.end())
            continue;
        QCheckBox* box = *found;
        box->setChecked(settings_.isOn(*row));
        // From its page's making on, the value follows its check box.
        if (!box->property("followedBySetting").toBool()) {
            box->setProperty("followedBySetting", true);
            connect(box, &QCheckBox::toggled, this, [this, row](bool on) { settings_.set(*row, on); });
        }
    }
    if (periodsPage_.isMade())
        periodsPage_->showHeldWish();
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
    // The rows in view are decoded already: those below them follow from where that stopped.
    const QImage upper = ui->FonImage->pixmap().toImage();
    const std::unique_ptr<JpegResourceRows> rows = std::move(backgroundRows_);
    setBackground(rows && rows->file() == pictureFile(BackgroundPicture, devicePixelRatioF())
                      ? rows->whole(upper)
                      : loadJpegResourceBelow(BackgroundPicture, devicePixelRatioF(), upper));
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

void TfmNasc::FormShow() {
    if (!ReadReg())
        applyDefaultSettings();
    if (!settings_.isOn(Settings::RestorePair)) {
        LogName = DefaultJournalName;
        ui->Alias->setEditText(aliasPromptText());
    }
    // A first run, or a store without a journal name, starts on the journal the list box offers first.
    if (LogName.isEmpty())
        LogName = DefaultJournalName;
    if (!startJournal_.isEmpty())
        LogName = startJournal_;
    SavLogClick();
    QString account;
    CheckAccount(account);
    mailAccount_ = !account.isEmpty();
    if (panel_.isMade())
        panel_->setMailEnabled(mailAccount_);
    showHeldSettings();
    UpdateButton();
    ui->DefLog->setEditText(LogName);
    ReadLogfile();
    if (settings_.isOn(Settings::RandomPicture))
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
    // Named, the format spares the reader a probe of the file by every image plugin, each loaded for it.
    movie_ = new QMovie(pictureFile(name, ui->BebiGIF->devicePixelRatioF()), QByteArrayLiteral("gif"), this);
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
            {
                // One pass naming the controls for all the pages, not one for each.
                const QScopedValueRollback<bool> together(makingAllPages_, true);
                panel_.make();
                showWholeBackground();
                periodsPage_.make();
                namesPage_.make();
                signsPage_.make();
                settingsPage_.make();
            }
            showHeldSettings();
            nameControls();
            orderTabStops();
            // The journal comes in slices, the first of them too, once the window is whole.
            QTimer::singleShot(0, this, [this] { loadJournalAfterFirstFrame(); });
        });
    }
}

void TfmNasc::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
