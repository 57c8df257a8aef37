// The journal table must load a large journal at no more than the cost of reading and decoding it, and hold
// it in little more memory than the file takes; removing the first of 100,000 records must cost no more than
// twice a plain copy of the file.
#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"

#include "bench/BenchSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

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

// Every record with a pair of its own.
JournalRecord distinctPairRecord(int n) {
    JournalRecord record = sampleRecord(n);
    record.pairAlias = QStringLiteral("Пара-%1").arg(n);
    return record;
}

// One journal per size and kind, written once through the journal's own append format.
QString journalOf(int count, JournalRecord (*recordOf)(int) = sampleRecord) {
    static std::map<std::pair<int, JournalRecord (*)(int)>, QString> made;
    if (auto it = made.find({count, recordOf}); it != made.end())
        return it->second;
    const QString name =
        folder().filePath(QStringLiteral("bench%1%2.log").arg(count).arg(recordOf == sampleRecord ? "" : "d"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * JournalRecordSize);
    for (int n = 0; n < count; ++n)
        bytes += encodeRecord(recordOf(n));
    file.write(bytes);
    file.close();
    return made[{count, recordOf}] = name;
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

// The floor of a load: the file's bytes read into a new block of memory (or into `reused`, memory already written),
// as one read.
void readBytesOf(const QString& name, QByteArray* reused = nullptr) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(name));
    QByteArray fresh;
    QByteArray& bytes = reused ? *reused : fresh;
    bytes.resize(file.size());
    if (file.read(bytes.data(), bytes.size()) != bytes.size())
        qFatal("cannot read %s", qPrintable(name));
    benchmark::DoNotOptimize(bytes.data());
}

// The window's journal table: neither header shown, and scrolled by pixels, so that rows added at the end cost the
// view no walk over all the rows held.
void setUpAsTheWindow(QTableView& view) {
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(640, 180);
}

