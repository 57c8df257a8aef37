/*
 * Hangs a named translator on the application as its child; a later call finds that name and
 * returns true without loading again.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
const QString TranslatorName = QStringLiteral("plodvex-qtbase-ru");
} // namespace

bool installRussianQtTranslations(QCoreApplication& application) {
    if (application.findChild<QTranslator*>(TranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(&application);
    translator->setObjectName(TranslatorName);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left as a child, it would be found by name next time and reported as installed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
