/*
 * Keeps name lists in Russian collation order and reads and extends list files through the
 * functions of platform/ListFile.h. One comparison, nameLess, serves both the sorting and the
 * search for an insertion place, so a list must be sorted before a name goes in. Failed reads and
 * writes leave here as a ContentError that names the file.
 */
#include "content/NameLists.h"

#include "content/ContentError.h"
#include "platform/ListFile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

// Gives the free functions below a tr() with the context "NameLists"; translations are looked up
// under that string.
struct NameListsText {
    Q_DECLARE_TR_FUNCTIONS(NameLists)
};

namespace {
const QCollator& russianOrder() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Russian, QLocale::Russia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

QString shownName(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// The reason is appended after arg() has run, so a percent sign in it is never taken for a
// placeholder.
[[noreturn]] void fail(const QString& step, const QString& fileName, const QString& reason) {
    throw ContentError(step.arg(QStringLiteral("«%1»").arg(shownName(fileName))) + QStringLiteral(": ") + reason);
}
} // namespace

const QStringList& nameCategories() {
    static const QStringList categories = {QStringLiteral("MX"), QStringLiteral("DX"), QStringLiteral("MM"),
                                           QStringLiteral("DM")};
    return categories;
}

// Zero picks the first letter of each pair and any other value the second: sex 1 with tradition 0
// gives "DX".
QString nameCategory(int sex, int tradition) {
    const QString sexLetter = sex == 0 ? QStringLiteral("M") : QStringLiteral("D");
    const QString traditionLetter = tradition == 0 ? QStringLiteral("X") : QStringLiteral("M");
    return sexLetter + traditionLetter;
}

bool nameLess(const QString& left, const QString& right) {
    return russianOrder().compare(left, right) < 0;
}

void sortNames(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), nameLess);
}

// Returns the index of the inserted name, or -1 if it is blank or already listed in any letter
// case. The list must already be in nameLess order, which the binary search relies on.
qsizetype insertName(QStringList& names, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return -1;
    const bool listed = std::any_of(names.cbegin(), names.cend(), [&name](const QString& other) {
        return other.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (listed)
        return -1;
    const auto place = std::upper_bound(names.begin(), names.end(), name, nameLess);
    const qsizetype index = place - names.begin();
    names.insert(index, name);
    return index;
}

std::optional<QStringList> readOwnList(const QString& fileName) {
    const ListFileRead read = readListFile(fileName);
    if (read.status == ListFileRead::Status::Failed)
        fail(NameListsText::tr("Не удалось прочитать список имен %1"), fileName, read.reason);
    // A missing file gives nullopt, which callers can tell from a file with no lines.
    if (read.status == ListFileRead::Status::Missing)
        return std::nullopt;
    return read.list.lines;
}

QStringList addToOwnList(const QString& fileName, const QStringList& names) {
    QStringList written;
    const QString failure = changeListFile(
        fileName,
        [&names](ListFile& list) {
            // The lines may come from the file in any order, so they are sorted before the first
            // insertName.
            sortNames(list.lines);
            for (const QString& name : names)
                insertName(list.lines, name);
        },
        written);
    if (!failure.isEmpty())
        fail(NameListsText::tr("Не удалось записать список имен %1"), fileName, failure);
    return written;
}
