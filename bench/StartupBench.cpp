// Time from starting the process to the window's first frame and to the end of the work queued behind it, the program
// against a bare window of the same kind, started alternately, in elapsed and in processor time. Both report on
// standard output (app/FirstFrame.h); the ratio counters compare the medians and the means of the two, and the median
// of each start against its bare neighbour.
#include "journal/JournalFile.h"

#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <numeric>
#include <vector>

namespace {
qint64 monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A working folder with a fresh store and, if asked, a Default journal of `records` records.
struct Setting {
    QTemporaryDir work;
    QTemporaryDir store;
    explicit Setting(int records) {
        if (records == 0)
            return;
        QByteArray bytes;
        bytes.reserve(qsizetype(records) * JournalRecordSize);
        const DateValue base = encodeDate(2024, 1, 1).value();
        for (int n = 0; n < records; ++n)
            bytes += encodeRecord({QStringLiteral("Пара-%1").arg(n % 200),
                                   QStringLiteral("мальчик - п.д.р: 12.11.2007   Скорпион"), base - 18000 - n % 5000,
                                   base - 15000 - n % 4000, base + n % 365});
        QFile file(work.filePath(QStringLiteral("Default.log")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the journal");
    }
};

// One start: milliseconds from the start of the process to its first frame and to the end of the work queued behind
// it, and the process's processor time at each.
struct Start {
    double frame = 0;
    double frameCpu = 0;
    double ready = 0;
    double readyCpu = 0;
};

Start startOf(const QString& program, const Setting& setting) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(setting.work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PLODVEX_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PLODVEX_REGISTRY"), setting.store.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNow();
    process.start();
    if (!process.waitForStarted(10000))
        qFatal("cannot start %s", qPrintable(program));
    qint64 reported[4] = {};
    for (qint64& value : reported) {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(10000))
                qFatal("%s reported no first frame", qPrintable(program));
        value = process.readLine().trimmed().toLongLong();
    }
    process.kill();
    process.waitForFinished();
    return {double(reported[0] - started) / 1e6, double(reported[1]) / 1e6, double(reported[2] - started) / 1e6,
            double(reported[3]) / 1e6};
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

std::vector<double> field(const std::vector<Start>& starts, double Start::*member) {
    std::vector<double> values;
    for (const Start& start : starts)
        values.push_back(start.*member);
    return values;
}

// Elapsed time to the first frame (program_ms, bare_ms and their ratios), elapsed time until the window's work
// behind the first frame is done (ready_ms, ratio_ready: the program against the bare window, which has none), and
// the process's processor time at both (ratio_cpu, ratio_ready_cpu), which waits for no other work of a shared
// machine.
void BM_FirstFrame(benchmark::State& state) {
    const Setting setting(int(state.range(0)));
    std::vector<Start> program, bare;
    // One run of each first, so that neither pays alone for loading the libraries from disk.
    startOf(QStringLiteral(BARE_WINDOW), setting);
    startOf(QStringLiteral(PROGRAM), setting);
    for (auto _ : state) {
        bare.push_back(startOf(QStringLiteral(BARE_WINDOW), setting));
        program.push_back(startOf(QStringLiteral(PROGRAM), setting));
        state.SetIterationTime(program.back().frame / 1000);
    }
    const auto ratio = [&](double Start::*member) {
        return median(field(program, member)) / median(field(bare, member));
    };
    state.counters["program_ms"] = median(field(program, &Start::frame));
    state.counters["bare_ms"] = median(field(bare, &Start::frame));
    state.counters["ratio_median"] = ratio(&Start::frame);
    state.counters["ratio_mean"] = mean(field(program, &Start::frame)) / mean(field(bare, &Start::frame));
    // Each start against the bare start just before it: the machine's speed drifts between the two speeds single
    // starts fall into here, and neighbours share it more often than the two medians do.
    std::vector<double> paired;
    for (std::size_t start = 0; start < program.size(); ++start)
        paired.push_back(program[start].frame / bare[start].frame);
    state.counters["ratio_paired"] = median(paired);
    state.counters["program_cpu_ms"] = median(field(program, &Start::frameCpu));
    state.counters["bare_cpu_ms"] = median(field(bare, &Start::frameCpu));
    state.counters["ratio_cpu"] = ratio(&Start::frameCpu);
    state.counters["ready_ms"] = median(field(program, &Start::ready));
    state.counters["ratio_ready"] = ratio(&Start::ready);
    state.counters["ready_cpu_ms"] = median(field(program, &Start::readyCpu));
    state.counters["ratio_ready_cpu"] = ratio(&Start::readyCpu);
}

BENCHMARK(BM_FirstFrame)
    ->ArgName("records")
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
