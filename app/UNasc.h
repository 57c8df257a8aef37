#pragma once
// TfmNasc is the program's one window. It keeps the data tab, start-up and shut-down; every user action has a
// handler of its name here, and the handlers of a page hand over to that page.
//
// The window, in app/:
//   UNasc.cpp            start-up (FormCreate, FormShow), shut-down (FormClose), the look, making the pages
//   DataEntry.cpp        signs, ages and button states that follow the entered dates (DateFaterChange, ...)
//   ForecastHandlers.cpp "Проверить" and the day search the planner asks for (btOKClick, Nascodate, ...)
//   JournalHandlers.cpp  the journal file behind the table and the pair list (ResultToLogData, ReadLog, ...)
//   PairSelection.cpp    choosing the journal and the pair, dropping a journal row (DefLogChange, AliasChange, ...)
//   PictureBox.cpp       the animated picture and the home link over it (BebiGIFClick, lbHomeClick, ...)
//   Settings.h           the table of stored settings; SettingsStore.cpp reads and saves by it (ReadReg, SaveReg)
//   Accessibility.cpp    roles, names and announcements for assistive tools, tab order, Enter on each tab
//   DesktopHabits.cpp    tooltips, F1, Ctrl+Tab, the box "О программе"
//   PageLinks.cpp        the window as its pages' host, and the handlers that hand over to them
//   YearViewLink.cpp     the glue to the year view (yearview/), which has a host of its own
// The pages, in app/pages/, each a class with its form (<Page>.ui, uic class Ui::<Page>), its state and handlers:
//   PeriodsPage     "Периоды": the planner (btYesClick, btForwardClick, BebiNameChange)
//   NamesPage       "Имена": built-in and own name lists (PolChange, ListCloseUp, RandomNameClick, TotalNameCount)
//   SignsPage       "Знаки": scrolling sign texts and the compatibility table (SodBoxClick)
//   SettingsPage    "Настройки": the check boxes of the settings table and the age limits
//   JournalPanel    the lower panel with the journal or the help text (btLogClick, btDelClick, LinkBoxClick, ...);
//                   PrintHandlers.cpp (btPreviewClick, OpenPrintLog, ...) and CalendarMenu.cpp belong to it
//   MailAction      sending the forecasts by mail (btMailClick, CheckAccount, Mailbody, SendMailAuto)
// A page reaches the window only through its host interface: PageHost (pages/PageHost.h: user actions and their
// errors, the result line, announcements, message boxes, the held settings, the desktop services), extended by
// PeriodsHost (the pair, the searched day, limits, the journal), JournalPanelHost (the held journal and its model,
// the journal's name and file, the panel's height) and MailHost (the shown table, the attached document). A page
// includes neither this header nor ui_UNasc.h. The window reaches a page's controls only through the page, except
// for the passes over all controls by object name (names for assistive tools, the tab order, the settings' boxes).
// Pages are made when first needed, or right after the first frame (pages/LaterPage.h), so start-up stays short.
//
// A setting is a row in app/Settings.h (key, default whose type is the stored type, whether a first run sets it,
// the check box that shows it; `inEveryStore` false, since the stores written so far lack it) and its line in
// `Settings::table`; a check box setting also needs its check box on a page's form, with the row's object name.
// Reading, saving, the first-run defaults and the check box's wiring come from the row; a box on the settings tab joins
// the tab order by its place.
//
// The rules themselves live in libraries without widgets (engine/, journal/, output/, content/, platform/; the test
// layers_core_without_window keeps them so); handlers read the controls, call those rules and write the controls.
// Desktop services come in through `Desktop`, so tests can replace them. Handlers that a user action starts run
// inside runUserAction(), which turns a failed file step into the error box and ends the action there.

#include "app/Settings.h"
#include "app/WindowLook.h"
#include "app/pages/JournalPanel.h"
#include "app/pages/LaterPage.h"
#include "app/pages/MailAction.h"
#include "app/pages/PeriodsPage.h"
#include "engine/Forecast.h"
#include "engine/Planner.h"
#include "engine/Zodiac.h"
#include "journal/JournalRecord.h"
#include "journal/StartNames.h"
#include "platform/Desktop.h"

#include <QImage>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The roles assistive tools see for the window and its containers; before the window's controls are made.
void installAccessibleRoles();
class Announcement;

namespace Ui {
class TfmNasc;
} // namespace Ui
class NamesPage;
class SignsPage;
class SettingsPage;
class QLabel;
class QUrl;
class QMovie;
class JournalTableModel;
class JpegResourceRows;
class HeldJournal;

class TfmNasc : public QWidget, public PeriodsHost, public JournalPanelHost, public MailHost {
    Q_OBJECT
public:
    // Client heights of the window with the lower panel closed and open.
    static constexpr int ClosedHeight = 272;
    static constexpr int OpenHeight = 447;
    static constexpr int ClientWidth = 661;

