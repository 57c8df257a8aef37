#pragma once
// Printing goes through Qt Print Support, whose libraries would load at every start of the program although few
// runs print: it lives in a module (plodvex-yearprint.so) that the year view loads at its first "Печать…". The
// module only asks for the printer; the year view paints the page on it.

#include <QString>

class QPagedPaintDevice;
class QWidget;

// Shows the print dialog (in Russian where Qt's translation is installed) for a landscape document; the chosen
// printer, or null when the user cancelled. The printer is freed with the module's PrinterRelease.
using PrinterRequest = QPagedPaintDevice* (*)(QWidget* parent, const QString& documentName);
using PrinterRelease = void (*)(QPagedPaintDevice* printer);
inline constexpr char PrinterRequestSymbol[] = "plodvexRequestPrinter";
inline constexpr char PrinterReleaseSymbol[] = "plodvexReleasePrinter";

inline const QString PrintModuleFileName = QStringLiteral("plodvex-yearprint.so");
