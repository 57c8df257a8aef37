#pragma once
// The journal table drawn as a PDF document by Qt itself: what goes to the printer when no office suite can
// render the RTF document, since the printing system prints PDF but not RTF.

#include "output/CtrlToRTF.h"
#include "output/ExportTable.h"

#include <QString>

// Writes the title line and the table, all columns, to `fileName` (A4, replaced when it exists). Throws
// JournalError with a message for the user when the file cannot be written.
void writeJournalPdf(const ExportTable& table, const DocumentTitle& title, const QString& fileName);
