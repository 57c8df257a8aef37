#pragma once
// The interface's language: Russian or English, chosen once at start from the desktop's language list or the
// command line. The program's texts have their Russian wording as source, so Russian needs no translation file;
// English comes from the translation built into the resources. Qt's own texts (file dialogs, standard buttons)
// follow the same language.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class QCoreApplication;

enum class InterfaceLanguage { Russian, English };

// "ru" or "en", as --lang takes them (any case); nothing for anything else.
std::optional<InterfaceLanguage> languageNamed(const QString& name);

// `forced` when given; otherwise the first entry of `uiLanguages` (QLocale::uiLanguages(), "ru-RU", "en_GB", ...)
// that is Russian or English decides, and English when none is.
InterfaceLanguage chooseLanguage(const QStringList& uiLanguages, std::optional<InterfaceLanguage> forced);

// The language of this process: Russian until installInterfaceLanguage chose another.
InterfaceLanguage interfaceLanguage();

// The locale whose month and weekday names the interface's sentences use.
QLocale interfaceLocale();

// Makes `language` the interface's language: installs the program's translation (English) and Qt's own
// translations of that language into `application`, taking out those of a language chosen before. False when a
// translation file is missing, which leaves those texts in their source language.
bool installInterfaceLanguage(QCoreApplication& application, InterfaceLanguage language);

// Qt's own texts in the interface's language, once however often it is called (a window made without the
// program's start, in a test, calls it before its first dialog). False when Qt's translation file is missing
// (Debian package qt6-translations-l10n), which leaves Qt's texts in English.
bool installQtTranslations(QCoreApplication& application);
