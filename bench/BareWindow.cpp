// The yardstick of the start-up benchmark: a bare window of the program's kind, a tab widget of five pages
// over a background picture, which reports its first frame as the program does.
#include "app/FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(661, 272);
    auto* background = new QLabel(&window);
    background->setGeometry(0, 0, 662, 449);
    background->setPixmap(QPixmap(QStringLiteral(BACKGROUND_PICTURE)));
    auto* pages = new QTabWidget(&window);
    pages->setGeometry(224, 10, 425, 220);
    for (const char* name : {"Данные ", "Периоды", "Имена", "Знаки", "Настройки"})
        pages->addTab(new QWidget, QString::fromUtf8(name));
    reportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
