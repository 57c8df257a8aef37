/*
 * Turns an export table into a ruled A4 PDF in two stages that share one set of measures. The
 * constructor measures the text against a PDF device that writes to memory, fixes the column edges
 * and header height, then walks the rows once more to count pages. Writing repeats that walk with
 * the same row heights and the same page-break test, so the pages drawn match the count, provided
 * the table has not changed in between. A helper class keeps the vertical position on the current
 * page and draws header, rows and rules. Cancelling and failing both leave by exception, before
 * the finished file replaces the old one.
 */
#include "output/JournalPdf.h"

#include "journal/JournalFile.h"
#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <vector>

struct ExportText {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

namespace {
constexpr int Resolution = 300; // dots per inch of the page's coordinates
constexpr int ProgressRows = 4096;

QFont tableFont(bool bold = false) {
    QFont font(QStringLiteral("Liberation Serif"), 9);
    font.setBold(bold);
    return font;
}

QPageLayout pageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void setUpWriter(QPdfWriter& writer) {
    writer.setResolution(Resolution);
    writer.setPageLayout(pageLayout());
}

// A line break in a cell (an alias from the command line or a foreign journal) breaks the line; CR LF counts once.
bool breaksLine(std::string_view bytes, size_t at) {
    return bytes[at] == '\n' ? at == 0 || bytes[at - 1] != '\r' : bytes[at] == '\r';
}

QString cellLines(std::string_view bytes) {
    QString text = cp1251::decode(bytes);
    // The pairs go first: replacing lone CRs first would turn one CR LF into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text;
}

// An empty callback counts as consent, so callers need not test for one.
void report(const WorkProgress& progress, qint64 done, qint64 total) {
    if (progress && !progress(done, total))
        throw WorkCancelled();
}
} // namespace

struct JournalPrintout::Layout {
    QString title;
    QString program;
    QFont font = tableFont();
    QFont boldFont = tableFont(true);
    // Entries below 0x20 stay zero, so control bytes add no width.
    std::array<double, 256> advance{}; // of each byte in the table's font
    double lineHeight = 0;
    double ascent = 0;
    double padX = 0;
    double padY = 0;
    QRectF page; // the printable area, from the top left corner of the paper
    double titleHeight = 0;
    double headerHeight = 0;
    // Holds one entry more than there are columns, which is what lets width() read the entry after
    // its column.
    std::vector<double> left; // of each column, then the table's right edge
    std::vector<QString> captions;
    // Starts at one because a table without rows still gets a page with its title and header.
    int pages = 1;

    double width(int column) const { return left[static_cast<size_t>(column) + 1] - left[static_cast<size_t>(column)]; }

    struct Measure {
        int lines = 1;
        double widest = 0;
    };
    // Adds up table entries instead of laying out text, which keeps a pass over every cell cheap.
    // For "ab\r\nc" the CR raises lines to 2 and records the width of "ab", the LF only resets the
    // empty line, and "c" is compared after the loop. Empty text gives one line of width 0.
    Measure measure(std::string_view bytes) const {
        Measure measure;
        double line = 0;
        for (size_t at = 0; at < bytes.size(); ++at) {
            if (bytes[at] == '\r' || bytes[at] == '\n') {
                if (breaksLine(bytes, at))
                    ++measure.lines;
                measure.widest = std::max(measure.widest, line);
                line = 0;
                continue;
            }
            // Without the cast a byte such as 0xC0 would be a negative index where char is signed.
            line += advance[static_cast<unsigned char>(bytes[at])];
        }
        measure.widest = std::max(measure.widest, line);
        return measure;
    }

    // A text too wide for its column, broken between words and, failing that, anywhere.
    std::unique_ptr<QTextLayout> wrapped(const QString& text, double width, const QFont& font) const {
        auto layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            // Steps by the table font's line height even for bold captions, so the height of the
            // result is always lineCount() times lineHeight, as the callers compute it.
            y += lineHeight;
        }
        layout->endLayout();
        return layout;
    }

