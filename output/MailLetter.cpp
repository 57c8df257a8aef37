#include "output/MailLetter.h"

#include <QRegularExpression>
#include <QUrl>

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

QString letterText(const QString& FromAddr, const QString& ToAddr, const ExportTable* table) {
    QStringList lines;
    lines << QStringLiteral("Здравствуйте ") + NameFromMail(ToAddr) + QStringLiteral(" !");
    lines << QStringLiteral("Посылаю прогноз Plodvex.");
    if (table) {
        lines << captionOf(*table, 0) + ' ' + captionOf(*table, AliasColumn) + QStringLiteral("   ") +
                     captionOf(*table, DataXColumn) + QStringLiteral("   ") + captionOf(*table, ResultColumn);
        for (int row = 0; row < table->rowCount(); ++row)
            lines << table->cellText(row, 0) + ' ' + table->cellText(row, AliasColumn) + QStringLiteral("   ") +
                         table->cellText(row, DataXColumn) + QStringLiteral("   ") + table->cellText(row, ResultColumn);
    } else {
        lines << QString() << QString();
    }
    lines << QStringLiteral("С наилучшими пожеланиями ! Ваш : ") + NameFromMail(FromAddr) + '.';
    return lines.join(LineBreak);
}

QString withDesktopLineEnds(const QString& text) {
    return QString(text).replace(anyLineEnd(), QStringLiteral("\n"));
}

QString mailtoAddress(const QString& ToAddr, const QString& Subject, const QString& Body) {
    const auto encoded = [](const QString& text, const QByteArray& keep = {}) {
        return QString::fromLatin1(
            QUrl::toPercentEncoding(QString(text).replace(anyLineEnd(), QStringLiteral("\r\n")), keep));
    };
    return QStringLiteral("mailto:") + encoded(ToAddr, "@") + QStringLiteral("?subject=") + encoded(Subject) +
           QStringLiteral("&body=") + encoded(Body);
}
