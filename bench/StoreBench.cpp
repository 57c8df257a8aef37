// The settings store with a big registry export pasted into it: a start's settings read and a close's save,
// each against the bare work on the same bytes (reading the file as the settings read does; parsing, formatting and
// rewriting it, or copying it), and the window's first frame with a huge store against the same start with a small one.
// Ratios as counters.
#include "BenchSupport.h"

#include "app/Settings.h"

#include "platform/FileReplacement.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

const QString settingsKey = QStringLiteral("\\Software\\Temarko\\Plodvex");
// A value of the row's type for a round of saves: every number and switch 0 or 1, every text "Адам".
SettingValue valueOf(const Setting& row, int round) {
    return std::visit(
        [round](const auto& byDefault) -> SettingValue {
            using Type = std::decay_t<decltype(byDefault)>;
            if constexpr (std::is_same_v<Type, bool>)
                return round % 2 == 1;
            else if constexpr (std::is_same_v<Type, qint32>)
                return qint32(round);
            else if constexpr (std::is_same_v<Type, QString>)
                return QStringLiteral("Адам");
            else
                return DateValue(27326.0 + round);
        },
        row.byDefault);
}

// What other programs put into a store: many small keys, a few keys with big binary values in continued hex lines
// (as an export writes them), or a few values of one long line each.
enum class Shape { Keys, BigValues, LongLines };

QByteArray programKey() {
    QByteArray text = "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n";
    for (const Setting* row : Settings::table) {
        text += '"' + QByteArray(row->key) + "\"=";
        if (std::holds_alternative<QString>(row->byDefault))
            text += "\"\xc0\xe4\xe0\xec\"\r\n";
        else if (std::holds_alternative<DateValue>(row->byDefault))
            text += "hex:00,00,00,00,80,af,da,40\r\n";
        else
            text += "dword:00000001\r\n";
    }
    return text + "\r\n";
}

// `keys` keys of another program, each with a text and a number, then the program's own key at the end.
QByteArray storeOf(int keys) {
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < keys; ++i)
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\Component" + QByteArray::number(i) +
                "]\r\n\"Name\"=\"Component number " + QByteArray::number(i) +
                "\"\r\n\"Flags\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n\r\n";
    return text + programKey();
}

// About 89 MB of the given shape, the program's key at the end.
QByteArray hugeStoreOf(Shape shape) {
    QByteArray text = "REGEDIT4\r\n\r\n";
    switch (shape) {
    case Shape::Keys:
        text.reserve(90'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\Component" + QByteArray::number(i) +
                    "]\r\n\"Flags\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n\r\n";
        break;
    case Shape::BigValues: {
        // 50 keys of 1 MB of text each: 25 lines of "xx," items, 80 characters a line.
        QByteArray line = "  " + QByteArray("5a,").repeated(25) + "\\\r\n";
        for (int key = 0; key < 50; ++key) {
            text +=
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Blob" + QByteArray::number(key) + "]\r\n\"Data\"=hex:5a,\\\r\n";
            text += line.repeated(1'000'000 / line.size());
            text += "  5a\r\n\r\n";
        }
        break;
    }
    case Shape::LongLines:
        for (int key = 0; key < 3; ++key)
            text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Text" + QByteArray::number(key) + "]\r\n\"Text\"=\"" +
                    QByteArray("Lorem ipsum ").repeated(10'000'000 / 12) + "\"\r\n\r\n";
        break;
    }
    return text + programKey();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The bytes of the file as the settings read gets them: opened as every store is (platform/RegularFile.h) and read
// through a buffer of the size the key reader reads in, so that the floor pays for the same reading and no more.
qint64 readInPieces(const QString& path) {
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0)
        qFatal("cannot read %s", qPrintable(path));
    std::vector<char> buffer(regfile::KeyReader::defaultPieceSize);
    qint64 total = 0;
    for (ssize_t got; (got = ::pread(fd, buffer.data(), buffer.size(), off_t(total))) > 0;)
        total += got;
    ::close(fd);
    return total;
}

// What ReadReg does: one object, the key looked up and opened, the values of the settings table read.
void readSettings(const QString& folder) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (!registry.keyExists(settingsKey) || !registry.openKey(settingsKey, false))
        qFatal("no settings key");
    const bool whole = readSettings(
        registry, Settings::table, [](const Setting&, const SettingValue& value) { benchmark::DoNotOptimize(&value); });
    if (!whole)
        qFatal("the settings were not all read");
}

// What SaveReg does: the values of the settings table gathered and stored in one locked update.
void saveSettings(const QString& folder, int round) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.gatherWrites();
    if (!registry.openKey(settingsKey, true))
        qFatal("cannot open the settings key");
    for (const Setting* row : Settings::table)
        writeSetting(registry, *row, valueOf(*row, round));
    if (!registry.storeGathered())
        qFatal("the save failed");
}

struct StoreFolder {
    explicit StoreFolder(const QByteArray& content) {
        if (!dir.isValid())
            qFatal("no temporary folder");
        QString error;
        if (!replaceFileContent(path(), content, error))
            qFatal("cannot write the store: %s", qPrintable(error));
    }
    QString path() const { return FileRegistryBackend(dir.path()).fileOf(RegistryRoot::LocalMachine); }
    QTemporaryDir dir;
};

QByteArray storeOfArgument(qint64 argument) {
    return argument >= 0 ? storeOf(int(argument)) : hugeStoreOf(Shape(-argument - 1));
}

