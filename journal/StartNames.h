#pragma once
// The names the window and the command line both start from.

#include <QCoreApplication>
#include <QString>

// The application title: caption of every box and the program's name in written texts.
inline const QString ApplicationTitle = QStringLiteral("Plodvex v.6");
// The journal of a first run, and of every run that does not restore the last pair.
inline const QString DefaultJournalName = QStringLiteral("Default");
// The alias that stands for "no alias entered yet", as the settings store keeps it whatever the language.
inline const char AliasPromptSource[] = QT_TRANSLATE_NOOP("StartNames", "Введите псевдоним!");
inline const QString AliasPrompt = QString::fromUtf8(AliasPromptSource);
// The prompt as the alias field shows it, in the interface's language.
inline QString aliasPromptText() {
    return QCoreApplication::translate("StartNames", AliasPromptSource);
}
// An alias that is the prompt of either language, so that one stored or typed under the other language counts too.
inline bool isAliasPrompt(const QString& alias) {
    return alias == AliasPrompt || alias == aliasPromptText();
}
