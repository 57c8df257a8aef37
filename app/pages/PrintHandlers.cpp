// Preview and print of the journal or the help text through the desktop's shell.
#include "app/UNasc.h"

#include "app/ViewTable.h"
#include "app/WorkDialog.h"
#include "journal/HeldJournal.h"
#include "output/CtrlToRTF.h"
#include "output/JournalPdf.h"
#include "output/NotepadPointSize.h"
#include "output/ReadableHelp.h"
#include "platform/ProgramFolders.h"
#include "platform/Shell.h"
#include "ui_JournalPanel.h"
#include "ui_UNasc.h"

#include <QFile>
#include <QScreen>

namespace {
const QString JournalPage = QStringLiteral("Log.html");
const QString JournalDocument = QStringLiteral("Plodvex.rtf");
const QString JournalPdfFile = QStringLiteral("Plodvex.pdf");
constexpr int NotepadPoints = 8;
// A printout longer than this is printed only when the user says so again.
constexpr int ManyPages = 300;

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
    WorkDialog work(this, ApplicationTitle, progressDelay_);
    const bool print = !Open && !NoShell;
    std::unique_ptr<JournalPrintout> printout;
    if (print) {
        // Laid out first, so that the page count is asked about before anything is written.
        work.setStep(QStringLiteral("Разметка страниц журнала…"));
        printout = std::make_unique<JournalPrintout>(table, title, work.progress());
        const int pages = printout->pageCount();
        if (pages > ManyPages && !work.ask([&] {
                return desktop_.boxes->ConfirmBox(
                    this, ApplicationTitle,
                    QStringLiteral("Журнал займёт при печати %1 стр. Напечатать его весь?").arg(pages),
                    ModalBoxes::DialogType::Confirmation);
            }))
            return;
    }
    // The page is a by-product left for the user; only the RTF document is shown, printed or mailed.
    work.setStep(QStringLiteral("Запись страницы журнала %1…").arg(JournalPage));
    ListViewToHTML(table, folder + JournalPage, true, title, work.progress());
    // Written as it is made: a large journal's document is never held whole.
    work.setStep(QStringLiteral("Запись документа %1…").arg(JournalDocument));
    writeRtfDocument(table, folder + JournalDocument, title, logicalDpi(), work.progress());
    if (NoShell)
        return;
    if (Open) {
        desktop_.shell->open(folder + JournalDocument);
        return;
    }
    // The printing system renders PDF but not RTF, and an office suite's printing from the command line may
    // print nothing (LibreOffice without its user interface does not): the printer gets the table as PDF.
    work.setStep(QStringLiteral("Подготовка журнала к печати…"));
    printout->write(folder + JournalPdfFile, work.progress());
    desktop_.shell->print(folder + JournalPdfFile);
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
