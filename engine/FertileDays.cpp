/*
 * Projects up to 24 cycles forward from the last period, each with its fertile window, and finds
 * in those windows the days that favour a wished sex. FertileDays::project() checks the input
 * first and gives either a refusal text or the projection, which cycleDay() and isFertile() then
 * query by day arithmetic. conceptionWindows() runs the days of the projected windows through a
 * DayRule and groups the matching ones into runs, which conceptionWindowText() puts into words.
 */
#include "engine/FertileDays.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

// Gives the free functions here a tr() whose translation context is "FertileDays".
struct FertileDaysText {
    Q_DECLARE_TR_FUNCTIONS(FertileDays)
};

namespace {

constexpr int OvulationBeforePeriod = 14;
constexpr int DaysBeforeOvulation = 5;
constexpr int CalendarRuleFirst = 18; // shortest - 18
constexpr int CalendarRuleLast = 11;  // longest - 11

// Both bounds are allowed. The lower one keeps windows inside their cycle: at 21 days either rule
// starts the window on day 3.
bool isCycleLength(int days) {
    return days >= ShortestCycle && days <= LongestCycle;
}

// Answers the first failed check, or an empty text for accepted input, which is what refused()
// tests. The later checks rely on the earlier ones having passed.
QString refusalOf(const CycleInput& input, DateValue today) {
    if (input.lastPeriod == 0 || !isCalendarDate(input.lastPeriod))
        return FertileDaysText::tr("Введите первый день последних месячных.");
    // Whole days are compared, so a period that began today passes whatever time either value
    // carries.
    if (dayNumber(input.lastPeriod) > dayNumber(today))
        return FertileDaysText::tr("Первый день последних месячных (%1) позже сегодняшнего дня (%2). Проверьте дату.")
            .arg(dateText(input.lastPeriod), dateText(today));
    if (!isCycleLength(input.length))
        return FertileDaysText::tr("Длина цикла должна быть от %1 до %2 дней.").arg(ShortestCycle).arg(LongestCycle);
    if ((input.shortest == 0) != (input.longest == 0))
        return FertileDaysText::tr("Для нерегулярного цикла введите и самый короткий, и самый длинный цикл.");
    if (input.shortest == 0)
        return {};
    if (!isCycleLength(input.shortest) || !isCycleLength(input.longest))
        return FertileDaysText::tr("Самый короткий и самый длинный цикл должны быть от %1 до %2 дней.")
            .arg(ShortestCycle)
            .arg(LongestCycle);
    if (input.shortest > input.length || input.length > input.longest)
        return FertileDaysText::tr("Длина цикла должна лежать между самым коротким и самым длинным циклом.");
    return {};
}
} // namespace

FertileDays FertileDays::project(const CycleInput& input, DateValue today) {
    FertileDays result;
    result.refusal_ = refusalOf(input, today);
    if (result.refused())
        return result;
    result.projected_ = true;
    result.input_ = input;
    // The time of day is cut off so that window bounds are whole days, as the day loop and the
    // comparisons in conceptionWindows() expect.
    result.input_.lastPeriod = static_cast<DateValue>(dayNumber(input.lastPeriod));
    if (input.shortest == 0) {
        // The + 1 is there because days count from 1: a 28-day cycle puts ovulation on day 15 and
        // the window on days 10 to 15.
        const int ovulation = input.length - OvulationBeforePeriod + 1;
        result.firstDay_ = ovulation - DaysBeforeOvulation;
        result.lastDay_ = ovulation;
    } else {
        // Shortest 26, longest 32 and usual length 28 give days 8 to 21.
        result.firstDay_ = input.shortest - CalendarRuleFirst;
        // A day past the projected cycle's end is day 1 of the next one: each day keeps one day of the cycle.
        result.lastDay_ = std::min(input.longest - CalendarRuleLast, input.length);
    }
    for (int cycle = 0; cycle < ProjectedCycles; ++cycle) {
        const DateValue start = result.input_.lastPeriod + cycle * input.length;
        FertileWindow window{start, start + result.firstDay_ - 1, start + result.lastDay_ - 1};
        // Later cycles start later still, so none of them could fit the calendar either.
        if (!isCalendarDate(window.first))
            break;
        // A window that crosses the calendar's end is cut at its last day rather than dropped.
        if (!isCalendarDate(window.last))
            window.last = *encodeDate(9999, 12, 31);
        result.windows_.push_back(window);
    }
    return result;
}

