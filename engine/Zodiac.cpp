/*
 * Maps a date to its zodiac sign through a table of month limits, and counts full years by
 * comparing month and day.
 */
#include "engine/Zodiac.h"

#include <array>

namespace {
// Last day of month m that still belongs to sign m; later days belong to the next sign.
constexpr std::array<int, 12> lastDayOfSign = {20, 20, 20, 20, 20, 21, 22, 23, 23, 23, 22, 21};

const std::array<QString, 12>& names() {
    static const std::array<QString, 12> table = {
        QStringLiteral("Козерог"), QStringLiteral("Водолей"),  QStringLiteral("Рыбы"),     QStringLiteral("Овен"),
        QStringLiteral("Телец"),   QStringLiteral("Близнецы"), QStringLiteral("Рак"),      QStringLiteral("Лев"),
        QStringLiteral("Дева"),    QStringLiteral("Весы"),     QStringLiteral("Скорпион"), QStringLiteral("Стрелец")};
    return table;
}
} // namespace

ZodiacSign signOfDate(DateValue date) {
    if (!isCalendarDate(date))
        return 0;
    const DecodedDate d = decodeDate(date);
    const int month = d.month;
    // 20 January gives 1 and 21 January gives 2; 22 December is past the table's 21 and wraps
    // round to 1.
    if (d.day <= lastDayOfSign[month - 1])
        return month;
    return month == 12 ? 1 : month + 1;
}

QString signName(ZodiacSign sign) {
    if (sign < 1 || sign > 12)
        return {};
    return names()[sign - 1];
}

qint32 FullYears(DateValue birth, DateValue at) {
    return FullYears(decodeDate(birth), decodeDate(at));
}

qint32 FullYears(const DecodedDate& b, const DecodedDate& a) {
    const qint32 years = static_cast<qint32>(a.year) - static_cast<qint32>(b.year);
    // Born 10.05.1980, a person has 20 - 1 = 19 full years on 09.05.2000 and 20 a day later. A
    // birthday on 29 February completes its year on 1 March when the year has no such day.
    if (a.month > b.month || (a.month == b.month && a.day >= b.day))
        return years;
    return years - 1;
}
