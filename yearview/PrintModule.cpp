/*
 * Asks the user for a landscape printer and hands it over as a bare pointer, which the caller owns
 * until it gives it back.
 */
#include "yearview/PrintModule.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

struct YearWindowText {
    Q_DECLARE_TR_FUNCTIONS(YearWindow)
};

extern "C" Q_DECL_EXPORT QPagedPaintDevice* plodvexRequestPrinter(QWidget* parent, const QString& documentName) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(YearWindowText::tr("Печать календаря года"));
    if (dialog.exec() == QDialog::Accepted)
        return printer;
    delete printer;
    return nullptr;
}

extern "C" Q_DECL_EXPORT void plodvexReleasePrinter(QPagedPaintDevice* printer) {
    // The cast holds because the pointer is expected to be one that plodvexRequestPrinter made as
    // a QPrinter.
    delete static_cast<QPrinter*>(printer);
}
