/*
 * Looks up what is shown for one sign: its text from "key=text" lines, its picture resource name
 * and its row of friends and foes. The sign's number ties them together: it is the key of a line,
 * the number in the picture name and, less one, the index of the table row. Picture names and
 * table rows follow the interface language at the time of the call, while texts come from whatever
 * lines the caller passes.
 */
#include "content/SignTexts.h"

#include "platform/QtTranslations.h"

#include <QCoreApplication>

QString signText(const QStringList& lines, ZodiacSign sign) {
    const QString key = QString::number(sign);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The whole key is compared, so sign 1 matches neither "10=..." nor "01=...". The position
        // is tested first because left() needs a length that is not negative.
        if (equals >= 0 && QStringView(line).left(equals) == key)
            return line.mid(equals + 1);
    }
    return QString();
}

QString signPictureName(ZodiacSign sign) {
    // The card carries the sign's name, so each language has its own.
    const QString name = QStringLiteral("BIT%1").arg(sign);
    return interfaceLanguage() == InterfaceLanguage::English ? name + QStringLiteral("_EN") : name;
}

namespace {
// Friends and foes of each sign, Козерог first; the lists keep their own wording ("Рак, скорпион").
const char* const compatibilitySources[CompatibilityRows][2] = {
    {QT_TRANSLATE_NOOP("Compatibility", "Дева, Телец"), QT_TRANSLATE_NOOP("Compatibility", "Весы, Овен")},
    {QT_TRANSLATE_NOOP("Compatibility", "Близнецы, Весы"), QT_TRANSLATE_NOOP("Compatibility", "Скорпион, Телец")},
    {QT_TRANSLATE_NOOP("Compatibility", "Рак, скорпион"), QT_TRANSLATE_NOOP("Compatibility", "Стрелец, Близнецы")},
    {QT_TRANSLATE_NOOP("Compatibility", "Лев, стрелец"), QT_TRANSLATE_NOOP("Compatibility", "Рак, Козерог")},
    {QT_TRANSLATE_NOOP("Compatibility", "Дева, Козерог"), QT_TRANSLATE_NOOP("Compatibility", "Лев, Водолей")},
    {QT_TRANSLATE_NOOP("Compatibility", "Водолей, Весы"), QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Дева")},
    {QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Скорпион"), QT_TRANSLATE_NOOP("Compatibility", "Весы, Овен")},
    {QT_TRANSLATE_NOOP("Compatibility", "Овен, Стрелец"), QT_TRANSLATE_NOOP("Compatibility", "Телец, Скорпион")},
    {QT_TRANSLATE_NOOP("Compatibility", "Телец, Козерог"), QT_TRANSLATE_NOOP("Compatibility", "Близнецы, Стрелец")},
    {QT_TRANSLATE_NOOP("Compatibility", "Водолей, Близнецы"), QT_TRANSLATE_NOOP("Compatibility", "Козерог, Рак")},
    {QT_TRANSLATE_NOOP("Compatibility", "Рак, Рыбы"), QT_TRANSLATE_NOOP("Compatibility", "Лев, Водолей")},
    {QT_TRANSLATE_NOOP("Compatibility", "Овен, Лев"), QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Дева")},
};
} // namespace

CompatibilityRow compatibilityRow(std::size_t row) {
    if (row >= CompatibilityRows)
        return {};
    // Row 0 is sign 1 and row 11 is sign 12. The table holds only marked source strings, so their
    // translation is looked up here, at each call.
    return {signName(static_cast<ZodiacSign>(row + 1)),
            QCoreApplication::translate("Compatibility", compatibilitySources[row][0]),
            QCoreApplication::translate("Compatibility", compatibilitySources[row][1])};
}
