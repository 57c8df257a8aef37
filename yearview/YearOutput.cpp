/*
 * Sends the one drawing made by paintYear to an image or to a paged device; the PDF path sets up
 * its writer and then shares the printer's page code.
 */
#include "yearview/YearOutput.h"

#include "yearview/YearPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

struct YearWindowText {
    Q_DECLARE_TR_FUNCTIONS(YearWindow)
};

namespace {
constexpr int PngScale = 2;
} // namespace

bool writeYearPng(const QString& path, const YearData& year) {
    QImage image((YearPictureSize * PngScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved, so that the drawing is
        // finished by then.
        QPainter painter(&image);
        painter.scale(PngScale, PngScale);
        paintYear(painter, year);
    }
    return image.save(path, "PNG");
}

bool paintYearPage(QPagedPaintDevice& device, const YearData& year) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Width and height are read after the layout is set, in the device's own dots, so the same
    // picture fits any resolution.
    painter.setTransform(fitPicture(QRectF(0, 0, device.width(), device.height())));
    paintYear(painter, year);
    return painter.end();
}

bool writeYearPdf(const QString& path, const YearData& year) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(YearWindowText::tr("Календарь года %1").arg(year.year()));
    writer.setCreator(QStringLiteral("Plodvex"));
    return paintYearPage(writer, year);
}
