#include "output/MailLetter.h"

#include <QCoreApplication>
#include <QRegularExpression>

struct MailLetterText {
    Q_DECLARE_TR_FUNCTIONS(MailLetter)
};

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
    return MailLetterText::tr("Здравствуйте %1 !\rПосылаю прогноз Plodvex.").arg(NameFromMail(ToAddr));
}

// Without a sender's name the letter is not signed: "Ваш : ." would read as a mistake.
QString closing(const QString& FromAddr) {
    const QString name = NameFromMail(FromAddr);
    return name.isEmpty() ? MailLetterText::tr("С наилучшими пожеланиями !")
                          : MailLetterText::tr("С наилучшими пожеланиями ! Ваш : %1.").arg(name);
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

QString tableLetter(const QString& FromAddr, const QString& ToAddr, const ExportTable& table) {
    QStringList lines;
    lines << greeting(ToAddr) << captionLine(table);
    for (int row = 0; row < table.rowCount(); ++row)
        lines << rowLine(table, row);
    lines << closing(FromAddr);
    return lines.join(LineBreak);
}
} // namespace

QString letterText(const QString& FromAddr, const QString& ToAddr, const ExportTable* table) {
    if (table)
        return tableLetter(FromAddr, ToAddr, *table);
    return greeting(ToAddr) + LineBreak + LineBreak + LineBreak + closing(FromAddr);
}

QString letterWithNotice(const QString& FromAddr, const QString& ToAddr, const QString& notice) {
    return greeting(ToAddr) + LineBreak + LineBreak + notice + LineBreak + LineBreak + closing(FromAddr);
}

QString tableAttachedNotice(const QString& fileName) {
    return MailLetterText::tr("Таблица прогнозов слишком велика для текста письма и приложена файлом %1.")
        .arg(fileName);
}

bool fitsMailto(const QString& ToAddr, const QString& Subject, const QString& Body) {
    return mailtoAddress(ToAddr, Subject, Body).size() <= MailtoLimit;
}

QString withDesktopLineEnds(const QString& text) {
    return QString(text).replace(anyLineEnd(), QStringLiteral("\n"));
}
