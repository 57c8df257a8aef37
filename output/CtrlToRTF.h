#pragma once
// The journal table written as an HTML page (ListViewToHTML) and as an RTF document (ListViewToRTF): Windows-1251
// bytes, every line ended by CR LF, texts escaped as each format needs. The layout constants suit the six columns
// of the journal table.

#include "output/ExportTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>

// What the title line of both documents is made of. Each writer asks for the moment when it runs.
struct DocumentTitle {
    QString program;
    std::function<QDateTime()> now;
    QLocale locale;
};

// "ПРОГНОЗ.   Программа:  < program >.   Дата:  <short date>.   Время:  <long time>", without a closing full stop,
// in six pieces: the even ones are the fixed words, the odd ones the program, the date and the time.
std::array<QString, 6> titlePieces(const DocumentTitle& title, const QDateTime& moment);
QString titleLine(const DocumentTitle& title, const QDateTime& moment);

// The locale's long time form without the time zone: the hours, minutes and seconds a user reads on a clock.
QString longTimeText(const QLocale& locale, const QTime& time);

// Creates the missing folders and the file anew. False after any failure (a folder or the file that cannot be
// made, a failed write, a row with fewer sub-items than columns after the first); what was written stays.
// `progress` hears of the rows written now and then; when it answers false, WorkCancelled is thrown and the old
// file stays as it was.
bool ListViewToHTML(const ExportTable& View, const QString& FileName, bool CenterCaptions, const DocumentTitle& title,
                    const WorkProgress& progress = {});

// Puts the whole document into `Text` and, when `FileName` is not empty, saves it there, replacing any file.
// A save that fails, or a row with too few sub-items, throws JournalError with a message for the user.
// `logicalDpi` is the screen's logical pixels per inch, which turns the first column's width into twips.
void ListViewToRTF(const ExportTable& View, const QString& FileName, QByteArray& Text, const DocumentTitle& title,
                   double logicalDpi);

// Both files in one pass over the rows, each row made once: the page as ListViewToHTML writes it (false when it
// could not be written, which stops nothing) and the document ListViewToRTF makes, written to `DocumentName` as it
// is made, through a buffer of fixed size, replacing any file there whole (throwing as ListViewToRTF does, which then
// leaves both old files). A progress that answers false stops both, and both old files stay.
bool writeJournalExport(const ExportTable& View, const QString& PageName, bool CenterCaptions,
                        const QString& DocumentName, const DocumentTitle& title, double logicalDpi,
                        const WorkProgress& progress = {});

// Position in twips of the right boundary of cell `column` (from 0) of the RTF table.
qint64 rtfCellBoundary(int column, int firstColumnWidth, double logicalDpi);
// The first boundary never lies left of this, so that a row number of `digits` digits stays on one line.
qint64 rtfFirstCellBoundaryAtLeast(int digits);
