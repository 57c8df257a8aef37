// The settings store with a big registry export pasted into it: a start's settings read and a close's save,
// each against the bare work on the same bytes (reading the file, and parsing it once). Ratios as counters.
#include "BenchSupport.h"

#include "platform/FileReplacement.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString settingsKey = QStringLiteral("\\Software\\Temarko\\Plodvex");
const char* const integerNames[] = {"SaveLog", "Start", "RandImage", "Attach",          "AddName",
                                    "BebiNum", "Top",   "Left",      "ActivePageIndex", "BebiName"};
const char* const stringNames[] = {"Alias", "Default", "AccountName"};
const char* const dateNames[] = {"DateFater", "DateMutter", "DateX"};

// `keys` keys of another program, each with a text and a number, then the program's own key at the end.
QByteArray storeOf(int keys) {
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < keys; ++i)
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\Component" + QByteArray::number(i) +
                "]\r\n\"Name\"=\"Component number " + QByteArray::number(i) +
                "\"\r\n\"Flags\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n\r\n";
    text += "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n";
    for (const char* name : integerNames)
        text += '"' + QByteArray(name) + "\"=dword:00000001\r\n";
    for (const char* name : stringNames)
        text += '"' + QByteArray(name) + "\"=\"\xc0\xe4\xe0\xec\"\r\n";
    for (const char* name : dateNames)
        text += '"' + QByteArray(name) + "\"=hex:00,00,00,00,80,af,da,40\r\n";
    return text + "\r\n";
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// What ReadReg does: one object, the key looked up and opened, the sixteen values read.
void readSettings(const QString& folder) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (!registry.keyExists(settingsKey) || !registry.openKey(settingsKey, false))
        qFatal("no settings key");
    for (const char* name : integerNames)
        benchmark::DoNotOptimize(registry.readInteger(name));
    for (const char* name : stringNames)
        benchmark::DoNotOptimize(registry.readString(name));
    for (const char* name : dateNames)
        benchmark::DoNotOptimize(registry.readDate(name));
}

// What SaveReg does: the sixteen values gathered and stored in one locked update.
void saveSettings(const QString& folder, int round) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.gatherWrites();
    if (!registry.openKey(settingsKey, true))
        qFatal("cannot open the settings key");
    for (const char* name : integerNames)
        registry.writeInteger(name, round);
    for (const char* name : stringNames)
        registry.writeString(name, QStringLiteral("Адам"));
    for (const char* name : dateNames)
        registry.writeDate(name, 27326.0 + round);
    if (!registry.storeGathered())
        qFatal("the save failed");
}

struct StoreFolder {
    explicit StoreFolder(int keys) {
        if (!dir.isValid())
            qFatal("no temporary folder");
        QString error;
        if (!replaceFileContent(path(), storeOf(keys), error))
            qFatal("cannot write the store: %s", qPrintable(error));
    }
    QString path() const { return FileRegistryBackend(dir.path()).fileOf(RegistryRoot::LocalMachine); }
    QTemporaryDir dir;
};

// The parse is timed apart: the memory that a whole parse frees is given back during whatever runs next.
double millisecondsOfParse(const StoreFolder& store) {
    constexpr int rounds = 5;
    double parse = 0;
    for (int i = 0; i < rounds; ++i)
        parse += millisecondsOf([&] { benchmark::DoNotOptimize(regfile::parse(readBytes(store.path()))); });
    return parse / rounds;
}

void BM_ReadSettingsAgainstParse(benchmark::State& state) {
    StoreFolder store(int(state.range(0)));
    const double parse = millisecondsOfParse(store);
    double read = 0, settings = 0;
    for (auto _ : state) {
        read += millisecondsOf([&] { benchmark::DoNotOptimize(readBytes(store.path())); });
        settings += millisecondsOf([&] { readSettings(store.dir.path()); });
    }
    const double iterations = double(state.iterations());
    state.counters["ratio_to_parse"] = settings / iterations / parse;
    state.counters["ratio_to_read"] = settings / read;
    state.counters["read_ms"] = read / iterations;
    state.counters["settings_ms"] = settings / iterations;
}

void BM_SaveSettingsAgainstRewrite(benchmark::State& state) {
    StoreFolder store(int(state.range(0)));
    double rewrite = 0, save = 0;
    int round = 0;
    for (auto _ : state) {
        rewrite += millisecondsOf([&] {
            const QByteArray bytes = regfile::format(regfile::parse(readBytes(store.path())));
            QString error;
            if (!replaceFileContent(store.path(), bytes, error))
                qFatal("cannot rewrite the store");
        });
        save += millisecondsOf([&] { saveSettings(store.dir.path(), ++round); });
    }
    state.counters["ratio_to_rewrite"] = save / rewrite;
    state.counters["save_ms"] = save / double(state.iterations());
}

BENCHMARK(BM_ReadSettingsAgainstParse)->Arg(100)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettingsAgainstRewrite)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    return runRegisteredBenchmarks(argc, argv);
}
