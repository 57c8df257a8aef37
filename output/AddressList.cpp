#include "output/AddressList.h"

#include "journal/JournalFile.h"
#include "platform/FileReplacement.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>

void rememberAddress(QStringList& entries, const QString& entry) {
    if (!entries.contains(entry, Qt::CaseInsensitive))
        entries.prepend(entry);
}

void writeAddressList(const QString& fileName, const QStringList& entries) {
    QString error;
    if (!replaceFileContent(fileName, joinTextLines(entries), error))
        throw JournalError(QStringLiteral("Не удалось записать список адресов «%1»: %2")
                               .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), error));
}

QString addressOf(const QString& entry) {
    const qsizetype colon = entry.indexOf(':');
    return colon < 0 ? entry : entry.mid(colon + 1);
}