    bool fits(std::string_view bytes, int column) const { return measure(bytes).widest <= width(column) - 2 * padX; }
    double textHeight(std::string_view bytes, int column) const {
        const Measure size = measure(bytes);
        // Real line breaking is left to the cells that are too wide; the others need only the
        // measured line count.
        if (size.widest <= width(column) - 2 * padX)
            return size.lines * lineHeight;
        return wrapped(cellLines(bytes), width(column) - 2 * padX, font)->lineCount() * lineHeight;
    }
    // A row never takes more than what a page has below the header.
    double rowHeight(const ExportTable::Row& row) const {
        // A row whose cells are all empty still takes one line.
        double height = lineHeight;
        // Cells beyond the last caption have no column edges to be measured against and are
        // ignored here, as in drawing.
        const int cells = std::min(row.cellCount(), static_cast<int>(captions.size()));
        for (int cell = 0; cell < cells; ++cell)
            height = std::max(height, textHeight(row.cell(cell), cell));
        // The title is subtracted for later pages too, so a row's height does not depend on the
        // page it lands on. Text beyond this limit is cut off by the clipping in drawWrapped().
        return std::min(height + 2 * padY, page.height() - titleHeight - headerHeight);
    }
    double firstRowTop(int page) const { return (page == 0 ? titleHeight : 0) + headerHeight; }
};

// Keeps a reference to the table, which must outlive the printout. The rows are walked twice,
// first for widths and then for pages, so progress runs over twice their number.
JournalPrintout::JournalPrintout(const ExportTable& table, const DocumentTitle& title, const WorkProgress& progress)
    : table_(table), layout_(std::make_unique<Layout>()) {
    Layout& layout = *layout_;
    // The clock is read once, here, so every later write() carries the same title line. The full
    // stop added here is taken off again for the document's metadata.
    layout.title = titleLine(title, title.now()) + '.';
    layout.program = title.program;
    QBuffer nowhere;
    QPdfWriter probe(&nowhere);
    // Font metrics depend on the device's resolution, so the probe must be set up like the real
    // writer before any metrics are made from it.
    setUpWriter(probe);
    const QFontMetricsF metrics(layout.font, &probe);
    const QFontMetricsF boldMetrics(layout.boldFont, &probe);
    for (int byte = 0; byte < 256; ++byte) {
        const char character = static_cast<char>(byte);
        if (byte >= 0x20)
            layout.advance[static_cast<size_t>(byte)] =
                metrics.horizontalAdvance(cp1251::decode(std::string_view(&character, 1)));
    }
    layout.lineHeight = metrics.lineSpacing();
    layout.ascent = metrics.ascent();
    layout.padX = metrics.averageCharWidth() * 0.6;
    layout.padY = layout.lineHeight * 0.15;
    layout.page = pageLayout().paintRectPixels(Resolution);
    // A painter on a PDF writer has its origin at the corner of the printable area, so the margins
    // must not be counted again.
    layout.page.moveTo(0, 0);
    // The height of 1e9 leaves the wrapping unbounded downwards; the extra line is the gap between
    // title and table.
    layout.titleHeight =
        metrics.boundingRect(QRectF(0, 0, layout.page.width(), 1e9), Qt::AlignHCenter | Qt::TextWordWrap, layout.title)
            .height() +
        layout.lineHeight;

    // Each column as wide as its widest text, narrowed in proportion when the table is wider than the page.
    const int columns = static_cast<int>(table.columns.size());
    std::vector<double> natural(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        layout.captions.push_back(table.columns[static_cast<size_t>(column)].caption);
        natural[static_cast<size_t>(column)] = boldMetrics.horizontalAdvance(layout.captions.back());
    }
    const int rows = table.rowCount();
    for (int row = 0; row < rows; ++row) {
        // With 10000 rows this pass reports 0, 4096 and 8192 of 20000, and the next one 10000,
        // 14096 and 18192.
        if (row % ProgressRows == 0)
            report(progress, row, 2 * qint64(rows));
        const ExportTable::Row cells = table.row(row);
        const int count = std::min(cells.cellCount(), columns);
        for (int cell = 0; cell < count; ++cell)
            natural[static_cast<size_t>(cell)] =
                std::max(natural[static_cast<size_t>(cell)], layout.measure(cells.cell(cell)).widest);
    }
    double total = 0;
    for (double& width : natural) {
        // The extra dot keeps the widest text within fits() despite rounding when the columns are
        // not narrowed.
        width += 2 * layout.padX + 1;
        total += width;
    }
    // On a page 2000 dots wide, a table of 2500 gets scale 0.8, so a column of 500 becomes 400 and
    // the left edge is 0. A table of 1000 keeps its widths and starts at 500.
    const double scale = total > layout.page.width() ? layout.page.width() / total : 1.0;
    const double tableLeft = (layout.page.width() - total * scale) / 2;
    layout.left.push_back(tableLeft);
    for (const double width : natural)
        layout.left.push_back(layout.left.back() + width * scale);

    // Captions may wrap once columns are narrowed, so this has to follow the filling of the column
    // edges.
    double header = layout.lineHeight;
    for (int column = 0; column < columns; ++column)
        header = std::max(header, layout.wrapped(layout.captions[static_cast<size_t>(column)],
                                                 layout.width(column) - 2 * layout.padX, layout.boldFont)
                                          ->lineCount() *
                                      layout.lineHeight);
    layout.headerHeight = header + 2 * layout.padY;

    double y = layout.firstRowTop(0);
    // Guards only the very first row: after a break the row that caused it is placed at once, so
    // no page is left with a header alone.
    bool pageHasRows = false;
    for (int row = 0; row < rows; ++row) {
        if (row % ProgressRows == 0)
            report(progress, rows + row, 2 * qint64(rows));
        const double height = layout.rowHeight(table.row(row));
        // Must stay the same test as the one in write(), or pageCount() and the progress total
        // would disagree with the pages drawn.
        if (pageHasRows && y + height > layout.page.height()) {
            ++layout.pages;
            y = layout.firstRowTop(1);
        }
        y += height;
        pageHasRows = true;
    }
}

