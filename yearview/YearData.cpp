/*
 * Works out a whole year of verdicts in the constructor and answers later questions from the
 * stored results. Days are addressed by a zero-based index from 1 January; monthStarts_ turns
 * month and day into that index, and firstDay_ turns the index into a date. The verdicts just
 * outside the year are kept too, so that run ends can be judged at its borders. The text methods
 * build on accessibleName, so its wording carries through to the spoken name and the sentence.
 */
#include "yearview/YearData.h"

#include "engine/Zodiac.h"

#include "platform/QtTranslations.h"
#include <QDate>

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

struct YearDataText {
    Q_DECLARE_TR_FUNCTIONS(YearData)
};

namespace {
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

Verdict verdictOf(const DayRule& rule, bool parentsEntered, std::optional<DateValue> day) {
    if (!parentsEntered || !day)
        return Verdict::Refused;
    return rule.verdict(*day).verdict;
}
} // namespace

// The year is clamped first, so that 1 January can be encoded and dereferenced, and daysInMonth
// already reads the clamped year.
YearData::YearData(int year, const YearInputs& inputs, FertileDays fertile)
    : year_(std::clamp(year, FirstYear, LastYear)), inputs_(inputs), fertile_(std::move(fertile)) {
    firstDay_ = *encodeDate(year_, 1, 1);
    // Running sums from a zero at the front: in a common year entry 1 is 31, entry 2 is 59 and
    // entry 12 is 365, the length of the year.
    for (int month = 1; month <= 12; ++month)
        monthStarts_[static_cast<size_t>(month)] = monthStarts_[static_cast<size_t>(month - 1)] + daysInMonth(month);

    const DayRule rule(inputs.fatherBirth, inputs.motherBirth, inputs.limits);
    const int length = monthStarts_[12];
    days_.resize(static_cast<size_t>(length));
    for (int index = 0; index < length; ++index) {
        DayVerdict& day = days_[static_cast<size_t>(index)];
        day = rule.verdict(firstDay_ + index);
        // Only the verdict is overwritten; the other fields stay as the rule gave them. This must
        // come before the counting below.
        if (!parentsEntered())
            day.verdict = Verdict::Refused;
        const bool fertileDay = isFertile(index);
        switch (day.verdict) {
        case Verdict::Boy:
            ++counts_.boy;
            counts_.fertileBoy += fertileDay ? 1 : 0;
            break;
        case Verdict::Girl:
            ++counts_.girl;
            counts_.fertileGirl += fertileDay ? 1 : 0;
            break;
        case Verdict::Refused:
            ++counts_.refused;
            break;
        }
    }
    const auto outside = [&](DateValue day) {
        return isCalendarDate(day) ? std::optional<DateValue>(day) : std::nullopt;
    };
    // A neighbour outside the calendar counts as refused, so a refused run at that border has no
    // edge there.
    before_ = verdictOf(rule, parentsEntered(), outside(firstDay_ - 1));
    after_ = verdictOf(rule, parentsEntered(), outside(firstDay_ + length));
}

int YearData::daysInMonth(int month) const {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Encoding 29 February succeeds only in a leap year, which spares a leap rule here.
    if (month == 2 && encodeDate(year_, 2, 29))
        return 29;
    return lengths[month - 1];
}

std::optional<int> YearData::indexOf(DateValue day) const {
    // The difference is taken in 64 bits and checked against the year's length before it is
    // narrowed to int.
    const qint64 index = dayNumber(day) - static_cast<qint64>(firstDay_);
    if (!isCalendarDate(day) || index < 0 || index >= dayCount())
        return std::nullopt;
    return static_cast<int>(index);
}

std::optional<DateValue> YearData::dayOf(int month, int dayOfMonth) const {
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > daysInMonth(month))
        return std::nullopt;
    // 1 March of a common year is 59 + 1 - 1, thus 59 days after 1 January.
    return firstDay_ + monthStarts_[static_cast<size_t>(month - 1)] + dayOfMonth - 1;
}

bool YearData::runStartsAt(int index) const {
    const Verdict previous = index == 0 ? before_ : verdict(index - 1).verdict;
    return previous != verdict(index).verdict;
}

bool YearData::runEndsAt(int index) const {
    const Verdict next = index + 1 == dayCount() ? after_ : verdict(index + 1).verdict;
    return next != verdict(index).verdict;
}

bool YearData::isWished(Verdict verdict) const {
    return verdict == (inputs_.wishBoy ? Verdict::Boy : Verdict::Girl);
}

QString YearData::accessibleName(int index) const {
    const QString date = dateText(dayAt(index));
    const QString verdictText = verdictWord(verdict(index).verdict);
    return isFertile(index) ? YearDataText::tr("%1: %2, фертильный день").arg(date, verdictText)
                            : YearDataText::tr("%1: %2").arg(date, verdictText);
}

// Cuts the numeric date off the name by its length, so accessibleName and its translations must
// keep the date first.
QString YearData::spokenName(int index) const {
    const DecodedDate d = decodeDate(dayAt(index));
    const QString words =
        interfaceLocale().toString(QDate(d.year, d.month, d.day), QStringLiteral("dddd, d MMMM yyyy"));
    // Whatever the name says after its date follows the words.
    return words + accessibleName(index).mid(dateText(dayAt(index)).size());
}

QString YearData::sentence(int index) const {
    const DayVerdict& day = verdict(index);
    QString text = accessibleName(index);
    if (const std::optional<int> cycleDay = fertile_.cycleDay(dayAt(index)))
        text = YearDataText::tr("%1, день цикла %2").arg(text).arg(*cycleDay);
    // This must precede the refusal test: without both dates the constructor forces the refusal,
    // and the rule's own reason would mislead.
    if (!parentsEntered())
        return YearDataText::tr("%1, даты рождения родителей не введены").arg(text);
    if (day.verdict == Verdict::Refused)
        return YearDataText::tr("%1, %2").arg(text, refusalLine(day.refusal, inputs_.limits));
    const DateValue birth = dayAt(index) + PregnancyDays;
    if (isCalendarDate(birth))
        text = YearDataText::tr("%1, п.д.р. %2, %3").arg(text, dateText(birth), signName(signOfDate(birth)));
    if (day.equalWeights)
        text = YearDataText::tr("%1, равные веса").arg(text);
    return text;
}

DateValue sameDayInYear(DateValue day, int year) {
    const DecodedDate d = decodeDate(day);
    const int target = std::clamp(year, FirstYear, LastYear);
    if (const std::optional<DateValue> same = encodeDate(target, d.month, d.day))
        return *same;
    // Only 29 February can fail to encode in another year, so one day less is enough: 29.02.2008
    // moved to 2007 gives 28.02.2007.
    return *encodeDate(target, d.month, d.day - 1);
}
