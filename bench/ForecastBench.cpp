// What one "Проверить" costs: the boy-day search from the conception day and the result line.

#include "engine/Forecast.h"
#include "platform/QtTranslations.h"

#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <vector>

namespace {

DateValue day(int year, int month, int dayOfMonth) {
    return *encodeDate(year, month, dayOfMonth);
}

QString check(DateValue conception, DateValue father, DateValue mother) {
    const DateValue found = Nascodate(true, conception, father, mother, AgeLimits{});
    return isRefusal(found) ? refusalLine(found, AgeLimits{}) : forecastLine(conception, found);
}

void forecastDays(benchmark::State& state, DateValue first, DateValue last) {
    // The first-run parents, made here and not at namespace scope, where the date helpers' own statics may
    // not be set up yet.
    const DateValue father = day(1974, 10, 24);
    const DateValue mother = day(1976, 11, 19);
    const auto days = static_cast<int64_t>(last - first) + 1;
    for (auto _ : state) {
        for (DateValue x = first; x <= last; x += 1)
            benchmark::DoNotOptimize(check(x, father, mother));
    }
    state.SetItemsProcessed(state.iterations() * days);
    state.counters["per_forecast"] = benchmark::Counter(
        static_cast<double>(days), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Most of these days refuse: the father is under 18 before 24.10.1992 and 90 from 24.10.2064.
void BM_CheckEveryDay1900To2100(benchmark::State& state) {
    forecastDays(state, day(1900, 1, 1), day(2100, 12, 31));
}

void BM_CheckDaysInsideAgeLimits(benchmark::State& state) {
    forecastDays(state, day(1992, 10, 24), day(2064, 10, 23));
}

// The rule written out plainly, as the measure of the search: the parents and the start decoded once each, the age
// check, then the day stepped by hand with the counts and the comparison inline.
DateValue plainSearch(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth) {
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const DecodedDate father = decodeDate(fatherBirth);
    const DecodedDate mother = decodeDate(motherBirth);
    const DecodedDate start = decodeDate(from);
    const bool beforeBirthday = start.month < father.month || (start.month == father.month && start.day < father.day);
    const int age = start.year - father.year - (beforeBirthday ? 1 : 0);
    if (age < 18)
        return FatherTooYoung;
    if (age >= 90)
        return FatherTooOld;
    int year = start.year, month = start.month, dayOfMonth = start.day;
    for (DateValue x = from;; x += 1) {
        const int fatherYears = static_cast<quint16>(year - father.year) % 4;
        const auto f = static_cast<quint16>(((month - father.month) + fatherYears * 12) * 30 + dayOfMonth - father.day);
        const int motherYears = static_cast<quint16>(year - mother.year) % 3;
        const auto m = static_cast<quint16>(((month - mother.month) + motherYears * 12) * 30 + dayOfMonth - mother.day);
        if (forBoy ? 3 * quint32(f) < 4 * quint32(m) : 3 * quint32(f) > 4 * quint32(m))
            return x;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (++dayOfMonth > (month == 2 && leap ? 29 : monthDays[month - 1])) {
            dayOfMonth = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

// One search from every day the first-run father may have a forecast, for each sex, against the plain loop on the
// same inputs, alternately; ratio_search_to_plain compares the medians of their processor times.
void BM_DaySearchAgainstPlainLoop(benchmark::State& state) {
    const DateValue fatherBirth = day(1974, 10, 24);
    const DateValue motherBirth = day(1976, 11, 19);
    const DateValue first = day(1992, 10, 24);
    const DateValue last = day(2064, 10, 23);
    std::vector<double> searches, plains;
    for (auto _ : state) {
        DateValue sum = 0, plainSum = 0;
        searches.push_back(threadCpuMillisecondsOf([&] {
            for (DateValue x = first; x <= last; x += 1)
                for (const bool boy : {true, false})
                    sum += Nascodate(boy, x, fatherBirth, motherBirth, AgeLimits{});
        }));
        plains.push_back(threadCpuMillisecondsOf([&] {
            for (DateValue x = first; x <= last; x += 1)
                for (const bool boy : {true, false})
                    plainSum += plainSearch(boy, x, fatherBirth, motherBirth);
        }));
        if (sum != plainSum)
            state.SkipWithError("the search and the plain loop found other days");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["search_ms"] = median(searches);
    state.counters["plain_ms"] = median(plains);
    state.counters["ratio_search_to_plain"] = median(searches) / median(plains);
}

BENCHMARK(BM_DaySearchAgainstPlainLoop)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEveryDay1900To2100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDaysInsideAgeLimits)->Unit(benchmark::kMillisecond);

// Result lines read back, as the calendar export reads a journal: every reading tries the interface's language,
// Russian and English. Argument: 0 Russian interface, 1 English.
void BM_ReadResultLines(benchmark::State& state) {
    const InterfaceLanguage language = state.range(0) ? InterfaceLanguage::English : InterfaceLanguage::Russian;
    installInterfaceLanguage(*QCoreApplication::instance(), language);
    std::vector<QString> lines;
    const DateValue first = day(2000, 1, 1);
    for (int i = 0; i < 10000; ++i)
        lines.push_back(i % 2 ? forecastLine(first + i, first + i) : periodLine(i % 4 == 0, first + i, first + i + 9));
    for (auto _ : state)
        for (const QString& line : lines)
            benchmark::DoNotOptimize(readForecastLine(line) || readPeriodLine(line));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(lines.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian);
}
BENCHMARK(BM_ReadResultLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