// The parse is timed apart: the memory that a whole parse frees is given back during whatever runs next.
double millisecondsOfParse(const StoreFolder& store) {
    constexpr int rounds = 5;
    double parse = 0;
    for (int i = 0; i < rounds; ++i)
        parse += millisecondsOf([&] { benchmark::DoNotOptimize(regfile::parse(readBytes(store.path()))); });
    return parse / rounds;
}

// Keys of another program before the program's own, or (negative) a huge store of a shape: -1 a million keys,
// -2 fifty megabytes of values, -3 three lines of ten megabytes.
void BM_ReadSettingsAgainstParse(benchmark::State& state) {
    StoreFolder store(storeOfArgument(state.range(0)));
    const double parse = millisecondsOfParse(store);
    double read = 0, readAll = 0, settings = 0;
    // The floor and the settings read each come right after a whole read, which leaves the caches as a start finds
    // them (the file's pages kept, the buffers gone); one right after the other would find the other's buffer warm.
    const auto readWhole = [&] {
        readAll += millisecondsOf([&] { benchmark::DoNotOptimize(readBytes(store.path())); });
    };
    for (auto _ : state) {
        readWhole();
        read += millisecondsOf([&] { benchmark::DoNotOptimize(readInPieces(store.path())); });
        readWhole();
        settings += millisecondsOf([&] { readSettings(store.dir.path()); });
    }
    const double iterations = double(state.iterations());
    state.counters["ratio_to_parse"] = settings / iterations / parse;
    state.counters["ratio_to_read"] = settings / read;
    // The earlier floor: the whole file read into one new array with QFile, which pays for memory the settings read
    // does not take.
    state.counters["ratio_to_read_all"] = settings / (readAll / 2);
    state.counters["read_ms"] = read / iterations;
    state.counters["settings_ms"] = settings / iterations;
}

void BM_SaveSettingsAgainstRewrite(benchmark::State& state) {
    StoreFolder store(storeOfArgument(state.range(0)));
    double rewrite = 0, copy = 0, save = 0;
    int round = 0;
    for (auto _ : state) {
        copy += millisecondsOf([&] {
            QString error;
            if (!replaceFileContent(store.path(), readBytes(store.path()), error))
                qFatal("cannot copy the store");
        });
        rewrite += millisecondsOf([&] {
            const QByteArray bytes = regfile::format(regfile::parse(readBytes(store.path())));
            QString error;
            if (!replaceFileContent(store.path(), bytes, error))
                qFatal("cannot rewrite the store");
        });
        save += millisecondsOf([&] { saveSettings(store.dir.path(), ++round); });
    }
    state.counters["ratio_to_rewrite"] = save / rewrite;
    // Reading the file and replacing it with the same bytes: what a save that changes one key cannot go below.
    state.counters["ratio_to_copy"] = save / copy;
    state.counters["save_ms"] = save / double(state.iterations());
    state.counters["rewrite_ms"] = rewrite / double(state.iterations());
}

qint64 monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from starting the program with the store of `folder` to its first frame (see app/FirstFrame.h).
double firstFrameWith(const QString& folder, const QString& work) {
    QProcess process;
    process.setProgram(QStringLiteral(PROGRAM));
    process.setWorkingDirectory(work);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PLODVEX_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PLODVEX_REGISTRY"), folder);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNow();
    process.start();
    if (!process.waitForStarted(10000))
        qFatal("cannot start the program");
    while (!process.canReadLine())
        if (!process.waitForReadyRead(30000))
            qFatal("the program reported no first frame");
    const qint64 frame = process.readLine().trimmed().toLongLong();
    process.kill();
    process.waitForFinished();
    return double(frame - started) / 1e6;
}

// The program started alternately with a small store and a huge one of the same settings; the ratio is of the
// medians, and the median of each huge start against the small start just before it.
void BM_FirstFrameWithHugeStore(benchmark::State& state) {
    const StoreFolder small(storeOf(3));
    const StoreFolder huge(hugeStoreOf(Shape(state.range(0))));
    // A store written in the last two seconds is read anew by every reader of a start (its time says too little), and
    // no start but the first after a close meets one.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const QTemporaryDir work;
    firstFrameWith(small.dir.path(), work.path());
    firstFrameWith(huge.dir.path(), work.path());
    std::vector<double> smallStarts, hugeStarts, paired;
    for (auto _ : state) {
        smallStarts.push_back(firstFrameWith(small.dir.path(), work.path()));
        hugeStarts.push_back(firstFrameWith(huge.dir.path(), work.path()));
        paired.push_back(hugeStarts.back() / smallStarts.back());
        state.SetIterationTime(hugeStarts.back() / 1000);
    }
    state.counters["huge_ms"] = median(hugeStarts);
    state.counters["small_ms"] = median(smallStarts);
    state.counters["ratio_median"] = median(hugeStarts) / median(smallStarts);
    state.counters["ratio_paired"] = median(paired);
}

BENCHMARK(BM_ReadSettingsAgainstParse)
    ->ArgName("keys")
    ->Arg(100)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(-1)
    ->Arg(-2)
    ->Arg(-3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettingsAgainstRewrite)
    ->ArgName("keys")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(-1)
    ->Arg(-2)
    ->Arg(-3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameWithHugeStore)
    ->ArgName("shape")
    ->Arg(int(Shape::Keys))
    ->Arg(int(Shape::BigValues))
    ->Arg(int(Shape::LongLines))
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
