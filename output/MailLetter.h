#pragma once
// The letter that carries the forecasts: its text, the names in its greeting and closing line, and the
// "mailto:" address that carries it when no mail program takes it directly.

#include "output/ExportTable.h"
#include "platform/MailtoAddress.h"

#include <QString>

inline const QString MailSubject = QStringLiteral("Plodvex");

// The name part of an address: the text between its first ":" and its first "@" (from the start when there is
// no ":"); empty when there is no "@" or the ":" comes after it.
QString NameFromMail(const QString& Address);

// The letter's text, lines separated by a single CR and no line end after the last. With a table the letter
// lists its rows (number, alias, DataX, result); without one two empty lines stand in their place.
QString letterText(const QString& FromAddr, const QString& ToAddr, const ExportTable* table);

// The letter without the table, with a line that tells the reader why, between the two empty lines.
QString letterWithNotice(const QString& FromAddr, const QString& ToAddr, const QString& notice);
// When the table is too long for the letter's text and goes as the attached file `fileName` instead.
QString tableAttachedNotice(const QString& fileName);

// Whether the letter's "mailto:" address stays within MailtoLimit.
bool fitsMailto(const QString& ToAddr, const QString& Subject, const QString& Body);

// The text as desktop programs take it: lines ended by LF.
QString withDesktopLineEnds(const QString& text);
