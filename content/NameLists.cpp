#include "content/NameLists.h"

#include "content/ContentError.h"
#include "platform/FileReplacement.h"
#include "platform/TextLines.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

const QString FolderReason = QStringLiteral("это папка, а не файл");

QString reasonOf(const QString& fileName, const QFileDevice& file) {
    if (QFileInfo(fileName).isDir())
        return FolderReason;
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("причина неизвестна") : text;
}

[[noreturn]] void fail(const QString& step, const QString& fileName, const QString& reason) {
    throw ContentError(step.arg(QStringLiteral("«%1»").arg(shownName(fileName))) + QStringLiteral(": ") + reason);
}
} // namespace

const QStringList& nameCategories() {
    static const QStringList categories = {QStringLiteral("MX"), QStringLiteral("DX"), QStringLiteral("MM"),
                                           QStringLiteral("DM")};
    return categories;
}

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
    QFile file(fileName);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Не удалось прочитать список имен %1"), fileName, reasonOf(fileName, file));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Не удалось прочитать список имен %1"), fileName, reasonOf(fileName, file));
    return splitTextLines(bytes);
}

void writeOwnList(const QString& fileName, const QStringList& names) {
    QString error;
    if (!replaceFileContent(fileName, joinTextLines(names), error))
        fail(QStringLiteral("Не удалось записать список имен %1"), fileName,
             QFileInfo(fileName).isDir() ? FolderReason : error);
}
