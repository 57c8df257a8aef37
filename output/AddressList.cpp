#include "output/AddressList.h"

#include "journal/JournalFile.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void rememberAddress(QStringList& entries, const QString& entry) {
    if (!entries.contains(entry, Qt::CaseInsensitive))
        entries.prepend(entry);
}

void writeAddressList(const QString& fileName, const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += cp1251::encode(entry) + "\r\n";
    // Written aside and then renamed, so a failure never leaves half a list.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw JournalError(
            QStringLiteral("Не удалось записать список адресов «%1»: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), file.errorString()));
}

QString addressOf(const QString& entry) {
    const qsizetype colon = entry.indexOf(':');
    return colon < 0 ? entry : entry.mid(colon + 1);
}