std::optional<int> FertileDays::cycleDay(DateValue day) const {
    if (!projected_ || !isCalendarDate(day))
        return std::nullopt;
    const qint64 since = dayNumber(day) - dayNumber(input_.lastPeriod);
    if (since < 0 || since >= qint64(ProjectedCycles) * input_.length)
        return std::nullopt;
    // With 28-day cycles, the day 30 days after the period's start is day 3: 30 % 28 + 1.
    return static_cast<int>(since % input_.length) + 1;
}

bool FertileDays::isFertile(DateValue day) const {
    const std::optional<int> inCycle = cycleDay(day);
    return inCycle && *inCycle >= firstDay_ && *inCycle <= lastDay_;
}

std::vector<ConceptionWindow> conceptionWindows(const FertileDays& fertile, DateValue today, const DayRule& rule,
                                                bool wishBoy, int count) {
    std::vector<ConceptionWindow> result;
    const Verdict wished = wishBoy ? Verdict::Boy : Verdict::Girl;
    for (const FertileWindow& window : fertile.windows()) {
        if (static_cast<int>(result.size()) == count)
            break;
        if (window.last < dayNumber(today))
            continue;
        // Of a window under way, the days still ahead.
        ConceptionWindow entry{window, {}, 0};
        // Only the first day moves; cycleStart still names the start of the whole cycle.
        entry.window.first = std::max<DateValue>(window.first, dayNumber(today));
        // Reset for each window, so a run never spans two of them. It is true only after a run was
        // pushed, which makes runs.back() valid. If the 12th, 13th and 15th are favoured, the runs
        // are 12–13 and 15, with three wished days.
        bool inRun = false;
        for (DateValue day = entry.window.first; day <= window.last; ++day) {
            const bool favoured = rule.verdict(day).verdict == wished;
            if (favoured && inRun)
                entry.runs.back().last = day;
            else if (favoured)
                entry.runs.push_back({day, day});
            entry.wishedDays += favoured ? 1 : 0;
            inRun = favoured;
        }
        result.push_back(entry);
    }
    return result;
}

QString dayCountText(int days) {
    // Russian is the source language and has no translation of its own to give its three plural forms.
    const QString translated = FertileDaysText::tr("%n дней", nullptr, days);
    // A result equal to the source wording means no translation applied, so the Russian forms are
    // chosen below; a translated text already has its own plural.
    if (translated != QStringLiteral("%1 дней").arg(days))
        return translated;
    const int lastTwo = std::abs(days) % 100;
    const int last = lastTwo % 10;
    const char* word = "дней";
    // 11 to 14 keep "дней" despite their last digit: 12 and 112 give "дней", but 22 gives "дня"
    // and 21 "день".
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "день";
        else if (last >= 2 && last <= 4)
            word = "дня";
    }
    return QStringLiteral("%1 %2").arg(days).arg(QString::fromUtf8(word));
}

QString conceptionWindowText(const ConceptionWindow& window, bool wishBoy) {
    const QString dash = QStringLiteral(" – ");
    if (window.runs.empty())
        return (wishBoy ? FertileDaysText::tr("%1 – %2: нет дней для мальчика")
                        : FertileDaysText::tr("%1 – %2: нет дней для девочки"))
            .arg(dateText(window.window.first), dateText(window.window.last));
    QStringList runs;
    for (const DayRun& run : window.runs)
        runs << (run.first == run.last ? dateText(run.first) : dateText(run.first) + dash + dateText(run.last));
    return (wishBoy ? FertileDaysText::tr("%1: %2, мальчик") : FertileDaysText::tr("%1: %2, девочка"))
        .arg(runs.join(QStringLiteral(", ")), dayCountText(window.wishedDays));
}