// Defined here because unique_ptr needs the complete Layout to delete it, and the header only
// declares it.
JournalPrintout::~JournalPrintout() = default;

int JournalPrintout::pageCount() const {
    return layout_->pages;
}

namespace {
// For each page the calls go startTable(), drawRow() for its rows, then endTable(). Starting the
// new page itself is left to the caller.
class PageDrawer {
public:
    PageDrawer(QPainter& painter, const JournalPrintout::Layout& layout) : painter_(painter), layout_(layout) {}

    // The header row at `top`; rows follow it.
    void startTable(double top) {
        tableTop_ = top;
        const double bottom = top + layout_.headerHeight;
        painter_.setFont(layout_.boldFont);
        for (size_t column = 0; column < layout_.captions.size(); ++column)
            drawWrapped(layout_.captions[column], static_cast<int>(column), top, bottom, layout_.boldFont);
        // drawRow() draws short cells in the painter's current font, so the bold one must not
        // remain set.
        painter_.setFont(layout_.font);
        painter_.drawLine(QPointF(layout_.left.front(), top), QPointF(layout_.left.back(), top));
        painter_.drawLine(QPointF(layout_.left.front(), bottom), QPointF(layout_.left.back(), bottom));
        y_ = bottom;
    }
    double y() const { return y_; }

    // The height has to come from rowHeight() for the same row, since the text is clipped to it.
    void drawRow(const ExportTable::Row& row, double height) {
        const double bottom = y_ + height;
        const int cells = std::min(row.cellCount(), static_cast<int>(layout_.captions.size()));
        for (int cell = 0; cell < cells; ++cell) {
            const std::string_view bytes = row.cell(cell);
            if (bytes.empty())
                continue;
            const JournalPrintout::Layout::Measure size = layout_.measure(bytes);
            // drawText() takes the baseline, hence the ascent. A cell with a line break goes the
            // other way even when each of its lines is narrow enough.
            if (size.lines == 1 && layout_.fits(bytes, cell))
                painter_.drawText(QPointF(textLeft(cell), y_ + layout_.padY + layout_.ascent), cp1251::decode(bytes));
            else
                drawWrapped(cellLines(bytes), cell, y_, bottom, layout_.font);
        }
        painter_.drawLine(QPointF(layout_.left.front(), bottom), QPointF(layout_.left.back(), bottom));
        y_ = bottom;
    }

