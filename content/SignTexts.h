#pragma once
// The signs tab without widgets: the sign texts kept as "key=text" lines, the names of the sign pictures and the
// compatibility table.

#include "engine/Zodiac.h"

#include <QString>
#include <QStringList>

// Everything after the first "=" of the first line whose key (the part before that "=") is the sign's number in
// decimal; the empty text when no line has that key. Lines without "=" have no key.
QString signText(const QStringList& lines, ZodiacSign sign);

// The picture resource of a sign: "BIT1" .. "BIT12", in English "BIT1_EN" .. "BIT12_EN".
QString signPictureName(ZodiacSign sign);

struct CompatibilityRow {
    QString sign;
    QString friends;
    QString foes;
};

// One row per sign, Козерог first, in the interface's language; the texts are shown as they stand. Empty past the
// last row.
inline constexpr std::size_t CompatibilityRows = 12;
CompatibilityRow compatibilityRow(std::size_t row);
