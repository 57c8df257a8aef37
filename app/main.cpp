#include "app/UNasc.h"
#include "platform/QtInternetProbe.h"
#include "platform/QtModalBoxes.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/XdgMail.h"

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
    XdgMailClient mail;
    QtInternetProbe probe;
    const QString programDir = QDir(QApplication::applicationDirPath()).absolutePath() + '/';
    Desktop desktop{&registry, &shell, &boxes, &clock, programDir, &mail, &probe};

    TfmNasc fmNasc(desktop);
    fmNasc.show();
    QApplication::exec();
    return 0;
}
