// Exporting a large journal (10,000 and 100,000 rows) to "Log.html" and "Plodvex.rtf" must cost no more than twice
// writing the same number of bytes to the same two files; 10 rows show the fixed cost of an export.
#include "app/ViewTable.h"
#include "journal/JournalTableModel.h"
#include "output/CtrlToRTF.h"
#include "output/JournalPdf.h"
#include "platform/FileReplacement.h"

#include "bench/BenchSupport.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <fstream>
#include <string>

namespace {
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString pagePath() {
    return folder().filePath(QStringLiteral("Log.html"));
}

QString documentPath() {
    return folder().filePath(QStringLiteral("Plodvex.rtf"));
}

DocumentTitle benchTitle() {
    return {QStringLiteral("Plodvex v.6"), [] { return QDateTime::currentDateTime(); },
            QLocale(QLocale::Russian, QLocale::Russia)};
}

JournalRecord sampleRecord(int n) {
    const DateValue base = encodeDate(2024, 1, 1).value();
    return {QStringLiteral("Пара-%1").arg(n % 200), QStringLiteral("Вероятнее всего мальчик, роды 07.10.2024, Весы"),
            base - 18000 - n % 5000, base - 15000 - n % 4000, base + n % 365};
}

std::vector<JournalRecord> sampleJournal(int count) {
    std::vector<JournalRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        records.push_back(sampleRecord(n));
    return records;
}

// The journal table as the window holds it, with the column widths of the window.
struct JournalView {
    explicit JournalView(int rows) {
        model.setRecords(sampleJournal(rows));
        view.setModel(&model);
        const int widths[] = {30, 100, 80, 80, 80, 200};
        for (int column = 0; column < 6; ++column)
            view.setColumnWidth(column, widths[column]);
    }
    JournalTableModel model;
    QTableView view;
};

// As the window's preview does it.
void exportBoth(const ExportTable& table) {
    writeJournalExport(table, pagePath(), true, documentPath(), benchTitle(), 96);
}

qint64 exportedBytes() {
    return QFile(pagePath()).size() + QFile(documentPath()).size();
}

// Both writers, from the table already taken from the view.
void BM_ExportWriters(benchmark::State& state) {
    JournalView journal(int(state.range(0)));
    const ExportTable table = tableOfView(journal.view);
    for (auto _ : state)
        exportBoth(table);
    state.SetBytesProcessed(state.iterations() * exportedBytes());
}

// What a click costs: the table taken from the view, then both writers.
void BM_ExportFromView(benchmark::State& state) {
    JournalView journal(int(state.range(0)));
    for (auto _ : state)
        exportBoth(tableOfView(journal.view));
    state.SetBytesProcessed(state.iterations() * exportedBytes());
}

void writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Truncate) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | mode) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
}

// The floor: the same number of bytes, already made, written to the same two files.
void BM_WriteSameBytes(benchmark::State& state) {
    JournalView journal(int(state.range(0)));
    exportBoth(tableOfView(journal.view));
    const QByteArray page(QFile(pagePath()).size(), 'x');
    const QByteArray document(QFile(documentPath()).size(), 'x');
    for (auto _ : state) {
        writeFile(pagePath(), page);
        writeFile(documentPath(), document);
    }
    state.SetBytesProcessed(state.iterations() * (page.size() + document.size()));
}

// The goal in one run: a click's export against writing the same bytes into two new files, alternately, so that both
// see the same state of the disk and the machine; ratio_export_to_write compares the medians of this thread's
// processor times (steady on a shared machine), ratio_elapsed those of the elapsed times. The export replaces the
// old files and frees their contents on a worker thread; the floor makes new files and frees nothing. The old
// floor, writing with O_TRUNC over the files the export has just written (which pays the freeing of their blocks),
// is kept as ratio_export_to_truncating_write, in elapsed time.
void BM_ExportAgainstWrite(benchmark::State& state) {
    JournalView journal(int(state.range(0)));
    exportBoth(tableOfView(journal.view));
    const QByteArray page(QFile(pagePath()).size(), 'x');
    const QByteArray document(QFile(documentPath()).size(), 'x');
    const QString newPage = folder().filePath(QStringLiteral("floor.html"));
    const QString newDocument = folder().filePath(QStringLiteral("floor.rtf"));
    std::vector<double> exports, writes, exportsElapsed, writesElapsed, truncatingWrites;
    for (auto _ : state) {
        double cpu = threadCpuTime();
        exportsElapsed.push_back(millisecondsOf([&] { exportBoth(tableOfView(journal.view)); }));
        exports.push_back(threadCpuTime() - cpu);
        // The old files' contents are freed on a worker thread; that must not fall into the measure of the writes.
        waitForOldContentFreed();
        QFile::remove(newPage);
        QFile::remove(newDocument);
        cpu = threadCpuTime();
        writesElapsed.push_back(millisecondsOf([&] {
            writeFile(newPage, page, QIODevice::NewOnly);
            writeFile(newDocument, document, QIODevice::NewOnly);
        }));
        writes.push_back(threadCpuTime() - cpu);
        truncatingWrites.push_back(millisecondsOf([&] {
            writeFile(pagePath(), page);
            writeFile(documentPath(), document);
        }));
    }
    state.counters["export_ms"] = median(exports);
    state.counters["write_ms"] = median(writes);
    state.counters["ratio_export_to_write"] = median(exports) / median(writes);
    state.counters["ratio_elapsed"] = median(exportsElapsed) / median(writesElapsed);
    state.counters["ratio_export_to_truncating_write"] = median(exportsElapsed) / median(truncatingWrites);
}

// Kilobytes of the process's resident memory: the peak since the last reset, or now.
qint64 residentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::char_traits<char>::length(field)));
    return -1;
}

// The peak resident memory is counted again from what the process holds now.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Printing the journal as the window does (layout, then the pages into the PDF file): the time per thousand rows,
// which should not grow with the rows, and the memory the printout took above what the journal holds.
void BM_PrintJournal(benchmark::State& state) {
    JournalView journal(int(state.range(0)));
    const QString pdf = folder().filePath(QStringLiteral("Plodvex.pdf"));
    std::vector<double> times;
    qint64 peakGrowth = 0;
    int pages = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 before = residentKilobytes("VmRSS:");
        times.push_back(threadCpuMillisecondsOf([&] {
            const ExportTable table = tableOfView(journal.view);
            const JournalPrintout printout(table, benchTitle());
            printout.write(pdf);
            pages = printout.pageCount();
        }));
        peakGrowth = std::max(peakGrowth, residentKilobytes("VmHWM:") - before);
    }
    state.counters["pages"] = pages;
    state.counters["cpu_ms_per_1000_rows"] = median(times) * 1000 / double(state.range(0));
    state.counters["peak_memory_growth_mb"] = double(peakGrowth) / 1024;
    state.counters["pdf_mb"] = double(QFile(pdf).size()) / (1024 * 1024);
}

BENCHMARK(BM_PrintJournal)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintJournal)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWriters)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFromView)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAgainstWrite)->Arg(10)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAgainstWrite)->Arg(10000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAgainstWrite)->Arg(100000)->Iterations(40)->Unit(benchmark::kMillisecond);
} // namespace
