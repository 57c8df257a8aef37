#pragma once
// The names the window and the command line both start from.

#include <QString>

// The application title: caption of every box and the program's name in written texts.
inline const QString ApplicationTitle = QStringLiteral("Plodvex v.6");
// The journal of a first run, and of every run that does not restore the last pair.
inline const QString DefaultJournalName = QStringLiteral("Default");
// The alias that stands for "no alias entered yet".
inline const QString AliasPrompt = QStringLiteral("Введите псевдоним!");
