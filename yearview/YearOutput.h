#pragma once
// The year picture written out: a PNG at twice the picture's units, a one-page A4 landscape PDF, or any paged
// device (a printer) with one page. Each answers false when the file or device cannot be written.

#include <QString>

class QPagedPaintDevice;
class YearData;

bool writeYearPng(const QString& path, const YearData& year);
bool writeYearPdf(const QString& path, const YearData& year);
// The device is set to A4 landscape first; the picture fills its page, proportions kept.
bool paintYearPage(QPagedPaintDevice& device, const YearData& year);
