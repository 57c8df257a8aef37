/*
 * Looks up a sign's text and picture name by its number and holds the fixed compatibility table.
 */
#include "content/SignTexts.h"

QString signText(const QStringList& lines, ZodiacSign sign) {
    const QString key = QString::number(sign);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The whole key must match, so sign 1 does not pick up a line starting "12="; with "3=a=b"
        // sign 3 gets "a=b".
        if (equals >= 0 && QStringView(line).left(equals) == key)
            return line.mid(equals + 1);
    }
    return QString();
}

QString signPictureName(ZodiacSign sign) {
    return QStringLiteral("BIT%1").arg(sign);
}

// A row's index is the sign's number minus one, so reordering rows would pair texts with the wrong
// icons.
const std::array<CompatibilityRow, 12> compatibilityTable = {{
    {u"Козерог", u"Дева, Телец", u"Весы, Овен"},
    {u"Водолей", u"Близнецы, Весы", u"Скорпион, Телец"},
    {u"Рыбы", u"Рак, скорпион", u"Стрелец, Близнецы"},
    {u"Овен", u"Лев, стрелец", u"Рак, Козерог"},
    {u"Телец", u"Дева, Козерог", u"Лев, Водолей"},
    {u"Близнецы", u"Водолей, Весы", u"Рыбы, Дева"},
    {u"Рак", u"Рыбы, Скорпион", u"Весы, Овен"},
    {u"Лев", u"Овен, Стрелец", u"Телец, Скорпион"},
    {u"Дева", u"Телец, Козерог", u"Близнецы, Стрелец"},
    {u"Весы", u"Водолей, Близнецы", u"Козерог, Рак"},
    {u"Скорпион", u"Рак, Рыбы", u"Лев, Водолей"},
    {u"Стрелец", u"Овен, Лев", u"Рыбы, Дева"},
}};
