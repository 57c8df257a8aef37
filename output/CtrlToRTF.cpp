#include "output/CtrlToRTF.h"

#include "journal/JournalFile.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {
// Only the bytes that would end a tag, start an entity or close an attribute value.
void appendHtmlEscaped(QByteArray& out, const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            out.append(cp1251::encodeChar(c));
        }
    }
}

// Braces open and close groups and a backslash starts a control word.
void appendRtfEscaped(QByteArray& out, const QString& text) {
    for (QChar c : text) {
        const char byte = cp1251::encodeChar(c);
        if (byte == '{' || byte == '}' || byte == '\\')
            out.append('\\');
        out.append(byte);
    }
}

constexpr char LineEnd[] = "\r\n";

// The fixed words go out as they are; the program's name, the date and the time are texts like any other.
template <typename Escape> void appendTitleLine(QByteArray& out, const DocumentTitle& title, Escape appendEscaped) {
    const std::array<QString, 6> pieces = titlePieces(title, title.now());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0)
            out.append(cp1251::encode(pieces[i]));
        else
            appendEscaped(out, pieces[i]);
    }
}

// Room for the whole document at once, so that a large journal is not copied while it grows.
qsizetype estimatedSize(const ExportTable& table) {
    qsizetype size = 2048;
    for (const ExportRow& row : table.rows) {
        size += row.caption.size() + 40;
        for (const QString& text : row.subItems)
            size += text.size() + 12;
    }
    return size + size / 8;
}

bool rowIsComplete(const ExportTable& table, const ExportRow& row) {
    return row.subItems.size() + 1 >= static_cast<qsizetype>(table.columns.size());
}

bool writeWhole(QFile& file, const QByteArray& bytes) {
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

void appendHtmlCells(QByteArray& out, const ExportTable& table, bool centerCaptions) {
    for (const ExportColumn& column : table.columns) {
        out.append(centerCaptions ? "<td><b><center>" : "<td><b>");
        appendHtmlEscaped(out, column.caption);
        out.append(centerCaptions ? "</center></b></td>" : "</b></td>").append(LineEnd);
    }
    out.append("</tr>").append(LineEnd);
}

void appendHtmlRow(QByteArray& out, const ExportTable& table, const ExportRow& row) {
    out.append("<tr>").append(LineEnd).append("<td>");
    appendHtmlEscaped(out, row.caption);
    out.append("</td>").append(LineEnd);
    for (size_t column = 1; column < table.columns.size(); ++column) {
        const QString& text = row.subItems.at(static_cast<qsizetype>(column - 1));
        if (text.isEmpty()) {
            out.append("<td>-</td>");
        } else {
            out.append("<td>");
            appendHtmlEscaped(out, text);
            out.append("</td>");
        }
    }
    out.append("</tr>");
}

const char* const RtfHeader[] = {
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deftab720\\deflang1049",
    "{\\fonttbl",
    "}",
    "{\\colortbl",
    "\\red0\\green0\\blue0;",
    "}",
    "\\viewkind4\\uc1\\qc\\f0\\fs20",
};

const char* const RtfRowDefinition[] = {
    "\\par\\par",
    "\\trowd",
    "\\trgaph108",
    "\\trleft90",
    "\\trqc\\trbrdrt\\brdrs\\brdrw10 ",
    "\\trbrdrl\\brdrs\\brdrw10 ",
    "\\trbrdrb\\brdrs\\brdrw10 ",
    "\\trbrdrr\\brdrs\\brdrw10 ",
    "\\clbrdrt\\brdrw15\\brdrs  ",
    "\\clbrdrl\\brdrw15\\brdrs ",
    "\\clbrdrb\\brdrw15\\brdrs ",
    "\\clbrdrr\\brdrw15\\brdrs ",
};

void appendRtfCellBoundaries(QByteArray& out, const ExportTable& table, double logicalDpi) {
    const int count = static_cast<int>(table.columns.size());
    for (int column = 0; column < count; ++column) {
        out.append("\\cellx").append(QByteArray::number(rtfCellBoundary(column, table.columns[0].width, logicalDpi)));
        out.append(LineEnd);
        out.append(column + 1 < count ? "\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs"
                                        "\\clbrdrr\\brdrw15\\brdrs "
                                      : "\\pard\\intbl\\nowidctlpar");
        out.append(LineEnd);
    }
}

void appendRtfCell(QByteArray& out, const QString& text) {
    appendRtfEscaped(out, text);
    out.append("\\cell ").append(LineEnd);
}

void appendRtfRow(QByteArray& out, const ExportTable& table, const ExportRow& row) {
    out.append("\\intbl ");
    appendRtfCell(out, row.caption);
    for (size_t column = 1; column < table.columns.size(); ++column)
        appendRtfCell(out, row.subItems.at(static_cast<qsizetype>(column - 1)));
    out.append("\\row").append(LineEnd);
}

[[noreturn]] void failShortRow(size_t row) {
    throw JournalError(QStringLiteral("В строке %1 таблицы журнала меньше ячеек, чем столбцов.").arg(row + 1));
}

void saveDocument(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    const QString step = QStringLiteral("Не удалось записать файл %1");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwFileError(step, fileName, fileFailureReason(fileName, file));
    const qint64 written = file.write(text);
    if (written != text.size()) {
        const QString reason = file.errorString();
        file.close();
        throwFileError(step, fileName, reason);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throwFileError(step, fileName, file.errorString());
}
} // namespace

QString longTimeText(const QLocale& locale, const QTime& time) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return locale.toString(time, format.trimmed());
}

