#pragma once
// Where the program keeps what it writes and where it finds its help file ("Help.txt", in English "Help.en.txt").
//
// Portable: the executable's own folder is the program's folder, as in the folder scripts/run lays out.
// Installed: the executable is in <prefix>/bin beside <prefix>/share/plodvex/; that prefix is read-only for
// users, so the per-user data folder takes the program folder's place and the process works there, and
// the help file comes from <prefix>/share/plodvex unless the user keeps one of their own. Modules lie beside the
// executable, or in <prefix>/lib/plodvex.
// The layout decides, not whether a folder can be written: root can write anywhere.

#include "platform/QtTranslations.h"

#include <QString>
#include <QStringList>

struct ProgramFolders {
    QString programDir;       // ends with '/'
    QString installedDataDir; // <prefix>/share/plodvex/ when installed, else empty
    bool installed() const { return !installedDataDir.isEmpty(); }
};

// `executableDir` is the folder of the running executable, `userDataDir` the per-user data folder.
// Looks at the file system but changes nothing.
ProgramFolders decideProgramFolders(const QString& executableDir, const QString& userDataDir);

// Installed mode creates the per-user folder and works there; portable mode leaves the working folder alone.
// False when the folder cannot be made or entered.
bool enterProgramFolder(const ProgramFolders& folders);

// The help file's name in `language`: "Help.txt" in Russian, "Help.en.txt" in English.
QString helpFileName(InterfaceLanguage language);

// The help file to preview or print in `language`, looked up at each call: the program folder's file of that
// name, else in installed mode the installed one. In English, when neither English file exists, the Russian
// answer, so that a folder without the English file still shows a help. The answer may name a missing file.
QString helpFilePath(const QString& programDir, const QString& installedDataDir, InterfaceLanguage language);
// The same for the running program in its interface's language, whose installed data folder follows from its
// executable's place.
QString helpFilePath(const QString& programDir);

// Where the module `fileName` may be, in the order to try: beside the executable, then where an installed program
// keeps it.
QStringList moduleFilePaths(const QString& executableDir, const QString& fileName);
