// The year view's costs beside a floor of the same work: the verdicts of a year beside a bare loop over the same
// days (goal: at most 2x), and painting the whole year picture at scales 1 and 2 beside painting twelve
// QCalendarWidgets that fill the same area (goal: at most 1x). Each pair runs alternately; the ratios compare medians.

#include "BenchSupport.h"
#include "engine/DayVerdict.h"
#include "yearview/YearData.h"
#include "yearview/YearPicture.h"

#include <QCalendarWidget>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {
YearInputs firstRunParents() {
    YearInputs in;
    in.fatherBirth = *encodeDate(1974, 10, 24);
    in.motherBirth = *encodeDate(1976, 11, 19);
    in.today = *encodeDate(2026, 12, 14);
    in.conception = *encodeDate(2007, 5, 15);
    return in;
}

// The least a year's verdicts take: each day decoded once, the two counts, the age test and the comparison, summed
// so that nothing is left out.
int bareYearLoop(int year, const YearInputs& in) {
    const DecodedDate father = decodeDate(in.fatherBirth);
    const DecodedDate mother = decodeDate(in.motherBirth);
    const DateValue first = *encodeDate(year, 1, 1);
    const DateValue last = *encodeDate(year, 12, 31);
    int sum = 0;
    for (DateValue x = first; x <= last; x += 1) {
        const DecodedDate d = decodeDate(x);
        const int f =
            ((d.month - father.month) + static_cast<quint16>(d.year - father.year) % 4 * 12) * 30 + d.day - father.day;
        const int m =
            ((d.month - mother.month) + static_cast<quint16>(d.year - mother.year) % 3 * 12) * 30 + d.day - mother.day;
        const int age =
            d.year - father.year - (d.month < father.month || (d.month == father.month && d.day < father.day));
        const bool refused = age < in.limits.minYear || age >= in.limits.maxYear;
        sum += refused ? 2 : 3 * quint32(quint16(f)) < 4 * quint32(quint16(m)) ? 1 : 0;
    }
    return sum;
}

void BM_YearVerdictsAgainstBareLoop(benchmark::State& state) {
    const YearInputs in = firstRunParents();
    std::vector<double> years, loops;
    int year = 2000;
    for (auto _ : state) {
        years.push_back(millisecondsOf([&] { benchmark::DoNotOptimize(YearData(year, in).counts()); }));
        loops.push_back(millisecondsOf([&] { benchmark::DoNotOptimize(bareYearLoop(year, in)); }));
        year = year == 2060 ? 2000 : year + 1;
    }
    state.counters["year_us"] = median(years) * 1000;
    state.counters["loop_us"] = median(loops) * 1000;
    state.counters["ratio_year_to_loop"] = median(years) / median(loops);
}

QImage canvas(qreal scale) {
    QImage image((YearPictureSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

// Twelve month calendars in four columns and three rows over the area of the year picture.
std::vector<std::unique_ptr<QCalendarWidget>> twelveCalendars() {
    std::vector<std::unique_ptr<QCalendarWidget>> calendars;
    const QSize each(qRound(YearPictureSize.width() / 4), qRound(YearPictureSize.height() / 3));
    for (int month = 1; month <= 12; ++month) {
        auto calendar = std::make_unique<QCalendarWidget>();
        calendar->setCurrentPage(2007, month);
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->resize(each);
        calendar->ensurePolished();
        calendars.push_back(std::move(calendar));
    }
    return calendars;
}

void paintCalendars(QImage& image, const std::vector<std::unique_ptr<QCalendarWidget>>& calendars) {
    QPainter painter(&image);
    for (size_t i = 0; i < calendars.size(); ++i) {
        const QSize size = calendars[i]->size();
        calendars[i]->render(&painter, QPoint(int(i % 4) * size.width(), int(i / 4) * size.height()));
    }
}

// At the scale of the argument (1: an ordinary screen; 2: a high-density one).
void BM_PaintYearAgainstTwelveCalendars(benchmark::State& state) {
    const YearData year(2007, firstRunParents());
    const auto calendars = twelveCalendars();
    QImage image = canvas(qreal(state.range(0)));
    std::vector<double> pictures, widgets;
    for (auto _ : state) {
        pictures.push_back(millisecondsOf([&] {
            QPainter painter(&image);
            paintYear(painter, year);
        }));
        widgets.push_back(millisecondsOf([&] { paintCalendars(image, calendars); }));
    }
    state.counters["year_ms"] = median(pictures);
    state.counters["calendars_ms"] = median(widgets);
    state.counters["ratio_year_to_calendars"] = median(pictures) / median(widgets);
}

BENCHMARK(BM_YearVerdictsAgainstBareLoop)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintYearAgainstTwelveCalendars)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
} // namespace
