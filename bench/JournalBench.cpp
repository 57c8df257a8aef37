// The journal table must load a large journal at no more than the cost of reading and decoding it, and hold
// it in little more memory than the file takes; removing the first of 100,000 records must cost no more than
// twice a plain copy of the file.
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"

#include "bench/BenchSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace {
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

JournalRecord sampleRecord(int n) {
    const DateValue base = encodeDate(2024, 1, 1).value();
    return {QStringLiteral("Пара-%1").arg(n % 200), QStringLiteral("Вероятнее всего мальчик, роды 07.10.2024, Весы"),
            base - 18000 - n % 5000, base - 15000 - n % 4000, base + n % 365};
}

// One journal per size, written once through the journal's own append format.
QString journalOf(int count) {
    static std::map<int, QString> made;
    if (auto it = made.find(count); it != made.end())
        return it->second;
    const QString name = folder().filePath(QStringLiteral("bench%1.log").arg(count));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * JournalRecordSize);
    for (int n = 0; n < count; ++n)
        bytes += encodeRecord(sampleRecord(n));
    file.write(bytes);
    file.close();
    return made[count] = name;
}

void BM_ReadRecords(benchmark::State& state) {
    const QString name = journalOf(int(state.range(0)));
    // The previous result lives until the next one is read, as the table's records do, so both benchmarks
    // meet the allocator in the same state.
    std::vector<JournalRecord> previous;
    for (auto _ : state) {
        std::vector<JournalRecord> records;
        readRecords(name, records);
        benchmark::DoNotOptimize(records.data());
        previous = std::move(records);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the window does to show a journal: the file's bytes into the table, the pair list from their aliases.
void loadJournal(const QString& name, JournalTableModel& model) {
    QByteArray bytes;
    readJournalBytes(name, bytes);
    const QStringList pairs = pairListOfJournal(bytes);
    benchmark::DoNotOptimize(pairs.size());
    model.setJournalBytes(std::move(bytes));
}

void loadTable(benchmark::State& state, QTableView* view) {
    const QString name = journalOf(int(state.range(0)));
    JournalTableModel model;
    if (view)
        view->setModel(&model);
    for (auto _ : state) {
        loadJournal(name, model);
        if (view)
            QCoreApplication::processEvents();
    }
    if (view)
        view->setModel(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Heap in use, mapped blocks included.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Both in one run, alternately: loading the table against the bare read and decode of the same file
// (ratio_load_to_read), and the heap the loaded table holds against the file's size (memory_to_file).
void BM_LoadTableAgainstRead(benchmark::State& state) {
    const QString name = journalOf(int(state.range(0)));
    const double fileSize = double(QFileInfo(name).size());
    double read = 0, load = 0, held = 0;
    for (auto _ : state) {
        read += millisecondsOf([&] {
            std::vector<JournalRecord> records;
            readRecords(name, records);
            benchmark::DoNotOptimize(records.data());
        });
        const size_t before = heapInUse();
        auto model = std::make_unique<JournalTableModel>();
        load += millisecondsOf([&] { loadJournal(name, *model); });
        held = std::max(held, double(heapInUse()) - double(before));
    }
    state.counters["ratio_load_to_read"] = load / read;
    state.counters["memory_to_file"] = held / fileSize;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadTable(benchmark::State& state) {
    loadTable(state, nullptr);
}

void BM_LoadTableIntoView(benchmark::State& state) {
    QTableView view;
    view.resize(640, 180);
    view.show();
    loadTable(state, &view);
}

void BM_DeleteFirstRecord(benchmark::State& state) {
    const QString source = journalOf(int(state.range(0)));
    const QString work = folder().filePath(QStringLiteral("work.log"));
    const QString alias = sampleRecord(0).pairAlias;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        if (!QFile::copy(source, work))
            qFatal("cannot copy %s", qPrintable(source));
        // The copy's own writing to the disk would otherwise be paid by the removal's sync.
        ::sync();
        state.ResumeTiming();
        deleteRecord(work, alias, 1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The measure for a removal, which writes the journal anew beside the old one: a plain copy of the file, read
// and written in blocks, with and without syncing it to the disk as the removal does.
void copyJournal(benchmark::State& state, bool sync) {
    const QString source = journalOf(int(state.range(0)));
    const QString copy = folder().filePath(QStringLiteral("copy.log"));
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        ::sync();
        state.ResumeTiming();
        QFile in(source);
        QFile out(copy);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            qFatal("cannot copy %s", qPrintable(source));
        for (qint64 got; (got = in.read(block.data(), block.size())) > 0;)
            if (out.write(block.constData(), got) != got)
                qFatal("cannot write %s", qPrintable(copy));
        if (sync && ::fsync(out.handle()) != 0)
            qFatal("cannot sync %s", qPrintable(copy));
        out.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyJournal(benchmark::State& state) {
    copyJournal(state, false);
}

void BM_CopyJournalSynced(benchmark::State& state) {
    copyJournal(state, true);
}

BENCHMARK(BM_ReadRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableAgainstRead)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableIntoView)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteFirstRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyJournal)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyJournalSynced)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
