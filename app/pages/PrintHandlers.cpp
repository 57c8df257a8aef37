// Preview and print of the journal or the help text through the desktop's shell.
#include "app/pages/JournalPanel.h"

#include "journal/StartNames.h"
#include "platform/Desktop.h"

#include "app/WorkDialog.h"
#include "journal/HeldJournal.h"
#include "output/CtrlToRTF.h"
#include "output/JournalPdf.h"
#include "output/NotepadPointSize.h"
#include "output/ReadableHelp.h"
#include "platform/ProgramFolders.h"
#include "platform/Shell.h"
#include "ui_JournalPanel.h"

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

void JournalPanel::connectOutputHandlers() {
    connect(ui->btPreview, &QPushButton::clicked, this, host_.userAction([this] { btPreviewClick(); }));
    connect(ui->btPrint, &QPushButton::clicked, this, host_.userAction([this] { btPrintClick(); }));
}

DocumentTitle JournalPanel::documentTitle() const {
    Clock* clock = host_.desktop().clock;
    return {ApplicationTitle, [clock] { return clock->now(); }, QLocale()};
}

double JournalPanel::logicalDpi() const {
    const QScreen* shown = host_.window()->screen();
    return shown ? shown->logicalDotsPerInch() : 96.0;
}

void JournalPanel::OpenPrintLog(bool Open, bool NoShell) {
    const ExportTable table = shownTable();
    const QString folder = host_.programFolder();
    const DocumentTitle title = documentTitle();
    WorkDialog work(host_.window(), ApplicationTitle, host_.progressDelay());
    const bool print = !Open && !NoShell;
    std::unique_ptr<JournalPrintout> printout;
    if (print) {
        // Laid out first, so that the page count is asked about before anything is written.
        work.setStep(tr("Разметка страниц журнала…"));
        printout = std::make_unique<JournalPrintout>(table, title, work.progress());
        const int pages = printout->pageCount();
        if (pages > ManyPages && !work.ask([&] {
                return host_.desktop().boxes->ConfirmBox(
                    host_.window(), ApplicationTitle,
                    tr("Журнал займёт при печати %n стр. Напечатать его весь?", nullptr, pages),
                    ModalBoxes::DialogType::Confirmation);
            }))
            return;
    }
    // The page is a by-product left for the user; only the RTF document is shown, printed or mailed. Both are
    // written as they are made, in one pass over the rows: a large journal's documents are never held whole.
    work.setStep(tr("Запись страницы журнала %1 и документа %2…").arg(JournalPage, JournalDocument));
    writeJournalExport(table, folder + JournalPage, true, folder + JournalDocument, title, logicalDpi(),
                       work.progress());
    if (NoShell)
        return;
    if (Open) {
        host_.desktop().shell->open(folder + JournalDocument);
        return;
    }
    // The printing system renders PDF but not RTF, and an office suite's printing from the command line may
    // print nothing (LibreOffice without its user interface does not): the printer gets the table as PDF.
    work.setStep(tr("Подготовка журнала к печати…"));
    printout->write(folder + JournalPdfFile, work.progress());
    host_.desktop().shell->print(folder + JournalPdfFile);
}

void JournalPanel::OpenPrintHelp(bool Open) {
    const QString path = helpFilePath(host_.programFolder());
    if (!QFile::exists(path))
        return;
    handOver(*host_.desktop().shell, readableHelpFile(path, host_.programFolder()), Open);
}

void JournalPanel::btPreviewClick() {
    SetNotepadPointSize(*host_.desktop().registry, NotepadPoints);
    if (ui->Memo->isVisibleTo(host_.window()))
        OpenPrintHelp(true);
    else
        OpenPrintLog(true, false);
}

void JournalPanel::btPrintClick() {
    if (!host_.desktop().boxes->ConfirmBox(host_.window(), ApplicationTitle,
                                           tr("Вы уверены что принтер готов к работе?"),
                                           ModalBoxes::DialogType::Confirmation))
        return;
    SetNotepadPointSize(*host_.desktop().registry, NotepadPoints);
    if (host_.desktop().shell->defaultPrinter().isEmpty()) {
        host_.showMessage(tr("Принтер не настроен: в системе нет принтера по умолчанию. Добавьте принтер в "
                             "настройках печати системы и повторите. Ничего не напечатано."));
        return;
    }
    if (ui->Memo->isVisibleTo(host_.window()))
        OpenPrintHelp(false);
    else
        OpenPrintLog(false, false);
}
