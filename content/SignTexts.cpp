#include "content/SignTexts.h"

#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <optional>

QString signText(const QStringList& lines, ZodiacSign sign) {
    const QString key = QString::number(sign);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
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
// The sign names are those of the forecast; the lists keep their own wording ("Рак, скорпион").
const char* const compatibilitySources[12][3] = {
    {QT_TRANSLATE_NOOP("Zodiac", "Козерог"), QT_TRANSLATE_NOOP("Compatibility", "Дева, Телец"),
     QT_TRANSLATE_NOOP("Compatibility", "Весы, Овен")},
    {QT_TRANSLATE_NOOP("Zodiac", "Водолей"), QT_TRANSLATE_NOOP("Compatibility", "Близнецы, Весы"),
     QT_TRANSLATE_NOOP("Compatibility", "Скорпион, Телец")},
    {QT_TRANSLATE_NOOP("Zodiac", "Рыбы"), QT_TRANSLATE_NOOP("Compatibility", "Рак, скорпион"),
     QT_TRANSLATE_NOOP("Compatibility", "Стрелец, Близнецы")},
    {QT_TRANSLATE_NOOP("Zodiac", "Овен"), QT_TRANSLATE_NOOP("Compatibility", "Лев, стрелец"),
     QT_TRANSLATE_NOOP("Compatibility", "Рак, Козерог")},
    {QT_TRANSLATE_NOOP("Zodiac", "Телец"), QT_TRANSLATE_NOOP("Compatibility", "Дева, Козерог"),
     QT_TRANSLATE_NOOP("Compatibility", "Лев, Водолей")},
    {QT_TRANSLATE_NOOP("Zodiac", "Близнецы"), QT_TRANSLATE_NOOP("Compatibility", "Водолей, Весы"),
     QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Дева")},
    {QT_TRANSLATE_NOOP("Zodiac", "Рак"), QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Скорпион"),
     QT_TRANSLATE_NOOP("Compatibility", "Весы, Овен")},
    {QT_TRANSLATE_NOOP("Zodiac", "Лев"), QT_TRANSLATE_NOOP("Compatibility", "Овен, Стрелец"),
     QT_TRANSLATE_NOOP("Compatibility", "Телец, Скорпион")},
    {QT_TRANSLATE_NOOP("Zodiac", "Дева"), QT_TRANSLATE_NOOP("Compatibility", "Телец, Козерог"),
     QT_TRANSLATE_NOOP("Compatibility", "Близнецы, Стрелец")},
    {QT_TRANSLATE_NOOP("Zodiac", "Весы"), QT_TRANSLATE_NOOP("Compatibility", "Водолей, Близнецы"),
     QT_TRANSLATE_NOOP("Compatibility", "Козерог, Рак")},
    {QT_TRANSLATE_NOOP("Zodiac", "Скорпион"), QT_TRANSLATE_NOOP("Compatibility", "Рак, Рыбы"),
     QT_TRANSLATE_NOOP("Compatibility", "Лев, Водолей")},
    {QT_TRANSLATE_NOOP("Zodiac", "Стрелец"), QT_TRANSLATE_NOOP("Compatibility", "Овен, Лев"),
     QT_TRANSLATE_NOOP("Compatibility", "Рыбы, Дева")},
};
} // namespace

const CompatibilityTable compatibilityTable;

const CompatibilityRow& CompatibilityTable::operator[](std::size_t row) const {
    struct Translated {
        std::optional<InterfaceLanguage> language;
        std::array<QString, 36> texts;
        std::array<CompatibilityRow, 12> rows{};
    };
    static Translated table;
    if (table.language != interfaceLanguage()) {
        const char* const contexts[3] = {"Zodiac", "Compatibility", "Compatibility"};
        for (std::size_t sign = 0; sign < 12; ++sign) {
            const char16_t* cells[3];
            for (std::size_t column = 0; column < 3; ++column) {
                QString& text = table.texts[sign * 3 + column];
                text = QCoreApplication::translate(contexts[column], compatibilitySources[sign][column]);
                cells[column] = reinterpret_cast<const char16_t*>(text.utf16());
            }
            table.rows[sign] = {cells[0], cells[1], cells[2]};
        }
        table.language = interfaceLanguage();
    }
    return table.rows[row];
}