// Both in one run, alternately, in processor time: loading the journal as the window does it (in slices on the
// event loop, into a model that a table view shows) against reading the same bytes (ratio_load_to_read), and the
// heap the loaded table holds against the file's size (memory_to_file). The view's first paint of the loaded rows
// comes after the load and costs the same at any size: paint_after_ms. Against a read into memory already written,
// which pays no first writing of new memory: ratio_load_to_read_reused. The old measure, reading and decoding
// every field of every record, is kept as ratio_load_to_decode.
void BM_LoadTableAgainstRead(benchmark::State& state) {
    // Both take their large blocks from the system, as a first load does: otherwise which of the two gets memory
    // the process has already written depends on the allocator's history, and writing new memory costs more than
    // reading the file. (The threshold stays fixed for the benchmarks run after this one.)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const auto fromTheSystem = [](const std::function<void()>& step) {
        malloc_trim(0);
        return threadCpuMillisecondsOf(step);
    };
    const QString name = journalOf(int(state.range(0)));
    const double fileSize = double(QFileInfo(name).size());
    std::vector<double> reads, reusedReads, decodes, loads, paints;
    QByteArray written;
    double held = 0;
    for (auto _ : state) {
        reads.push_back(fromTheSystem([&] { readBytesOf(name); }));
        reusedReads.push_back(threadCpuMillisecondsOf([&] { readBytesOf(name, &written); }));
        decodes.push_back(threadCpuMillisecondsOf([&] {
            std::vector<JournalRecord> records;
            readRecords(name, records);
            benchmark::DoNotOptimize(records.data());
        }));
        const size_t before = heapInUse();
        auto model = std::make_unique<JournalTableModel>();
        HeldJournal journal(*model);
        QTableView view;
        setUpAsTheWindow(view);
        view.setModel(model.get());
        view.show();
        QCoreApplication::processEvents();
        loads.push_back(fromTheSystem([&] {
            journal.load(name);
            while (journal.isLoading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }));
        paints.push_back(threadCpuMillisecondsOf([] { QCoreApplication::processEvents(); }));
        held = std::max(held, double(heapInUse()) - double(before));
        view.setModel(nullptr);
    }
    state.counters["read_ms"] = median(reads);
    state.counters["load_ms"] = median(loads);
    state.counters["paint_after_ms"] = median(paints);
    state.counters["ratio_load_to_read"] = median(loads) / median(reads);
    state.counters["ratio_load_to_read_reused"] = median(loads) / median(reusedReads);
    state.counters["ratio_load_to_decode"] = median(loads) / median(decodes);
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

// One plain copy of the file, read and written in blocks, synced to the disk as a removal syncs the journal when
// `sync` says so.
void copyFile(const QString& source, const QString& copy, bool sync) {
    static QByteArray block(1 << 20, Qt::Uninitialized);
    QFile in(source);
    QFile out(copy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot copy %s", qPrintable(source));
    for (qint64 got; (got = in.read(block.data(), block.size())) > 0;)
        if (out.write(block.constData(), got) != got)
            qFatal("cannot write %s", qPrintable(copy));
    if (sync && ::fsync(out.handle()) != 0)
        qFatal("cannot sync %s", qPrintable(copy));
}

// The measure for a removal, which writes the journal anew beside the old one: a plain copy of the file, with and
// without syncing it to the disk as the removal does.
void copyJournal(benchmark::State& state, bool sync) {
    const QString source = journalOf(int(state.range(0)));
    const QString copy = folder().filePath(QStringLiteral("copy.log"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        ::sync();
        state.ResumeTiming();
        copyFile(source, copy, sync);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyJournal(benchmark::State& state) {
    copyJournal(state, false);
}

void BM_CopyJournalSynced(benchmark::State& state) {
    copyJournal(state, true);
}

// Removing the first row as the window does it (the journal written anew without the record and synced, then the
// rows and pairs held changed in place and the view told) against a synced copy of the same file, alternately:
// ratio_remove_to_copy compares the medians of the elapsed times, ratio_cpu those of this thread's processor times.
void BM_RemoveAgainstSyncedCopy(benchmark::State& state) {
    const QString source = journalOf(int(state.range(0)));
    const QString work = folder().filePath(QStringLiteral("remove.log"));
    const QString copy = folder().filePath(QStringLiteral("remove-copy.log"));
    std::vector<double> removals, copies, removalsCpu, copiesCpu;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::remove(copy);
        if (!QFile::copy(source, work))
            qFatal("cannot copy %s", qPrintable(source));
        JournalTableModel model;
        HeldJournal held(model);
        QTableView view;
        setUpAsTheWindow(view);
        view.setModel(&model);
        view.show();
        held.load(work);
        held.finishLoading();
        QCoreApplication::processEvents();
        // Neither pays for the other's writing, nor for the set-up's.
        ::sync();
        state.ResumeTiming();
        double cpu = threadCpuTime();
        removals.push_back(millisecondsOf([&] {
            const JournalSplice removal = deleteShownRecord(work, held.shown(), 0);
            if (!removal.change.changed || !held.removed(work, removal.change, 0))
                qFatal("the first record of %s was not removed", qPrintable(work));
            QCoreApplication::processEvents();
        }));
        removalsCpu.push_back(threadCpuTime() - cpu);
        ::sync();
        cpu = threadCpuTime();
        copies.push_back(millisecondsOf([&] { copyFile(source, copy, true); }));
        copiesCpu.push_back(threadCpuTime() - cpu);
        state.PauseTiming();
        view.setModel(nullptr);
        state.ResumeTiming();
    }
    state.counters["remove_ms"] = median(removals);
    state.counters["copy_ms"] = median(copies);
    state.counters["ratio_remove_to_copy"] = median(removals) / median(copies);
    state.counters["ratio_cpu"] = median(removalsCpu) / median(copiesCpu);
}

// What the window does to show a journal of distinct pairs, against the bare read and decode of the same file,
// alternately, in processor time: the rows into the table and the pair list (ratio_load_to_read), and the pair list
// into the alias list box as well (ratio_load_with_list_to_read).
void BM_LoadDistinctPairsAgainstRead(benchmark::State& state) {
    const QString name = journalOf(int(state.range(0)), distinctPairRecord);
    std::vector<double> reads, loads, lists, pairs;
    for (auto _ : state) {
        reads.push_back(threadCpuMillisecondsOf([&] {
            std::vector<JournalRecord> records;
            readRecords(name, records);
            benchmark::DoNotOptimize(records.data());
        }));
        JournalTableModel model;
        HeldJournal held(model);
        loads.push_back(threadCpuMillisecondsOf([&] { held.refresh(name); }));
        QComboBox box;
        box.setEditable(true);
        lists.push_back(threadCpuMillisecondsOf([&] { box.addItems(held.pairs()); }));
        pairs.push_back(
            threadCpuMillisecondsOf([&] { benchmark::DoNotOptimize(pairListOfJournal(model.journalBytes())); }));
    }
    state.counters["read_ms"] = median(reads);
    state.counters["load_ms"] = median(loads);
    state.counters["pairs_alone_ms"] = median(pairs);
    state.counters["list_box_ms"] = median(lists);
    state.counters["ratio_load_to_read"] = median(loads) / median(reads);
    state.counters["ratio_load_with_list_to_read"] = (median(loads) + median(lists)) / median(reads);
}

// The panel opened again and one record appended with the journal held, as the window does them, with a table
// view showing the rows: 100,000 records against an empty journal, alternately, in processor time.
void BM_ReopenAndAppendAgainstEmpty(benchmark::State& state) {
    const QString big = folder().filePath(QStringLiteral("reopen-big.log"));
    const QString empty = folder().filePath(QStringLiteral("reopen-empty.log"));
    QFile::remove(big);
    QFile::remove(empty);
    QFile::copy(journalOf(int(state.range(0))), big);
    struct Shown {
        JournalTableModel model;
        HeldJournal held{model};
        QTableView view;
        QString name;
    } shown[2];
    shown[0].name = big;
    shown[1].name = empty;
    for (Shown& one : shown) {
        setUpAsTheWindow(one.view);
        one.view.setModel(&one.model);
        one.view.show();
        one.held.refresh(one.name);
    }
    std::vector<double> reopen[2], append[2];
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Shown& one = shown[i];
            reopen[i].push_back(threadCpuMillisecondsOf([&] {
                one.held.refresh(one.name);
                QCoreApplication::processEvents();
            }));
            const JournalRecord record = sampleRecord(++n);
            append[i].push_back(threadCpuMillisecondsOf([&] {
                if (!one.held.appended(one.name, appendRecord(one.name, record), record))
                    one.held.refresh(one.name);
                QCoreApplication::processEvents();
            }));
        }
    }
    state.counters["reopen_ms"] = median(reopen[0]);
    state.counters["reopen_empty_ms"] = median(reopen[1]);
    state.counters["ratio_reopen_to_empty"] = median(reopen[0]) / median(reopen[1]);
    state.counters["append_ms"] = median(append[0]);
    state.counters["append_empty_ms"] = median(append[1]);
    state.counters["ratio_append_to_empty"] = median(append[0]) / median(append[1]);
}

// Loading a journal after the first frame, with a table view showing the rows: the longest stretch the event
// loop was held (a timer asks every millisecond), in elapsed time and in this thread's processor time (which
// leaves out the waits of a machine shared with other work), and the heap the loaded rows and pairs hold against
// the file.
void BM_LoadWhileTheEventLoopRuns(benchmark::State& state) {
    const QString name = journalOf(int(state.range(0)));
    const double fileSize = double(QFileInfo(name).size());
    std::vector<double> longest, longestCpu, total;
    double held = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto model = std::make_unique<JournalTableModel>();
        auto journal = std::make_unique<HeldJournal>(*model);
        QTableView view;
        setUpAsTheWindow(view);
        view.setModel(model.get());
        view.show();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        double last = 0, gap = 0, lastCpu = 0, gapCpu = 0;
        QTimer tick;
        tick.setInterval(1);
        const auto measure = [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            const double cpu = threadCpuTime();
            gap = std::max(gap, now - last);
            gapCpu = std::max(gapCpu, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        };
        QObject::connect(&tick, &QTimer::timeout, measure);
        clock.start();
        lastCpu = threadCpuTime();
        tick.start();
        // The first slice runs inside the call, as it does inside the window's first-frame handler.
        journal->load(name);
        measure();
        while (journal->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        total.push_back(double(clock.nsecsElapsed()) / 1e6);
        longest.push_back(gap);
        longestCpu.push_back(gapCpu);
        held = std::max(held, double(heapInUse()) - double(before));
        view.setModel(nullptr);
    }
    state.counters["longest_hold_ms"] = median(longest);
    state.counters["longest_hold_max_ms"] = *std::max_element(longest.begin(), longest.end());
    state.counters["longest_hold_cpu_ms"] = median(longestCpu);
    state.counters["longest_hold_cpu_max_ms"] = *std::max_element(longestCpu.begin(), longestCpu.end());
    state.counters["load_ms"] = median(total);
    state.counters["memory_to_file"] = held / fileSize;
}

BENCHMARK(BM_LoadDistinctPairsAgainstRead)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenAndAppendAgainstEmpty)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWhileTheEventLoopRuns)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableAgainstRead)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableIntoView)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteFirstRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAgainstSyncedCopy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyJournal)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyJournalSynced)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
