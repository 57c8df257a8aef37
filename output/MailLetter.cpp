#include "output/MailLetter.h"

#include <QRegularExpression>

namespace {
const QChar LineBreak('\r');

// The journal columns the letter carries: number (the row caption), alias, DataX and result.
constexpr int AliasColumn = 1;
constexpr int DataXColumn = 4;
constexpr int ResultColumn = 5;

// A short row or table reads as empty texts rather than outside what it holds.
QString captionOf(const ExportTable& table, int column) {
    return column < static_cast<int>(table.columns.size()) ? table.columns[column].caption : QString();
}

const QRegularExpression& anyLineEnd() {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return lineEnd;
}
} // namespace

QString NameFromMail(const QString& Address) {
    const qsizetype colon = Address.indexOf(':') + 1; // positions from 1, 0 for none
    const qsizetype at = Address.indexOf('@') + 1;
    const qsizetype length = at - colon - 1;
    return length > 0 ? Address.mid(colon, length) : QString();
}

namespace {
QString greeting(const QString& ToAddr) {
    return QStringLiteral("Здравствуйте ") + NameFromMail(ToAddr) + QStringLiteral(" !\rПосылаю прогноз Plodvex.");
}

QString closing(const QString& FromAddr) {
    return QStringLiteral("С наилучшими пожеланиями ! Ваш : ") + NameFromMail(FromAddr) + '.';
}

// A line break inside a cell (an alias from a foreign journal) would start a line of the letter's table.
QString oneLine(const QString& text) {
    return QString(text).replace(anyLineEnd(), QStringLiteral(" "));
}

QString captionLine(const ExportTable& table) {
    return captionOf(table, 0) + ' ' + captionOf(table, AliasColumn) + QStringLiteral("   ") +
           captionOf(table, DataXColumn) + QStringLiteral("   ") + captionOf(table, ResultColumn);
}

QString rowLine(const ExportTable& table, int row) {
    return oneLine(table.cellText(row, 0)) + ' ' + oneLine(table.cellText(row, AliasColumn)) + QStringLiteral("   ") +
           oneLine(table.cellText(row, DataXColumn)) + QStringLiteral("   ") +
           oneLine(table.cellText(row, ResultColumn));
}

QString leftOutLine(int leftOut, int all) {
    return QStringLiteral("Не поместились в письмо строки таблицы: %1 из %2.").arg(leftOut).arg(all);
}

// The letter with the caption line, the first `rows` rows and the optional `after` line.
QString tableLetter(const QString& FromAddr, const QString& ToAddr, const ExportTable& table, int rows,
                    const QString& after = {}) {
    QStringList lines;
    lines << greeting(ToAddr) << captionLine(table);
    for (int row = 0; row < rows; ++row)
        lines << rowLine(table, row);
    if (!after.isEmpty())
        lines << after;
    lines << closing(FromAddr);
    return lines.join(LineBreak);
}

constexpr qsizetype EncodedLineBreak = 6; // %0D%0A
} // namespace

QString letterText(const QString& FromAddr, const QString& ToAddr, const ExportTable* table) {
    if (table)
        return tableLetter(FromAddr, ToAddr, *table, table->rowCount());
    return greeting(ToAddr) + LineBreak + LineBreak + LineBreak + closing(FromAddr);
}

QString letterWithNotice(const QString& FromAddr, const QString& ToAddr, const QString& notice) {
    return greeting(ToAddr) + LineBreak + LineBreak + notice + LineBreak + LineBreak + closing(FromAddr);
}

QString tableAttachedNotice(const QString& fileName) {
    return QStringLiteral("Таблица прогнозов слишком велика для текста письма и приложена файлом %1.").arg(fileName);
}

bool fitsMailto(const QString& ToAddr, const QString& Subject, const QString& Body) {
    return mailtoAddress(ToAddr, Subject, Body).size() <= MailtoLimit;
}

FittedLetter letterWithinMailto(const QString& FromAddr, const QString& ToAddr, const QString& Subject,
                                const ExportTable& table) {
    const int all = table.rowCount();
    const QString whole = tableLetter(FromAddr, ToAddr, table, all);
    if (fitsMailto(ToAddr, Subject, whole))
        return {whole, 0};
    // The line about the rows left out is reckoned at its longest, with every row left out.
    qsizetype length =
        mailtoAddress(ToAddr, Subject, tableLetter(FromAddr, ToAddr, table, 0, leftOutLine(all, all))).size();
    int rows = 0;
    while (rows < all) {
        length += mailtoEncodedLength(rowLine(table, rows)) + EncodedLineBreak;
        if (length > MailtoLimit)
            break;
        ++rows;
    }
    return {tableLetter(FromAddr, ToAddr, table, rows, leftOutLine(all - rows, all)), all - rows};
}

QString withDesktopLineEnds(const QString& text) {
    return QString(text).replace(anyLineEnd(), QStringLiteral("\n"));
}
