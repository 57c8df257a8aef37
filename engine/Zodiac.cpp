/*
 * Maps a date to a zodiac sign number, turns that number into a name, and counts the full years
 * between two dates. signOfDate makes the number, and both name functions use it less one as an
 * index into the same table.
 */
#include "engine/Zodiac.h"

#include <QCoreApplication>
#include <array>

namespace {
// Last day of month m that still belongs to sign m; later days belong to the next sign.
constexpr std::array<int, 12> lastDayOfSign = {20, 20, 20, 20, 20, 21, 22, 23, 23, 23, 22, 21};

constexpr std::array<const char*, 12> names = {
    QT_TRANSLATE_NOOP("Zodiac", "Козерог"),  QT_TRANSLATE_NOOP("Zodiac", "Водолей"),
    QT_TRANSLATE_NOOP("Zodiac", "Рыбы"),     QT_TRANSLATE_NOOP("Zodiac", "Овен"),
    QT_TRANSLATE_NOOP("Zodiac", "Телец"),    QT_TRANSLATE_NOOP("Zodiac", "Близнецы"),
    QT_TRANSLATE_NOOP("Zodiac", "Рак"),      QT_TRANSLATE_NOOP("Zodiac", "Лев"),
    QT_TRANSLATE_NOOP("Zodiac", "Дева"),     QT_TRANSLATE_NOOP("Zodiac", "Весы"),
    QT_TRANSLATE_NOOP("Zodiac", "Скорпион"), QT_TRANSLATE_NOOP("Zodiac", "Стрелец")};
} // namespace

ZodiacSign signOfDate(DateValue date) {
    if (!isCalendarDate(date))
        return 0;
    const DecodedDate d = decodeDate(date);
    const int month = d.month;
    // The limit belongs to the sign that ends in this month: 20 January gives 1, 21 January gives
    // 2.
    if (d.day <= lastDayOfSign[month - 1])
        return month;
    // After 21 December the numbering wraps, so 22 December gives 1, not 13.
    return month == 12 ? 1 : month + 1;
}

QString signName(ZodiacSign sign) {
    if (sign < 1 || sign > 12)
        return {};
    return QCoreApplication::translate("Zodiac", names[sign - 1]);
}

const char* signNameSource(ZodiacSign sign) {
    return sign < 1 || sign > 12 ? "" : names[sign - 1];
}

qint32 FullYears(DateValue birth, DateValue at) {
    return FullYears(decodeDate(birth), decodeDate(at));
}

qint32 FullYears(const DecodedDate& b, const DecodedDate& a) {
    // Both years are made signed before the subtraction, so a birth after `a` gives a negative
    // difference.
    const qint32 years = static_cast<qint32>(a.year) - static_cast<qint32>(b.year);
    if (a.month > b.month || (a.month == b.month && a.day >= b.day))
        return years;
    // The birthday is still to come in that year: born 15.06.1980, on 14.06.2000 the result is 19.
    return years - 1;
}
