#pragma once
// The signs tab without widgets: the sign texts kept as "key=text" lines, the names of the sign pictures and the
// compatibility table.

#include "engine/Zodiac.h"

#include <QString>
#include <QStringList>
#include <array>

// Everything after the first "=" of the first line whose key (the part before that "=") is the sign's number in
// decimal; the empty text when no line has that key. Lines without "=" have no key.
QString signText(const QStringList& lines, ZodiacSign sign);

// The picture resource of a sign: "BIT1" .. "BIT12", in English "BIT1_EN" .. "BIT12_EN".
QString signPictureName(ZodiacSign sign);

struct CompatibilityRow {
    const char16_t* sign;
    const char16_t* friends;
    const char16_t* foes;
};

// One row per sign, Козерог first, in the interface's language; the texts are shown as they stand. A row's
// texts stay valid until a row is asked for in another language.
class CompatibilityTable {
public:
    static constexpr std::size_t size() { return 12; }
    const CompatibilityRow& operator[](std::size_t row) const;
};
extern const CompatibilityTable compatibilityTable;
