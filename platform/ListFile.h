#pragma once
// The user's own list files (the own name lists, "Emails.txt"): one entry a line. Other editors save them in
// other encodings, so a byte order mark is honoured: UTF-8 or UTF-16 (little- or big-endian) with the mark,
// Windows-1251 without. A line ends at CR LF, a lone CR or a lone LF; a zero byte ends the text of its line, not
// the file. A list is written back in the encoding it was read in, mark included, and only when it was read whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

enum class ListEncoding { Cp1251, Utf8, Utf16LE, Utf16BE };

struct ListFile {
    QStringList lines;
    ListEncoding encoding = ListEncoding::Cp1251;
    // False when bytes did not decode (a broken UTF-8 sequence, an odd byte of UTF-16): writing the lines back
    // would lose them.
    bool whole = true;
};

ListFile decodeListFile(QByteArrayView bytes);
// Every line ended by CR LF, the last one too, after the encoding's mark.
QByteArray encodeListFile(const QStringList& lines, ListEncoding encoding);
// True when every character of `text` has a byte in the encoding.
bool encodable(const QString& text, ListEncoding encoding);

struct ListFileRead {
    enum class Status { Missing, Read, Failed } status = Status::Missing;
    ListFile list;
    QString reason; // why it failed, for the user
};

ListFileRead readListFile(const QString& path);

// How long a change waits for another window that changes the same list.
extern std::chrono::milliseconds listLockWait;

// Changes the list as the file holds it now: under the list's change lock (see ChangeLock) the file is read
// anew, `change` edits its lines (a missing file gives none, in Windows-1251) and they replace the file in its
// encoding. Answers an empty text and the lines written in `written`, or the reason nothing was written.
QString changeListFile(const QString& path, const std::function<void(ListFile&)>& change, QStringList& written);
