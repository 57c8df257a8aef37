#include "output/JournalPdf.h"

#include "journal/JournalFile.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace {
QString cellHtml(const QString& text) {
    return text.toHtmlEscaped()
        .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
        .replace('\n', "<br>")
        .replace('\r', "<br>");
}

QString tableHtml(const ExportTable& table, const DocumentTitle& title) {
    QString html = QStringLiteral("<html><body><p align=\"center\">") + cellHtml(titleLine(title, title.now()) + '.') +
                   QStringLiteral("</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" align=\"center\"><tr>");
    for (const ExportColumn& column : table.columns)
        html += QStringLiteral("<th>") + cellHtml(column.caption) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    const int cells = static_cast<int>(table.columns.size());
    for (int row = 0; row < table.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int cell = 0; cell < cells; ++cell)
            html += QStringLiteral("<td>") + cellHtml(table.cellText(row, cell)) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}
} // namespace

void writeJournalPdf(const ExportTable& table, const DocumentTitle& title, const QString& fileName) {
    // Written aside and renamed, so that a failed drawing leaves no half document for the printer. The document
    // is the printer's, made anew each time: a link planted under its name is replaced, never written through.
    FileReplacement replacement(fileName, systemFileSteps(), FileReplacement::Durability::AtomicOnly,
                                FileReplacement::Links::Replace);
    bool drawn = replacement.open();
    if (drawn) {
        QFile aside;
        drawn = aside.open(replacement.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        {
            QPdfWriter writer(&aside);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(300);
            writer.setTitle(titleLine(title, title.now()));
            writer.setCreator(title.program);
            QTextDocument document;
            document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 9));
            document.setHtml(tableHtml(table, title));
            document.print(&writer);
        }
        drawn = drawn && aside.flush() && aside.error() == QFileDevice::NoError;
        aside.close();
    }
    if (!drawn || !replacement.commit())
        throw JournalError(QStringLiteral("Не удалось записать файл %1 для печати: %2")
                               .arg(QDir::toNativeSeparators(fileName), replacement.errorString().isEmpty()
                                                                            ? QStringLiteral("ошибка записи")
                                                                            : replacement.errorString()));
}
