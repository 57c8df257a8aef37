#include "platform/ListFile.h"

#include "platform/Cp1251.h"
#include "platform/FileLock.h"
#include "platform/FileReplacement.h"
#include "platform/FileStatus.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

struct FilesText {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

namespace {
const QByteArray utf8Mark = "\xEF\xBB\xBF";
const QByteArray utf16LEMark = "\xFF\xFE";
const QByteArray utf16BEMark = "\xFE\xFF";

QByteArray markOf(ListEncoding encoding) {
    switch (encoding) {
    case ListEncoding::Utf8:
        return utf8Mark;
    case ListEncoding::Utf16LE:
        return utf16LEMark;
    case ListEncoding::Utf16BE:
        return utf16BEMark;
    case ListEncoding::Cp1251:
        break;
    }
    return {};
}

// Not to be asked about Cp1251, which would come out as Utf16BE; both callers deal with that
// encoding first.
QStringConverter::Encoding unicodeOf(ListEncoding encoding) {
    return encoding == ListEncoding::Utf8      ? QStringConverter::Utf8
           : encoding == ListEncoding::Utf16LE ? QStringConverter::Utf16LE
                                               : QStringConverter::Utf16BE;
}

// "a\r\n\nb" gives "a", "" and "b". A line end at the very end of the text adds no empty line, so
// "a\r\n" gives just "a".
QStringList splitLines(const QString& text) {
    QStringList lines;
    const auto lineOf = [&text](qsizetype from, qsizetype to) {
        // The search runs on past this line, so a zero at or after `to` belongs to a later line
        // and is ignored. A line "ab\0cd" gives "ab".
        const qsizetype zero = text.indexOf(QChar(0), from);
        return text.mid(from, (zero >= 0 && zero < to ? zero : to) - from);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(lineOf(start, i));
        // Steps over the LF of a CR LF, which would otherwise count as a second, empty line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(lineOf(start, text.size()));
    return lines;
}
} // namespace

ListFile decodeListFile(QByteArrayView bytes) {
    ListFile list;
    // Cp1251 is left out because its mark is empty and any content starts with that; it stays as
    // the default when no mark matches.
    for (ListEncoding encoding : {ListEncoding::Utf8, ListEncoding::Utf16LE, ListEncoding::Utf16BE})
        if (bytes.startsWith(markOf(encoding)))
            list.encoding = encoding;
    if (list.encoding == ListEncoding::Cp1251) {
        list.lines = splitLines(cp1251::decode(bytes.data(), bytes.size()));
        return list;
    }
    const QByteArrayView text = bytes.sliced(markOf(list.encoding).size());
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back for a next call that never comes.
    QStringDecoder decoder(unicodeOf(list.encoding), QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    // The decoder takes a lone last byte of UTF-16 for a replacement character without reporting an error.
    list.whole = !decoder.hasError() && (list.encoding == ListEncoding::Utf8 || text.size() % 2 == 0);
    list.lines = splitLines(decoded);
    return list;
}

QByteArray encodeListFile(const QStringList& lines, ListEncoding encoding) {
    if (encoding == ListEncoding::Cp1251)
        return joinTextLines(lines);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QStringEncoder encoder(unicodeOf(encoding), QStringConverter::Flag::Stateless);
    // The encoder writes no mark unless told to, so it is put in front here. An empty list still
    // gives the mark alone.
    return markOf(encoding) + QByteArray(encoder.encode(text));
}

bool encodable(const QString& text, ListEncoding encoding) {
    // A character without a byte in Windows-1251 does not survive the way there and back, so the
    // texts differ.
    return encoding != ListEncoding::Cp1251 || cp1251::decode(cp1251::encode(text)) == text;
}

ListFileRead readListFile(const QString& path) {
    ListFileRead read;
    RegularFile file(path);
    const PathStatus status = statusOf(path);
    if (status.presence == Presence::Missing)
        return read;
    read.status = ListFileRead::Status::Failed;
    if (status.presence == Presence::Unreachable) {
        read.reason = systemReason(status.error);
        return read;
    }
    if (status.isFolder) {
        read.reason = FilesText::tr("это папка, а не файл");
        return read;
    }
    RegularFileFailure failure;
    if (!file.openRegular(QIODevice::ReadOnly, &failure)) {
        if (failure.missing) {
            read.status = ListFileRead::Status::Missing;
            return read;
        }
        read.reason = failure.reason;
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.reason = FilesText::tr("ошибка чтения");
        return read;
    }
    read.status = ListFileRead::Status::Read;
    read.list = decodeListFile(bytes);
    return read;
}

std::chrono::milliseconds listLockWait = std::chrono::seconds(5);

QString changeListFile(const QString& path, const std::function<void(ListFile&)>& change, QStringList& written) {
    const ChangeLock lock(path, listLockWait);
    if (!lock.held())
        return lock.failure();
    ListFileRead read = readListFile(path);
    if (read.status == ListFileRead::Status::Failed)
        return read.reason;
    if (!read.list.whole)
        return FilesText::tr("его не удалось прочитать целиком (в нём есть байты, которые не читаются в его "
                             "кодировке), поэтому он не перезаписан");
    change(read.list);
    QString error;
    if (!replaceFileContent(path, encodeListFile(read.list.lines, read.list.encoding), error))
        return error;
    written = read.list.lines;
    return {};
}
