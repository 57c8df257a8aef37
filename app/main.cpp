#include "app/FirstFrame.h"
#include "app/UNasc.h"
#include "platform/QtModalBoxes.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/plodvex.png")));

    FileRegistryBackend registry;
    XdgShell shell;
    QtModalBoxes boxes;
    SystemClock clock;
    Desktop desktop{&registry, &shell, &boxes, &clock, QDir(QApplication::applicationDirPath()).absolutePath() + '/'};

    TfmNasc fmNasc(desktop);
    reportFirstFrame(&fmNasc);
    fmNasc.show();
    QApplication::exec();
    return 0;
}
