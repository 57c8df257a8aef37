#include "app/FirstFrame.h"
#include "app/Pictures.h"
#include "app/QtModalBoxes.h"
#include "app/UNasc.h"
#include "journal/CommandLine.h"
#include "journal/JournalFile.h"
#include "platform/ProgramFolders.h"
#include "platform/QtTranslations.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/StartupMemory.h"
#include "platform/XdgMail.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <memory>

struct MainText {
    Q_DECLARE_TR_FUNCTIONS(Main)
};

namespace {
// QApplication needs a display; printing the help or making a check must work without one.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv) {
    if (opensWindow(argc, argv)) {
        // About what the window makes before its first frame.
        reserveStartupMemory(4 << 20);
        return std::make_unique<QApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int print(FILE* stream, const QString& text, int exitCode) {
    QTextStream(stream) << text;
    return exitCode;
}

// Where this copy keeps its files, so that a user can find the journals; the help file as preview and print
// find it.
QString folderNotes(const ProgramFolders& folders) {
    return MainText::tr("\nПапка программы: %1\nФайл справки: %2\n")
        .arg(folders.programDir, helpFilePath(folders.programDir));
}

int runWindow(const Desktop& desktop, const QString& journal) {
    QApplication::setWindowIcon(pictureIcon(QStringLiteral(":/pictures/plodvex.png"), {}, 1));
    installAccessibleRoles();
    // Also the lists that open in windows of their own (list boxes, menus).
    QPalette palette = QApplication::palette();
    giveSelectionContrast(palette);
    QApplication::setPalette(palette);
    TfmNasc fmNasc(desktop);
    fmNasc.setStartJournal(journal);
    reportFirstFrame(&fmNasc);
    fmNasc.show();
    QApplication::exec();
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    // Set before the application object exists, so that it and the per-user folder take them up.
    QCoreApplication::setOrganizationName(QStringLiteral("Temarko"));
    QCoreApplication::setApplicationName(ApplicationTitle);
    const std::unique_ptr<QCoreApplication> application = createApplication(argc, argv);
    // The language first, so that the help and any refusal are read again in it.
    const std::optional<InterfaceLanguage> forced = parseCommandLine(QCoreApplication::arguments()).language;
    installInterfaceLanguage(*application, chooseLanguage(QLocale::system().uiLanguages(), forced));

    const ProgramFolders folders = decideProgramFolders(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        return print(stdout, commandLine.text + folderNotes(folders), 0);
    case CommandLine::Action::ShowVersion:
        return print(stdout, commandLine.text, 0);
    case CommandLine::Action::Refuse:
        return print(stderr, commandLine.text, 2);
    case CommandLine::Action::OpenWindow:
    case CommandLine::Action::Check:
        break;
    }

    QtModalBoxes boxes;
    if (!enterProgramFolder(folders)) {
        const QString message = MainText::tr("Не удалось создать папку данных \"%1\".").arg(folders.programDir);
        if (commandLine.action == CommandLine::Action::Check)
            return print(stderr, message + QLatin1Char('\n'), 1);
        boxes.error(nullptr, message);
        return 1;
    }

    if (commandLine.action == CommandLine::Action::Check) {
        try {
            return print(stdout, checkToJournal(commandLine) + QLatin1Char('\n'), 0);
        } catch (const JournalError& error) {
            return print(stderr, error.message() + QLatin1Char('\n'), 1);
        }
    }

    FileRegistryBackend registry;
    registry.removeStaleTemporaryFiles();
    XdgShell shell;
    SystemClock clock;
    XdgMailClient mail;
    return runWindow({&registry, &shell, &boxes, &clock, folders.programDir, &mail}, commandLine.journal);
}