    // The vertical rules come last because their lower end is known only after the page's final
    // row.
    void endTable() {
        for (const double x : layout_.left)
            painter_.drawLine(QPointF(x, tableTop_), QPointF(x, y_));
    }

private:
    double textLeft(int column) const { return layout_.left[static_cast<size_t>(column)] + layout_.padX; }

    void drawWrapped(const QString& text, int column, double top, double bottom, const QFont& font) {
        const auto lines = layout_.wrapped(text, layout_.width(column) - 2 * layout_.padX, font);
        // The clip must end with this cell, or it would hide the cells and rules drawn after it.
        painter_.save();
        painter_.setClipRect(QRectF(QPointF(layout_.left[static_cast<size_t>(column)], top),
                                    QPointF(layout_.left[static_cast<size_t>(column) + 1], bottom)));
        lines->draw(&painter_, QPointF(textLeft(column), top + layout_.padY));
        painter_.restore();
    }

    QPainter& painter_;
    const JournalPrintout::Layout& layout_;
    double tableTop_ = 0;
    double y_ = 0;
};
} // namespace

void JournalPrintout::write(const QString& fileName, const WorkProgress& progress) const {
    const Layout& layout = *layout_;
    const auto failed = [&fileName] {
        return JournalError(
            ExportText::tr("Не удалось записать файл %1 для печати.").arg(QDir::toNativeSeparators(fileName)));
    };
    // Written aside and renamed, so that a failed or stopped drawing leaves no half document for the printer. The
    // document is the printer's, made anew each time: a link planted under its name is replaced, never written
    // through.
    FileReplacement replacement(fileName, systemFileSteps(), FileReplacement::Durability::AtomicOnly,
                                FileReplacement::Links::Replace);
    QFile aside;
    // The handle stays with the replacement: closing the QFile must leave it open for the commit.
    if (!replacement.open() || !aside.open(replacement.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw failed();
    {
        // This scope destroys the painter and then the writer before the file is flushed and
        // checked.
        QPdfWriter writer(&aside);
        setUpWriter(writer);
        writer.setTitle(layout.title.chopped(1));
        writer.setCreator(layout.program);
        QPainter painter;
        if (!painter.begin(&writer))
            throw failed();
        QPen pen(Qt::black);
        // At 300 dots per inch this is 2 dots, about 0.17 mm.
        pen.setWidthF(Resolution / 150.0);
        painter.setPen(pen);
        painter.setFont(layout.font);
        // Uses the width and flags the title was measured with, so it wraps into exactly the
        // height reserved for it.
        painter.drawText(QRectF(0, 0, layout.page.width(), layout.titleHeight), Qt::AlignHCenter | Qt::TextWordWrap,
                         layout.title);
        PageDrawer drawer(painter, layout);
        drawer.startTable(layout.titleHeight);
        int page = 0;
        bool pageHasRows = false;
        const int rows = table_.rowCount();
        for (int row = 0; row < rows; ++row) {
            const ExportTable::Row cells = table_.row(row);
            const double height = layout.rowHeight(cells);
            if (pageHasRows && drawer.y() + height > layout.page.height()) {
                drawer.endTable();
                // A document of three pages reports 1 and 2 of 3 here and 3 of 3 after the last
                // page.
                report(progress, ++page, layout.pages);
                if (!writer.newPage())
                    throw failed();
                drawer.startTable(0);
            }
            drawer.drawRow(cells, height);
            pageHasRows = true;
        }
        drawer.endTable();
        if (!painter.end())
            throw failed();
        // Still ahead of the commit, so a refusal at this last report also keeps the old file.
        report(progress, layout.pages, layout.pages);
    }
    // Taken before close(), which ignores errors from its own flush; a write that failed during
    // drawing is caught here too.
    const bool written = aside.flush() && aside.error() == QFileDevice::NoError;
    aside.close();
    if (!written || !replacement.commit())
        throw failed();
}

void writeJournalPdf(const ExportTable& table, const DocumentTitle& title, const QString& fileName) {
    JournalPrintout(table, title).write(fileName);
}
