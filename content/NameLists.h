#pragma once
// The names catalogue without widgets: the four categories, the alphabetical order of the name list and the
// user's own list files ("MX", "DX", "MM", "DM" in the working folder, a CR LF after every name; Windows-1251, or
// UTF-8 or UTF-16 with a byte order mark, see platform/ListFile.h).

#include <QString>
#include <QStringList>
#include <optional>

// "MX", "DX", "MM", "DM" in the order of counting.
const QStringList& nameCategories();

// The category of a sex (0 boy, 1 girl) and a tradition (0 Christian, 1 Muslim).
QString nameCategory(int sex, int tradition);

// Russian alphabetical order: letter case ignored, "ё" beside "е".
bool nameLess(const QString& left, const QString& right);
void sortNames(QStringList& names);

// Puts `typed`, without blanks around it, at its alphabetical place in the sorted `names` and answers its index;
// answers -1 and leaves the list alone when nothing but blanks is left, or the name is listed already in any
// letter case.
qsizetype insertName(QStringList& names, const QString& typed);

// The names of an own list file; nothing when there is no such file. Throws ContentError, naming the file, when
// it exists but cannot be read.
std::optional<QStringList> readOwnList(const QString& fileName);

// Adds `names` to the list as the file holds it now (read anew under the list's lock, so that a name another
// window added meanwhile stays), each unless listed in any letter case, sorts it, writes it back in the file's
// encoding and answers the names written. Throws ContentError, naming the file, when it cannot be read whole,
// locked or written; the previous content then stays as it was.
QStringList addToOwnList(const QString& fileName, const QStringList& names);