std::array<QString, 6> titlePieces(const DocumentTitle& title, const QDateTime& moment) {
    return {QStringLiteral("ПРОГНОЗ.   Программа:  < "),
            title.program,
            QStringLiteral(" >.   Дата:  "),
            title.locale.toString(moment.date(), QLocale::ShortFormat),
            QStringLiteral(".   Время:  "),
            longTimeText(title.locale, moment.time())};
}

QString titleLine(const DocumentTitle& title, const QDateTime& moment) {
    QString line;
    for (const QString& piece : titlePieces(title, moment))
        line += piece;
    return line;
}

qint64 rtfCellBoundary(int column, int firstColumnWidth, double logicalDpi) {
    // The first boundary follows the first column; the others lie on a fixed grid tuned to the journal table.
    const qint64 width = column == 0 ? firstColumnWidth : column == 5 ? 108 : 80;
    const double pixels = static_cast<double>((column + 1) * width);
    const double dpi = std::isfinite(logicalDpi) && logicalDpi > 0 ? logicalDpi : 96.0;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<qint64>(std::nearbyint(pixels / dpi * 1440.0 + 108.0));
}

bool ListViewToHTML(const ExportTable& View, const QString& FileName, bool CenterCaptions, const DocumentTitle& title) {
    try {
        if (FileName.isEmpty() || !QDir().mkpath(QFileInfo(FileName).absolutePath()))
            return false;
        QFile file(FileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray out;
        out.reserve(estimatedSize(View));
        out.append("<html>\r\n<head>\r\n<title>");
        appendTitleLine(out, title, appendHtmlEscaped);
        out.append(".</title>\r\n"
                   "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
                   "<meta http-equiv=\"Content-Language\" content=\"ru\">\r\n"
                   "<META content=\"MSHTML 6.00.2900.3059\" name=GENERATOR>\r\n"
                   "</head>\r\n"
                   "<table border=\"1\" bordercolor=\"#000000\">\r\n"
                   "<tr>\r\n");
        appendHtmlCells(out, View, CenterCaptions);
        for (const ExportRow& row : View.rows) {
            if (!rowIsComplete(View, row)) {
                writeWhole(file, out);
                return false;
            }
            appendHtmlRow(out, View, row);
        }
        out.append("</table>\r\n</html>\r\n");
        return writeWhole(file, out);
    } catch (...) {
        return false;
    }
}

void ListViewToRTF(const ExportTable& View, const QString& FileName, QByteArray& Text, const DocumentTitle& title,
                   double logicalDpi) {
    QByteArray out;
    out.reserve(estimatedSize(View));
    for (const char* line : RtfHeader)
        out.append(line).append(LineEnd);
    appendTitleLine(out, title, appendRtfEscaped);
    out.append('.').append(LineEnd);
    for (const char* line : RtfRowDefinition)
        out.append(line).append(LineEnd);
    if (!View.columns.empty())
        appendRtfCellBoundaries(out, View, logicalDpi);
    for (const ExportColumn& column : View.columns)
        appendRtfCell(out, column.caption);
    out.append("\\row").append(LineEnd);
    for (size_t row = 0; row < View.rows.size(); ++row) {
        if (!rowIsComplete(View, View.rows[row]))
            failShortRow(row);
        appendRtfRow(out, View, View.rows[row]);
    }
    out.append("\\pard\\nowidctlpar\\par}").append(LineEnd);
    Text = out;
    if (!FileName.isEmpty())
        saveDocument(FileName, Text);
}
