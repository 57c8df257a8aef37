// The rule for one day against the day search of the forecast: on every day the verdict must be what
// "Проверить" would answer with that day as the conception date.
#include "engine/DayVerdict.h"
#include "TestDates.h"
#include "engine/Zodiac.h"

#include <random>

namespace {
// The father's four-year and the mother's three-year renewals of these two fall close together:
// 24.10.2006 and 19.11.2006. The table rows below count from those dates.
const char* const firstRunFather = "24.10.1974";
const char* const firstRunMother = "19.11.1976";

struct VerdictRow {
    const char* what;
    const char* father;
    const char* mother;
    const char* day;
    // An empty {} takes the defaults of AgeLimits, under which the rows show 18 as the first
    // allowed age and 90 as the first refused one.
    AgeLimits limits;
    Verdict verdict;
    // Goes with a Girl verdict: a tie is not a boy day, yet the girl search does not stop on it
    // either.
    bool equalWeights;
    // Counts are unsigned 16-bit, so a day before the renewal wraps: 20.10.2006 is 4 days before
    // 24.10.2006 and gives 65536 - 4 = 65532. Refused rows carry counts too, so a refusal must not
    // clear them.
    quint16 f;
    quint16 m;
};

// Months count as 30 days: from 24.10.2006 to 15.05.2007 is 6 months and 21 days, 201, and from
// 19.11.2006 it is 5 months and 26 days, 176. The smaller share of the cycle decides: 201/1440 =
// 0.140 is below 176/1080 = 0.163, so a boy. On 04.02.2007 both 100/1440 and 75/1080 are 0.0694,
// the tie.
const VerdictRow verdictRows[] = {
    {"worked example, boy", firstRunFather, firstRunMother, "15.05.2007", {}, Verdict::Boy, false, 201, 176},
    {"equal weights", firstRunFather, firstRunMother, "04.02.2007", {}, Verdict::Girl, true, 100, 75},
    {"day after equal weights", firstRunFather, firstRunMother, "05.02.2007", {}, Verdict::Boy, false, 101, 76},
    {"mother's renewal birthday", firstRunFather, firstRunMother, "19.11.2006", {}, Verdict::Girl, false, 25, 0},
    {"father's renewal birthday", firstRunFather, firstRunMother, "24.10.2010", {}, Verdict::Boy, false, 0, 335},
    {"both counts wrapped", firstRunFather, firstRunMother, "20.10.2006", {}, Verdict::Boy, false, 65532, 65507},
    {"mother born after the day", firstRunFather, "01.01.2010", "01.05.2008", {}, Verdict::Boy, false, 547, 840},
    {"father one day short of 18", "24.10.1990", firstRunMother, "23.10.2008", {}, Verdict::Refused, false, 719, 694},
    {"father 18 on his birthday", "24.10.1990", firstRunMother, "24.10.2008", {}, Verdict::Boy, false, 720, 695},
    {"father 90", "01.03.1920", firstRunMother, "01.03.2010", {}, Verdict::Refused, false, 720, 102},
    {"father born 29.02, not 18 on 28.02",
     "29.02.1972",
     firstRunMother,
     "28.02.1990",
     {},
     Verdict::Refused,
     false,
     719,
     459},
    {"father born 29.02, 18 on 01.03", "29.02.1972", firstRunMother, "01.03.1990", {}, Verdict::Girl, false, 722, 462},
    {"raised minimum", firstRunFather, firstRunMother, "15.05.2007", {40, 90}, Verdict::Refused, false, 201, 176},
    {"last day of the calendar", "01.01.9970", "01.01.9975", "31.12.9999", {}, Verdict::Girl, false, 720, 360},
    {"first day of the calendar", "01.01.0001", "01.01.0001", "01.01.0001", {0, 90}, Verdict::Girl, true, 0, 0},
};

// What the day search answers for the day, in the terms of a verdict.
struct SearchAnswer {
    bool refused = false;
    // Zero when the search found a day, the same value a verdict holds when it refuses nothing.
    DateValue refusal = 0;
    bool boy = false;
    bool strictGirl = false; // the girl search stops on the day itself
};

// Starts both searches on the day itself: a search that returns its own start says the day is of
// that sex, while a later date says it is not. The boy search also supplies the refusal. The two
// sex flags mean something only when refused is false.
SearchAnswer searchAnswer(DateValue d, DateValue father, DateValue mother, AgeLimits limits) {
    SearchAnswer answer;
    const DateValue firstBoyDay = Nascodate(true, d, father, mother, limits);
    answer.refused = isRefusal(firstBoyDay);
    answer.refusal = answer.refused ? firstBoyDay : 0;
    answer.boy = firstBoyDay == d;
    answer.strictGirl = Nascodate(false, d, father, mother, limits) == d;
    return answer;
}

// Uses only non-fatal expectations, so one call can report several differences; a caller that
// wants to stop has to ask for the failure itself.
void expectAgreesWithSearch(const DayVerdict& verdict, DateValue d, DateValue father, DateValue mother,
                            AgeLimits limits) {
    const SearchAnswer search = searchAnswer(d, father, mother, limits);
    EXPECT_EQ(verdict.verdict == Verdict::Refused, search.refused);
    EXPECT_EQ(verdict.refusal, search.refusal);
    // A refused day has no sex to compare, and the search returned a refusal code instead of a
    // date.
    if (search.refused)
        return;
    EXPECT_EQ(verdict.verdict == Verdict::Boy, search.boy);
    // The tie has to be left out here: on 04.02.2007 the verdict is Girl, but the girl search
    // moves on to a later day.
    EXPECT_EQ(verdict.verdict == Verdict::Girl && !verdict.equalWeights, search.strictGirl);
    // The plot's shares tell the same.
    if (verdict.fatherCount <= 1440 && verdict.motherCount <= 1080) {
        // Holds only within one full cycle of each parent. Beyond that the shares stop at 1, so
        // the wrapped 65532 and 65507 would compare as 1 < 1 and deny a boy day. The strict
        // comparison also needs tied counts to give equal shares.
        EXPECT_EQ(fatherShare(verdict.fatherCount) < motherShare(verdict.motherCount), search.boy);
    }
}
} // namespace

