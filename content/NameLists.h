#pragma once
// The names catalogue without widgets: the four categories, the alphabetical order of the name list and the
// user's own list files ("MX", "DX", "MM", "DM" in the working folder, Windows-1251, a CR LF after every name).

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

// Replaces the file's content by the names, each followed by CR LF. Throws ContentError, naming the file, when it
// cannot be written; the previous content then stays as it was.
void writeOwnList(const QString& fileName, const QStringList& names);
