#pragma once
// The verdicts of every day of one year for one pair of parents, with what the picture and the table read from
// them: counts, runs of equal verdicts, and the sentence that describes a day.

#include "engine/DayVerdict.h"
#include "engine/FertileDays.h"
#include "yearview/YearViewHost.h"

#include <array>
#include <optional>
#include <vector>

struct VerdictCounts {
    int boy = 0;
    int girl = 0;
    int refused = 0;
    int fertileBoy = 0; // fertile days by the verdict
    int fertileGirl = 0;
};

class YearData {
public:
    // `fertile` marks the mother's fertile days; a FertileDays without projection marks none.
    YearData(int year, const YearInputs& inputs, FertileDays fertile = {});

    int year() const { return year_; }
    const YearInputs& inputs() const { return inputs_; }
    // Without both birth dates there is nothing to forecast: every day reads as refused.
    bool parentsEntered() const { return inputs_.fatherBirth != 0 && inputs_.motherBirth != 0; }

    int dayCount() const { return static_cast<int>(days_.size()); }
    DateValue firstDay() const { return firstDay_; }
    DateValue dayAt(int index) const { return firstDay_ + index; }
    // Index of a day of this year; nothing for a day of another year.
    std::optional<int> indexOf(DateValue day) const;
    // The day `dayOfMonth` of `month` (1..12) in this year; nothing when that month has no such day.
    std::optional<DateValue> dayOf(int month, int dayOfMonth) const;
    int daysInMonth(int month) const;

    const DayVerdict& verdict(int index) const { return days_[static_cast<size_t>(index)]; }
    // Whether the run of equal verdicts the day belongs to begins on it, or ends on it (looking across the
    // year's ends too).
    bool runStartsAt(int index) const;
    bool runEndsAt(int index) const;
    VerdictCounts counts() const { return counts_; }
    bool isWished(Verdict verdict) const;
    const FertileDays& fertile() const { return fertile_; }
    bool isFertile(int index) const { return fertile_.isFertile(dayAt(index)); }

    // "15.05.2007: мальчик", with ", фертильный день" on a fertile day
    QString accessibleName(int index) const;
    // "15.05.2007: мальчик, п.д.р. 19.02.2008, Водолей"; ", день цикла 12" after the name in a projected cycle
    QString sentence(int index) const;
    // The name as a screen reader says it, the date in words: "вторник, 15 мая 2007: мальчик"
    QString spokenName(int index) const;

private:
    int year_;
    YearInputs inputs_;
    FertileDays fertile_;
    DateValue firstDay_ = 0;
    std::vector<DayVerdict> days_;
    Verdict before_ = Verdict::Refused; // of the last day of the year before
    Verdict after_ = Verdict::Refused;  // of the first day of the year after
    std::array<int, 13> monthStarts_{}; // index of the first day of each month, and the year's length
    VerdictCounts counts_;
};

// The same day in another year (28 February for 29 February in a common year), kept inside the calendar.
DateValue sameDayInYear(DateValue day, int year);
