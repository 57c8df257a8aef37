/*
 * Turns Windows-1251 bytes into lists of lines and back, and fetches such texts from the program's
 * resources or from a file. Both loaders read everything at once and pass it to splitTextLines;
 * the resource loader first lets languageResourceName pick the name for the interface's language.
 * A failed open is told apart from an empty text, which gives an empty list.
 */
#include "platform/TextLines.h"

#include "platform/Cp1251.h"
#include "platform/QtTranslations.h"
#include "platform/RegularFile.h"

#include <QFile>

QByteArray joinTextLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return bytes;
}

QStringList splitTextLines(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype end = zero < 0 ? bytes.size() : zero;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(cp1251::decode(bytes.constData() + start, i - start));
        // CR LF is one ending: "a\r\nb" gives "a" and "b", and without this step an empty line
        // would come between them.
        if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only a last line without an ending is left here, so "a\r\n" gives one line, not a second
    // empty one.
    if (start < end)
        lines.append(cp1251::decode(bytes.constData() + start, end - start));
    return lines;
}

QString rawResourcePath(const QString& name) {
    return QStringLiteral(":/data/") + name;
}

QString iconResourcePath(int number) {
    return QStringLiteral(":/icons/%1").arg(number);
}

QString languageResourceName(const QString& name) {
    if (interfaceLanguage() != InterfaceLanguage::English ||
        (name != QLatin1String("HELP") && name != QLatin1String("SODIAK")))
        return name;
    const QString english = name + QStringLiteral("_EN");
    // Until the English text is built in, the Russian one stands in for it.
    return QFile::exists(rawResourcePath(english)) ? english : name;
}

std::optional<QStringList> LoadResourceLines(const QString& name) {
    QFile file(rawResourcePath(languageResourceName(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitTextLines(file.readAll());
}

bool LoadFileLines(const QString& name, QStringList& lines) {
    RegularFile file(name);
    if (!file.openRegular(QIODevice::ReadOnly))
        return false;
    lines = splitTextLines(file.readAll());
    return true;
}
