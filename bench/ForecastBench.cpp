// What one "Проверить" costs: the boy-day search from the conception day and the result line.

#include "engine/Forecast.h"

#include <benchmark/benchmark.h>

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

BENCHMARK(BM_CheckEveryDay1900To2100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDaysInsideAgeLimits)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
