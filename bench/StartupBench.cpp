// Time from starting the process to the window's first frame, the program against a bare window of the same
// kind, started alternately. Both report the first frame on standard output (app/FirstFrame.h); the ratio
// counters compare the medians and the means of the two, and the median of each start against its bare neighbour.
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

// Milliseconds from the start of the process to its first frame.
double firstFrameOf(const QString& program, const Setting& setting) {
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
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            qFatal("%s reported no first frame", qPrintable(program));
    const qint64 frame = process.readLine().trimmed().toLongLong();
    process.kill();
    process.waitForFinished();
    return double(frame - started) / 1e6;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

void BM_FirstFrame(benchmark::State& state) {
    const Setting setting(int(state.range(0)));
    std::vector<double> program, bare;
    // One run of each first, so that neither pays alone for loading the libraries from disk.
    firstFrameOf(QStringLiteral(BARE_WINDOW), setting);
    firstFrameOf(QStringLiteral(PROGRAM), setting);
    for (auto _ : state) {
        bare.push_back(firstFrameOf(QStringLiteral(BARE_WINDOW), setting));
        program.push_back(firstFrameOf(QStringLiteral(PROGRAM), setting));
        state.SetIterationTime(program.back() / 1000);
    }
    state.counters["program_ms"] = median(program);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio_median"] = median(program) / median(bare);
    state.counters["ratio_mean"] = mean(program) / mean(bare);
    // Each start against the bare start just before it: the machine's speed drifts between the two speeds single
    // starts fall into here, and neighbours share it more often than the two medians do.
    std::vector<double> paired;
    for (std::size_t start = 0; start < program.size(); ++start)
        paired.push_back(program[start] / bare[start]);
    state.counters["ratio_paired"] = median(paired);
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
