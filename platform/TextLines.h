#pragma once
// Windows-1251 texts split into lines: CR LF, a lone CR or a lone LF ends a line; a zero byte ends the text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

QStringList splitTextLines(const QByteArray& bytes);
// The reverse: each line in Windows-1251, ended by CR LF, the last one too.
QByteArray joinTextLines(const QStringList& lines);

// The resource that carries the text `name` in the interface's language: "HELP_EN" for "HELP" and "SODIAK_EN" for
// "SODIAK" in English, when the program carries it; `name` itself otherwise.
QString languageResourceName(const QString& name);

// The lines of the embedded raw-data resource `name`, in the interface's language where the text has a
// translation (languageResourceName); nothing when the program carries no such resource.
std::optional<QStringList> LoadResourceLines(const QString& name);

// Replaces `lines` by the lines of the file `name` (used unchanged: a bare name is in the working folder)
// and answers true; answers false and leaves `lines` alone when the file does not exist or cannot be read.
bool LoadFileLines(const QString& name, QStringList& lines);

// Resource path of raw data (help, lists, texts, animations) and of the sign icons.
QString rawResourcePath(const QString& name);
QString iconResourcePath(int number);
