#include "output/ReadableHelp.h"

#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {
const QString ReadableCopy = QStringLiteral("Help.utf8.txt");
constexpr qint64 LargestHelp = 16 << 20; // a help text is a few pages; anything larger is handed over as it is

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}
} // namespace

QString readableHelpFile(const QString& helpFile, const QString& programFolder) {
    RegularFile file(helpFile);
    if (!file.openRegular(QIODevice::ReadOnly) || file.size() > LargestHelp)
        return helpFile;
    const QByteArray bytes = file.readAll();
    if (isUtf8(bytes))
        return helpFile;
    const QString copyPath = programFolder + ReadableCopy;
    // The copy is the program's own, made anew each time: a link planted under its name is replaced, never
    // written through.
    const QByteArray text = cp1251::decode(bytes).remove(QChar(0)).toUtf8();
    FileReplacement copy(copyPath, systemFileSteps(), FileReplacement::Durability::AtomicOnly,
                         FileReplacement::Links::Replace);
    if (!copy.open() || !copy.write(text.constData(), text.size()) || !copy.commit())
        return helpFile;
    return copyPath;
}