TEST(DayVerdict, KnownDaysAgreeWithTheSearch) {
    for (const VerdictRow& row : verdictRows) {
        SCOPED_TRACE(row.what);
        const DateValue d = day(row.day);
        const DayVerdict verdict = dayVerdict(d, day(row.father), day(row.mother), row.limits);
        EXPECT_EQ(verdict.verdict, row.verdict);
        EXPECT_EQ(verdict.equalWeights, row.equalWeights);
        EXPECT_EQ(verdict.fatherCount, row.f);
        EXPECT_EQ(verdict.motherCount, row.m);
        // The literals above pin the verdict and the counts; this ties the same row to the search,
        // so a change to one side alone shows up.
        expectAgreesWithSearch(verdict, d, day(row.father), day(row.mother), row.limits);
    }
}

TEST(DayVerdict, RefusalsNameTheLimitCrossed) {
    const AgeLimits limits{18, 90};
    // One day before the 18th birthday.
    EXPECT_EQ(dayVerdict(day("23.10.2008"), day("24.10.1990"), day(firstRunMother), limits).refusal, FatherTooYoung);
    // The upper limit is exclusive: the 90th birthday itself is refused, and the day before it,
    // checked next, is still allowed.
    EXPECT_EQ(dayVerdict(day("01.03.2010"), day("01.03.1920"), day(firstRunMother), limits).refusal, FatherTooOld);
    EXPECT_EQ(dayVerdict(day("28.02.2010"), day("01.03.1920"), day(firstRunMother), limits).refusal, 0);
}

// A wrapped count (65243 and 65218 on 01.01.2006 for the first-run parents) reads as a full cycle, not as 45 or 60.
TEST(DayVerdict, SharesOfTheCycles) {
    // Each count is read against both cycles: 360 is a quarter of the father's 1440 and a third of
    // the mother's 1080. 1147 lies between the two, so only the mother's share is capped.
    const struct {
        quint16 count;
        double father;
        double mother;
    } rows[] = {
        {0, 0, 0},    {360, 0.25, 1.0 / 3}, {540, 0.375, 0.5}, {1080, 0.75, 1}, {1147, 1147.0 / 1440, 1},
        {1440, 1, 1}, {65218, 1, 1},        {65243, 1, 1},     {65535, 1, 1},
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(fatherShare(row.count), row.father) << row.count;
        EXPECT_DOUBLE_EQ(motherShare(row.count), row.mother) << row.count;
    }
}

TEST(DayVerdict, VerdictWords) {
    EXPECT_EQ(verdictWord(Verdict::Boy), QStringLiteral("мальчик"));
    EXPECT_EQ(verdictWord(Verdict::Girl), QStringLiteral("девочка"));
    EXPECT_EQ(verdictWord(Verdict::Refused), QStringLiteral("отказ"));
}

