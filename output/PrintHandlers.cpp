// Preview and print of the journal or the help text through the desktop's shell.
#include "app/UNasc.h"

#include "journal/HeldJournal.h"
#include "output/CtrlToRTF.h"
#include "output/JournalPdf.h"
#include "output/NotepadPointSize.h"
#include "output/ReadableHelp.h"
#include "output/ViewTable.h"
#include "platform/ProgramFolders.h"
#include "platform/Shell.h"
#include "ui_JournalPanel.h"
#include "ui_UNasc.h"

#include <QFile>
#include <QScreen>

namespace {
const QString JournalPage = QStringLiteral("Log.html");
const QString JournalDocument = QStringLiteral("Plodvex.rtf");
const QString JournalPrintout = QStringLiteral("Plodvex.pdf");
constexpr int NotepadPoints = 8;

void handOver(Shell& shell, const QString& file, bool open) {
    if (open)
        shell.open(file);
    else
        shell.print(file);
}
} // namespace

void TfmNasc::connectOutputHandlers() {
    connect(panel_->btPreview, &QPushButton::clicked, this, userAction(&TfmNasc::btPreviewClick));
    connect(panel_->btPrint, &QPushButton::clicked, this, userAction(&TfmNasc::btPrintClick));
}

DocumentTitle TfmNasc::documentTitle() const {
    Clock* clock = desktop_.clock;
    return {ApplicationTitle, [clock] { return clock->now(); }, QLocale()};
}

double TfmNasc::logicalDpi() const {
    const QScreen* shown = screen();
    return shown ? shown->logicalDotsPerInch() : 96.0;
}

void TfmNasc::OpenPrintLog(bool Open, bool NoShell) {
    heldJournal_->finishLoading();
    const QString folder = programFolder();
    const ExportTable table = tableOfView(*panel_->LogView);
    const DocumentTitle title = documentTitle();
    // The page is a by-product left for the user; only the RTF document is shown, printed or mailed.
    ListViewToHTML(table, folder + JournalPage, true, title);
    // Written as it is made: a large journal's document is never held whole.
    writeRtfDocument(table, folder + JournalDocument, title, logicalDpi());
    if (NoShell)
        return;
    if (Open) {
        desktop_.shell->open(folder + JournalDocument);
        return;
    }
    // The printing system renders PDF but not RTF, and an office suite's printing from the command line may
    // print nothing (LibreOffice without its user interface does not): the printer gets the table as PDF.
    writeJournalPdf(table, title, folder + JournalPrintout);
    desktop_.shell->print(folder + JournalPrintout);
}

void TfmNasc::OpenPrintHelp(bool Open) {
    const QString path = helpFilePath(programFolder());
    if (!QFile::exists(path))
        return;
    handOver(*desktop_.shell, readableHelpFile(path, programFolder()), Open);
}

void TfmNasc::btPreviewClick() {
    SetNotepadPointSize(*desktop_.registry, NotepadPoints);
    if (panel_->Memo->isVisibleTo(this))
        OpenPrintHelp(true);
    else
        OpenPrintLog(true, false);
}

void TfmNasc::btPrintClick() {
    if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle, QStringLiteral("Вы уверены что принтер готов к работе?"),
                                    ModalBoxes::DialogType::Confirmation))
        return;
    SetNotepadPointSize(*desktop_.registry, NotepadPoints);
    if (desktop_.shell->defaultPrinter().isEmpty()) {
        showMessage(QStringLiteral("Принтер не настроен: в системе нет принтера по умолчанию. Добавьте принтер в "
                                   "настройках печати системы и повторите. Ничего не напечатано."));
        return;
    }
    if (panel_->Memo->isVisibleTo(this))
        OpenPrintHelp(false);
    else
        OpenPrintLog(false, false);
}
