#pragma once
// The program's command line. Without options it opens the window; "--journal NAME" starts it on that journal;
// "--lang ru|en" chooses the interface's language for this start; "--check" makes one forecast without the window,
// exactly as "Проверить" does, and writes it to the journal.
// --help and --version only print. Qt's own options (-platform, -style, ...) are taken by QApplication first.

#include "engine/DateValue.h"
#include "platform/QtTranslations.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { OpenWindow, Check, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    QString journal; // empty: the stored one (window), "Default" (--check)
    QString alias;
    DateValue fatherBirth = 0;
    DateValue motherBirth = 0;
    DateValue dataX = 0;
    std::optional<InterfaceLanguage> language; // --lang; nothing: the desktop's language list decides
    QString text;                              // the help, the version or why the command line is refused
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);

// Whether the arguments open the window, decided before any application object exists: a command that only
// prints, checks or is refused must work without a display.
bool opensWindow(int argc, char** argv);

// The forecast of --check: the result line of "Проверить" with the default age limits, appended to the
// journal as a record of the pair. Returns the line; a failing journal write throws JournalError.
QString checkToJournal(const CommandLine& commandLine);
