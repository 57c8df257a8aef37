/*
 * Builds a mailto address from recipient, subject and body, and computes how long a text gets once
 * encoded. Both go through the same line-end conversion first, so the lengths agree.
 */
#include "platform/MailtoAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
QString withCrLf(const QString& text) {
    // CR LF comes first in the pattern, so an existing pair stays one line break.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineEnd, QStringLiteral("\r\n"));
}

QString encoded(const QString& text, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(withCrLf(text), keep));
}

bool unreserved(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}
} // namespace

QString mailtoAddress(const QString& ToAddr, const QString& Subject, const QString& Body) {
    return QStringLiteral("mailto:") + encoded(ToAddr, "@") + QStringLiteral("?subject=") + encoded(Subject) +
           QStringLiteral("&body=") + encoded(Body);
}

qsizetype mailtoEncodedLength(const QString& text) {
    qsizetype length = 0;
    // "я\n" counts 12: two UTF-8 bytes, then CR and LF, three characters each.
    for (const char byte : withCrLf(text).toUtf8())
        length += unreserved(byte) ? 1 : 3;
    return length;
}
