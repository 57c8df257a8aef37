#include "platform/QtTranslations.h"

#include "engine/Forecast.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>

namespace {
const QString EnglishTranslation = QStringLiteral(":/i18n/plodvex_en.qm");
const QString QtTranslatorName = QStringLiteral("plodvex-qtbase");
const QString ProgramTranslatorName = QStringLiteral("plodvex-program");

InterfaceLanguage chosenLanguage = InterfaceLanguage::Russian;

void removeTranslator(QCoreApplication& application, const QString& name) {
    if (auto* translator = application.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool installProgramTranslation(QCoreApplication& application) {
    removeTranslator(application, ProgramTranslatorName);
    if (chosenLanguage == InterfaceLanguage::Russian)
        return true;
    auto* translator = new QTranslator(&application);
    translator->setObjectName(ProgramTranslatorName);
    if (!translator->load(EnglishTranslation)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
// The English of a result line's text whatever the interface speaks, for reading journals made in English.
QString englishLineText(const char* context, const char* source, int count) {
    // Never installed, so that it translates nothing of the interface; it lives as long as the process.
    static QTranslator* const english = [] {
        auto* translator = new QTranslator;
        if (translator->load(EnglishTranslation))
            return translator;
        delete translator;
        return static_cast<QTranslator*>(nullptr);
    }();
    QString text = english ? english->translate(context, source, nullptr, count) : QString();
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    return count < 0 ? text : text.replace(QStringLiteral("%n"), QString::number(count));
}
} // namespace

std::optional<InterfaceLanguage> languageNamed(const QString& name) {
    if (name.compare(QLatin1String("ru"), Qt::CaseInsensitive) == 0)
        return InterfaceLanguage::Russian;
    if (name.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return InterfaceLanguage::English;
    return std::nullopt;
}

InterfaceLanguage chooseLanguage(const QStringList& uiLanguages, std::optional<InterfaceLanguage> forced) {
    if (forced)
        return *forced;
    for (const QString& entry : uiLanguages) {
        const auto separator = std::find_if(entry.cbegin(), entry.cend(),
                                            [](QChar c) { return c == u'-' || c == u'_' || c == u'.' || c == u'@'; });
        if (const std::optional<InterfaceLanguage> language = languageNamed(entry.left(separator - entry.cbegin())))
            return *language;
    }
    return InterfaceLanguage::English;
}

InterfaceLanguage interfaceLanguage() {
    return chosenLanguage;
}

QLocale interfaceLocale() {
    return chosenLanguage == InterfaceLanguage::Russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                                        : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

bool installInterfaceLanguage(QCoreApplication& application, InterfaceLanguage language) {
    chosenLanguage = language;
    setOtherLineLanguage(&englishLineText);
    removeTranslator(application, QtTranslatorName);
    const bool program = installProgramTranslation(application);
    return installQtTranslations(application) && program;
}

bool installQtTranslations(QCoreApplication& application) {
    if (application.findChild<QTranslator*>(QtTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    // Qt's texts are English without a translation.
    if (chosenLanguage == InterfaceLanguage::English)
        return true;
    auto* translator = new QTranslator(&application);
    translator->setObjectName(QtTranslatorName);
    if (!translator->load(interfaceLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
