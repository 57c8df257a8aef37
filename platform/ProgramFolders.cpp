#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString withSeparator(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // The root folder "/" already ends with the separator and must not get a second one.
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}
} // namespace

ProgramFolders decideProgramFolders(const QString& executableDir, const QString& userDataDir) {
    const QDir bin(QDir(executableDir).absolutePath());
    const QString dataDir = bin.absoluteFilePath(QStringLiteral("../share/plodvex"));
    // Both signs are needed: a folder merely called "bin" without ../share/plodvex beside it stays
    // portable.
    if (bin.dirName() == QLatin1String("bin") && QFileInfo(dataDir).isDir())
        return {withSeparator(userDataDir), withSeparator(dataDir)};
    return {withSeparator(executableDir), QString()};
}

QStringList moduleFilePaths(const QString& executableDir, const QString& fileName) {
    const QDir bin(QDir(executableDir).absolutePath());
    return {bin.absoluteFilePath(fileName),
            QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../lib/plodvex/modules/") + fileName))};
}

bool enterProgramFolder(const ProgramFolders& folders) {
    if (!folders.installed())
        return true;
    return QDir().mkpath(folders.programDir) && QDir::setCurrent(folders.programDir);
}

QString helpFileName(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? QStringLiteral("Help.en.txt") : QStringLiteral("Help.txt");
}

namespace {
QString lookUpHelpFile(const QString& programDir, const QString& installedDataDir, const QString& name) {
    const QString own = programDir + name;
    if (installedDataDir.isEmpty() || QFileInfo::exists(own))
        return own;
    return installedDataDir + name;
}
} // namespace

QString helpFilePath(const QString& programDir, const QString& installedDataDir, InterfaceLanguage language) {
    const QString russian = lookUpHelpFile(programDir, installedDataDir, helpFileName(InterfaceLanguage::Russian));
    if (language == InterfaceLanguage::Russian)
        return russian;
    const QString english = lookUpHelpFile(programDir, installedDataDir, helpFileName(language));
    return QFileInfo::exists(english) || !QFileInfo::exists(russian) ? english : russian;
}

QString helpFilePath(const QString& programDir) {
    return helpFilePath(programDir,
                        decideProgramFolders(QCoreApplication::applicationDirPath(), programDir).installedDataDir,
                        interfaceLanguage());
}
