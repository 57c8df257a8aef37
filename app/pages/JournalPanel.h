#pragma once
// The lower panel: the journal table or the help text, the record count, removing and bringing back records,
// preview and print, the table's calendar menu, and the mail button (whose action is MailAction).

#include "app/pages/PageHost.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

class HeldJournal;
class JournalTableModel;
class QAction;
class QFrame;
class QMenu;
class QWidget;
struct DocumentTitle;
class ExportTable;
struct JournalRecord;
struct ShownJournal;
namespace Ui {
class JournalPanel;
}

// What the panel asks of the window beyond any page's host.
class JournalPanelHost : public virtual PageHost {
public:
    // The window the panel lies in: the parent of its boxes and the owner of its shortcuts.
    virtual QWidget* window() = 0;
    virtual bool isPanelOpen() const = 0;
    virtual void setPanelOpen(bool open) = 0;
    virtual QString journalFile() const = 0;
    // The name of the journal as its list box shows it.
    virtual QString logName() const = 0;
    // The folder of the program's own files and exports; ends with '/'.
    virtual QString programFolder() const = 0;
    virtual HeldJournal& heldJournal() = 0;
    virtual JournalTableModel& journalModel() = 0;
    // Reads the journal into the table and the pair list (ReadLog).
    virtual void readJournal() = 0;
    // The pair list of Alias as the held journal has it.
    virtual void showHeldPairs() = 0;
    // The record the last forecast or the last chosen row left (LogRec).
    virtual JournalRecord& logRecord() = 0;
    virtual std::chrono::milliseconds progressDelay() const = 0;
    virtual void btMailClick() = 0;
};

class JournalPanel : public QObject {
    Q_OBJECT
public:
    // Fills `frame`, the window's lower panel, with the form.
    JournalPanel(QFrame* frame, JournalPanelHost& host);
    ~JournalPanel() override;

    bool logShown() const { return LogShown; }
    void setLogShown(bool shown) { LogShown = shown; }

    void LogHelpVisible(bool showJournal);
    void btLogClick();
    void btHelpClick();
    void btHideClick();
    void announcePanel();
    void UpdateLogButton();
    void LogViewSelectItem();
    void LogViewChange();
    void btDelClick();
    void btDelAllClick();
    void LogViewUndoRemoval();
    void LinkBoxClick();
    void DelLogRec(const QString& alias, qint32 number);

    void btPreviewClick();
    void btPrintClick();
    void OpenPrintLog(bool Open, bool NoShell);
    void OpenPrintHelp(bool Open);
    void LogViewSaveToCalendar();

    bool hasSelectedJournalRow() const;
    // The row a drag takes: the first chosen one, else the current one.
    int draggedRow() const;
    // No row of the journal table is chosen any more, and no selection handler runs.
    void endJournalSelection();
    bool mailEnabled() const;
    void setMailEnabled(bool enabled);
    // The journal table as shown, for the writers.
    ExportTable shownTable() const;

private:
    void connectPanelHandlers();
    void connectOutputHandlers();
    void connectCalendarMenu();
    void connectRemovalUndo();
    void alignPanelHeader();
    DocumentTitle documentTitle() const;
    double logicalDpi() const;

    // The removals from the journal that can be undone, the last one last: a record with the place it had, or all
    // the records with the place in the trash that keeps them (none when they were deleted for good).
    struct Removal {
        QString journal; // the file they were removed from
        QByteArray records;
        qint64 position = 0;
        QString pathInTrash;
    };
    void rememberRemoval(Removal removal);
    void reportChangedJournal(const QString& whatFailed);

    std::unique_ptr<Ui::JournalPanel> ui;
    QFrame* frame_;
    JournalPanelHost& host_;
    bool LogShown = false;
    std::vector<Removal> removals_;
    QAction* undoRemoval_ = nullptr;
    QMenu* journalMenu_ = nullptr;
    QString calendarFolder_;      // where the last calendar file went; the documents folder until then
    int selectedJournalRow_ = -1; // the row the last selection event concerned
};