namespace {
// The year must lie within 1 to 9999, since the result of encodeDate is dereferenced without a
// check.
DateValue randomDayOfYear(std::mt19937& random, int year) {
    const int month = std::uniform_int_distribution<int>(1, 12)(random);
    const int dayOfMonth = std::uniform_int_distribution<int>(1, 31)(random);
    // Walks down to a day the month has: 31 drawn for February 2007 tries 31, 30 and 29 before 28
    // is accepted.
    for (int d = dayOfMonth; d > 0; --d)
        if (const std::optional<DateValue> value = encodeDate(year, month, d))
            return *value;
    return *encodeDate(year, month, 1);
}

// A birth date, one in eight on 29 February.
DateValue randomBirth(std::mt19937& random, int fromYear, int toYear) {
    const int year = std::uniform_int_distribution<int>(fromYear, toYear)(random);
    if (random() % 8 == 0) {
        // Rounds down to a multiple of four, 1975 to 1972. Years 1 to 3 would give 0 and are
        // raised to 4. A century such as 1900 has no 29 February, so it falls through to an
        // ordinary random day.
        const int leapYear = year - year % 4;
        if (const std::optional<DateValue> leapDay = encodeDate(std::max(leapYear, 4), 2, 29))
            return *leapDay;
    }
    return randomDayOfYear(random, year);
}

// The same month and day `years` later, the day after when that year has no 29 February.
DateValue anniversary(DateValue birth, int years) {
    const DecodedDate b = decodeDate(birth);
    const int year = b.year + years;
    // Outside the calendar the birth date itself comes back, so callers always get a real day to
    // test.
    if (year < 1 || year > 9999)
        return birth;
    if (const std::optional<DateValue> same = encodeDate(year, b.month, b.day))
        return *same;
    // Reached for 29 February in a common year: 29.02.1972 plus 18 years gives 01.03.1990, the day
    // the table above first counts that father as 18.
    return *encodeDate(year, 3, 1);
}
} // namespace

TEST(DayVerdict, RandomParentsAndDaysAgreeWithTheSearch) {
    // A fixed seed repeats the same pairs on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20);
    const DateValue firstDay = day("01.01.0001");
    const DateValue lastDay = day("31.12.9999");
    for (int pair = 0; pair < 4000; ++pair) {
        // Mostly parents of today's ages, some anywhere in the calendar, some at its ends.
        const int kind = static_cast<int>(random() % 4);
        const int from = kind == 0 ? 1 : kind == 1 ? 9900 : 1900;
        const int to = kind == 0 ? 9999 : kind == 1 ? 9999 : 2030;
        const DateValue father = randomBirth(random, from, to);
        const DateValue mother = random() % 5 == 0
                                     ? randomBirth(random, from, to)
                                     : anniversary(father, std::uniform_int_distribution<int>(-8, 8)(random));
        // The limits are drawn independently, so the minimum may exceed the maximum, say 90 and
        // 60. No age is then allowed, and the rule and the search must still agree.
        const AgeLimits limits{std::uniform_int_distribution<int>(14, 100)(random),
                               std::uniform_int_distribution<int>(50, 120)(random)};
        // One rule serves all days of the pair, so its verdict must not depend on the days asked
        // before.
        const DayRule rule(father, mother, limits);
        // Reaches from before the father's birth to past the highest maximum of 120.
        const int age = std::uniform_int_distribution<int>(-5, 125)(random);
        // Besides random days the list aims at the edges: renewal birthdays, where a count starts
        // again, the last day before the minimum age and the first day at the maximum.
        std::vector<DateValue> days = {
            randomDayOfYear(random, std::clamp(decodeDate(father).year + age, 1, 9999)),
            anniversary(father, 4 * std::uniform_int_distribution<int>(-2, 30)(random)), // father's renewal birthday
            anniversary(father, age),
            anniversary(mother, 3 * std::uniform_int_distribution<int>(-2, 40)(random)), // mother's renewal birthday
            anniversary(father, limits.minYear) - 1,
            anniversary(father, limits.maxYear),
        };
        if (kind == 1)
            days.push_back(lastDay - std::uniform_int_distribution<int>(0, 400)(random));
        if (kind == 0 && pair % 16 == 0)
            days.push_back(firstDay + std::uniform_int_distribution<int>(0, 400)(random));
        for (const DateValue d : days) {
            SCOPED_TRACE(dateText(father).toStdString() + " " + dateText(mother).toStdString() + " " +
                         dateText(d).toStdString() + " limits " + std::to_string(limits.minYear) + ".." +
                         std::to_string(limits.maxYear));
            const DayVerdict verdict = rule.verdict(d);
            expectAgreesWithSearch(verdict, d, father, mother, limits);
            // Expectations do not end the test, so without this stop one broken rule could repeat
            // its failure over thousands of pairs.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
