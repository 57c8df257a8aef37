#pragma once
// The mother's fertile days by the calendar of her cycle: cycles projected forward from the first day of her last
// period, with a window of fertile days in each. A regular cycle gives the five days before ovulation and the
// ovulation day, ovulation falling 14 days before the next period; given her shortest and longest cycles, the
// calendar rule widens that to days (shortest - 18) .. (longest - 11), days counted from 1 at the period's start.
// An estimate only: it knows nothing of the cycle a woman actually has.

#include "engine/DayVerdict.h"

#include <QString>
#include <optional>
#include <vector>

inline constexpr int ShortestCycle = 21;
inline constexpr int LongestCycle = 45;
inline constexpr int UsualCycle = 28;
inline constexpr int ProjectedCycles = 24;

struct CycleInput {
    DateValue lastPeriod = 0; // first day of the last period; 0 when not entered
    int length = UsualCycle;
    int shortest = 0; // 0 when not given; with `longest`, the calendar rule for an irregular cycle
    int longest = 0;
};

struct FertileWindow {
    DateValue cycleStart = 0; // day 1 of its cycle
    DateValue first = 0;
    DateValue last = 0;
};

class FertileDays {
public:
    // The projection from `input`, or a refusal in words when the input cannot give one (nothing entered, a last
    // period after `today`, lengths out of range or out of order).
    static FertileDays project(const CycleInput& input, DateValue today);

    // A projection made and not refused; a FertileDays made without project() has none.
    bool projected() const { return projected_; }
    bool refused() const { return !refusal_.isEmpty(); }
    const QString& refusal() const { return refusal_; }
    // Every projected window in order, within the calendar; none when refused.
    const std::vector<FertileWindow>& windows() const { return windows_; }
    // Day of its cycle (1 at a projected period's start) for a day of the projected cycles; nothing before the
    // last period, past the projection or when refused.
    std::optional<int> cycleDay(DateValue day) const;
    bool isFertile(DateValue day) const;

private:
    QString refusal_;
    bool projected_ = false;
    CycleInput input_;
    int firstDay_ = 0; // the window's days of the cycle
    int lastDay_ = 0;
    std::vector<FertileWindow> windows_;
};

struct DayRun {
    DateValue first = 0;
    DateValue last = 0;
};

// A fertile window with its days that favour the wished sex, in runs of consecutive days.
struct ConceptionWindow {
    FertileWindow window;
    std::vector<DayRun> runs;
    int wishedDays = 0;
    // The first wished day, or the window's first day when it has none.
    DateValue firstDay() const { return runs.empty() ? window.first : runs.front().first; }
};

// The first `count` windows that have not ended before `today`, each with the days the rule gives the wished sex;
// a window under way begins at `today`.
std::vector<ConceptionWindow> conceptionWindows(const FertileDays& fertile, DateValue today, const DayRule& rule,
                                                bool wishBoy, int count);

// "12.01.2027 – 15.01.2027: 4 дня, мальчик"; runs apart are listed by commas; a window without wished days:
// "10.02.2027 – 15.02.2027: нет дней для мальчика".
QString conceptionWindowText(const ConceptionWindow& window, bool wishBoy);

// "1 день", "2 дня", "5 дней".
QString dayCountText(int days);