    explicit TfmNasc(const Desktop& desktop, QWidget* parent = nullptr);
    ~TfmNasc() override;

    bool isPanelOpen() const override;
    DateValue searchDate() const override { return SearchDate; }
    QString logName() const override { return LogName; }
    bool logShown() const;
    int pictureNumber() const { return BebiNum; }
    // A journal named on the command line; it takes the place of the stored one at FormShow.
    void setStartJournal(const QString& name) { startJournal_ = name; }
    // How long a long export or printout runs before its progress dialog appears.
    void setProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
    // The maker's home page: caption of the home link and the address it opens.
    QString homePage() const;
    QUrl homePageUrl() const;

public slots:
    // Start-up and shut-down.
    void FormCreate();
    void FormShow();
    void FormClose();

    // Forecast and planner.
    void btOKClick();
    void btYesClick();
    void btForwardClick();

    // Data entry.
    void DateFaterChange();
    void DateMutterChange();
    void DateXChange();
    void UpdateButton();
    // An alias the journal cannot hold is refused with a message, and the alias field gets the focus.
    bool aliasRefused();
    void btNowClick();
    void BebiNameChange();

    // Settings.
    bool ReadReg();
    void SaveReg();
    void reportUnsavedSettings(const QString& failure);

    // Desktop habits: tooltips, F1, Ctrl+Tab, the box "О программе".
    void connectDesktopHabits();
    void showHelpPanel();
    void showAbout();
    void SavLogClick();

    // Journal file.
    void ResultToLogData(const QString& result, DateValue dataX);
    void SaveLog(const QString& fileName);
    void ReadLog(const QString& fileName);
    void ReadLogfile();
    void ReadPairList(const QString& fileName);
    void loadJournalAfterFirstFrame();
    bool ReadLogName(const QString& alias, JournalRecord& found);
    void DelLogRec(const QString& alias, qint32 number);

    // Journal and help panel.
    void LogHelpVisible(bool showJournal);
    void btLogClick();
    void btHelpClick();
    void btHideClick();
    void UpdateLogButton();
    void LogViewSelectItem();
    void LogViewChange();
    void btDelClick();
    void btDelAllClick();
    // Brings back the records of the last removal not yet undone (Ctrl+Z, the journal table's menu).
    void LogViewUndoRemoval();
    void LinkBoxClick();

    // Journal and pair selection.
    void DefLogChange();
    void AliasChange();
    bool TabSheet1DragOver(QObject* source) const;
    void TabSheet1DragDrop();

    // Preview and print.
    void btPreviewClick();
    void btPrintClick();
    // Writes "Log.html" and "Plodvex.rtf" into the program's folder, then opens (Open) the RTF document or prints
    // the journal as "Plodvex.pdf", unless NoShell. A large journal's work shows its progress, and "Отмена" there
    // stops it with WorkCancelled, leaving no half file.
    void OpenPrintLog(bool Open, bool NoShell);
    void OpenPrintHelp(bool Open);

    // Names catalogue.
    void PolChange();
    void ListCloseUp();
    void RandomNameClick();
    int TotalNameCount(bool ownLists);

    // Signs tab.
    void SodBoxClick();
    // The chosen journal rows, or all, as events in an iCalendar file.
    void LogViewSaveToCalendar();

    // Picture box and home link.
    void BebiGIFClick();
    void lbHomeMouseEnter();
    void lbHomeMouseLeave();
    void lbHomeClick();
    // The home link's caption, fitted to its place, and its whole address for the tooltip and assistive tools.
    void showHomeLink();

