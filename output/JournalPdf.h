#pragma once
// The journal table drawn as a PDF document by Qt itself: what goes to the printer when no office suite can
// render the RTF document, since the printing system prints PDF but not RTF.
//
// The table is laid out with the advance of each Windows-1251 byte and drawn one page at a time, so that time
// grows with the rows and memory stays that of a page, whatever the size of the journal.

#include "output/CtrlToRTF.h"
#include "output/ExportTable.h"

#include <QString>
#include <memory>

class JournalPrintout {
public:
    // Lays out the title line and the table, all columns, on A4 pages. A progress that answers false stops the
    // layout with WorkCancelled.
    JournalPrintout(const ExportTable& table, const DocumentTitle& title, const WorkProgress& progress = {});
    ~JournalPrintout();

    int pageCount() const;

    // Writes the pages to `fileName` through a file beside it, renamed over it at the end. `progress` hears of each
    // page drawn; when it answers false, WorkCancelled is thrown and no file is left but the old one. Throws
    // JournalError with a message for the user when the file cannot be written.
    void write(const QString& fileName, const WorkProgress& progress = {}) const;

    struct Layout; // the measures of the pages, for the drawing

private:
    const ExportTable& table_;
    std::unique_ptr<Layout> layout_;
};

// The whole printout at once, without progress.
void writeJournalPdf(const ExportTable& table, const DocumentTitle& title, const QString& fileName);