    // Mail.
    void btMailClick() override;
    void CheckAccount(QString& address);
    void Mailbody(const QString& FromAddr, const QString& ToAddr, QString& Body);
    int SendMailAuto(const QString& FromAddr, const QString& ToAddr, const QString& Subject, const QString& Body,
                     const QString& AttachPath, bool ShowDialog);

public:
    // The day search of the forecast with the parents and limits of the window.
    DateValue Nascodate(bool forBoy, DateValue fromDate);
    ZodiacSign SignOf(QLabel* label, QLabel* image, DateValue date);
    Period searchPeriod(bool forBoy, DateValue fromDate) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    // The background as far down as the panel reaches; until then only the part above it is decoded.
    void showWholeBackground();
    void setBackground(QImage picture);
    void connectHandlers();
    void connectJournalHandlers();
    void connectNameHandlers();
    // Makes the controls of whichever page has come into view.
    void makePageInView();
    // The held settings on those of their controls that exist; a check box made since follows its setting.
    void showHeldSettings();
    struct SettingPlace;
    std::vector<SettingPlace> settingPlaces();
    // A value read or a default, shown where the window holds it or held until its control is made.
    void showSetting(const std::vector<SettingPlace>& places, const Setting& row, const SettingValue& value);
    // The alias to store, unless the journal would refuse it.
    std::optional<SettingValue> storedAlias() const;
    void connectPictureHandlers();
    void setUpAccessibility();
    // Has a screen reader say `text` (a result line, or why an action did nothing) without moving the focus.
    void announce(const QString& text) override;
    void announcePanel();
    // Accessible names, buddies and the tab order of the controls there are; again for a page made later.
    void nameControls();
    // Once, when all controls exist: setting the order again over a changed chain can split it in two.
    void orderTabStops();
    void runUserAction(const std::function<void()>& action) override;
    // A slot that runs the handler as one user action.
    std::function<void()> userAction(void (TfmNasc::*handler)());
    void showMessage(const QString& text) override;
    bool pairReadyForPlanner() override;
    QString resultLine() const override;
    void writeResultToJournal(DateValue searched) override;
    void setSearchDate(DateValue date) override { SearchDate = date; }
    void updateButtons() override;
    void startFromToday() override;
    void openYearView() override;
    void setPanelOpen(bool open) override;
    void placeFrameAt(QPoint corner);
    void showResult(const QString& line) override;
    void showOnResultLine(const QString& text) override;
    const Desktop& desktop() const override { return desktop_; }
    HeldSettings& settings() override { return settings_; }
    void pageMade() override;
    // The planner needs an alias for its journal lines: the result line says so, and the alias field takes the focus.
    void askForAliasFirst();
    void showJournalAfterResult() override;
    // The pair list of Alias as the held journal has it.
    void showHeldPairs() override;
    QWidget* window() override { return this; }
    HeldJournal& heldJournal() override { return *heldJournal_; }
    JournalTableModel& journalModel() override { return *journalModel_; }
    void readJournal() override;
    JournalRecord& logRecord() override { return LogRec; }
    std::chrono::milliseconds progressDelay() const override { return progressDelay_; }
    ExportTable journalTable() override;
    void writeJournalDocument() override;
    // A journal loading in slices: rows and pairs arrive, the load ends or fails.
    void showJournalLoading();
    void journalLoadProgressed(int firstNewPair);
    void journalLoadEnded();
    void journalLoadFailed(const QString& message);
    void loadPicture();
    void applyDefaultSettings();
    AgeLimits ageLimits() const override;
    void decodeParents();
    bool wishesBoy() const;
    DateValue today() const override;
    QString journalFile() const override;
    bool isDropTarget(QObject* page) const;
    // The folder of the program's own files and exports; ends with '/'.
    QString programFolder() const override;

    Ui::TfmNasc* ui;
    LaterPage<PeriodsPage> periodsPage_;
    LaterPage<NamesPage> namesPage_;
    LaterPage<SignsPage> signsPage_;
    LaterPage<SettingsPage> settingsPage_;
    LaterPage<JournalPanel> panel_;
    MailAction mail_{*this};
    // The settings whose controls are made later, or that no control holds; once made, they follow it and it
    // follows them.
    HeldSettings settings_;
    bool mailAccount_ = false; // a sender's address was found: at start, btMail is enabled
    Desktop desktop_;
    JournalTableModel* journalModel_ = nullptr;
    // The journal's rows and pairs between panel openings and actions.
    HeldJournal* heldJournal_ = nullptr;
    QMovie* movie_ = nullptr;
    Announcement* announcement_ = nullptr;
    bool formShown_ = false;
    bool firstFramePainted_ = false;
    bool wholeBackground_ = false;
    // The background's decoding, between the rows of the first frame and the rest.
    std::unique_ptr<JpegResourceRows> backgroundRows_;
    bool makingAllPages_ = false; // the pages made together after the first frame: named once, after the last
    QString startJournal_;
    bool handPointer_ = false; // the application shows the pointing hand over the home link
    std::chrono::milliseconds progressDelay_{400};

    // State of the window, named as the handlers use it.
    quint16 FaterYear = 0, FaterMonth = 0, FaterDay = 0;
    quint16 MutterYear = 0, MutterMonth = 0, MutterDay = 0;
    JournalRecord LogRec;
    DateValue SearchDate = 0;
    QString LogName;
    QString ProgramDir;
    QString AccountName;
    int BebiNum = 0; // the picture number of BebiGIF
};

// Appended to the window caption and closing the help text.
inline const QString AuthorshipNotice = QStringLiteral(" <© Temarko, 2026>");
// The key of the program's settings under HKEY_LOCAL_MACHINE.
inline const QString SettingsKey = QStringLiteral("\\Software\\Temarko\\Plodvex");
// Shown in the result line, and said to a screen reader, when the planner waits for an alias.
inline const char AliasFirstNoticeSource[] =
    QT_TRANSLATE_NOOP("TfmNasc", "Период не рассчитан: введите псевдоним пары");
inline const QString AliasFirstNotice = QString::fromUtf8(AliasFirstNoticeSource);
