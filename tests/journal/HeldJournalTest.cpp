// The journal held in memory: read again only when the file changed on disk, changed in place by the window's
// own appends and removals, loaded in slices that leave the event loop free.
#include "journal/HeldJournal.h"
#include "journal/JournalTableModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
JournalRecord record(const QString& alias, int n) {
    const DateValue base = encodeDate(2024, 1, 1).value();
    return {alias, QStringLiteral("мальчик %1").arg(n), base - 9000 - n, base - 8000 - n, base + n};
}

std::vector<JournalRecord> recordsOf(const JournalTableModel& model) {
    std::vector<JournalRecord> records;
    for (int row = 0; row < model.rowCount(); ++row)
        records.push_back(model.record(row));
    return records;
}

class HeldJournalTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name = QStringLiteral("j.log")) const { return folder.filePath(name); }
    void write(const std::vector<JournalRecord>& records, const QString& name = QStringLiteral("j.log")) const {
        QFile::remove(path(name));
        QByteArray bytes;
        for (const JournalRecord& r : records)
            bytes += encodeRecord(r);
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    std::vector<JournalRecord> onDisk(const QString& name = QStringLiteral("j.log")) const {
        std::vector<JournalRecord> records;
        readRecords(path(name), records);
        return records;
    }
    // The rows and the pairs held are those of the file.
    void expectHeldIsFile(const QString& name = QStringLiteral("j.log")) const {
        EXPECT_EQ(recordsOf(model), onDisk(name));
        EXPECT_EQ(held.pairs(), pairListOf(onDisk(name)));
    }

    QTemporaryDir folder;
    JournalTableModel model;
    HeldJournal held{model};
};

TEST_F(HeldJournalTest, ReadsTheFileAgainOnlyWhenAnotherProgramChangedIt) {
    write({record("Анна-Борис", 1), record("Вера-Глеб", 2), record("анна-борис", 3)});
    ASSERT_TRUE(held.refresh(path()));
    expectHeldIsFile();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_FALSE(held.refresh(path()));
    EXPECT_EQ(resets.count(), 0);

    // Each change is made behind the held journal's back, as another window or program makes it.
    const struct {
        const char* name;
        std::function<void()> change;
        size_t rows;
    } changes[] = {
        {"append", [&] { appendRecord(path(), record("Дина-Ефим", 4)); }, 4},
        {"removal", [&] { deleteRecord(path(), "Анна-Борис", 1); }, 3},
        {"same size, other bytes, new file",
         [&] {
             write({record("Жанна-Зиновий", 5), record("Вера-Глеб", 6), record("Ира-Кирилл", 7)});
         },
         3},
        {"deleted", [&] { QFile::remove(path()); }, 0},
        {"created again", [&] { appendRecord(path(), record("Лена-Марк", 8)); }, 1},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change();
        EXPECT_TRUE(held.refresh(path()));
        EXPECT_EQ(static_cast<size_t>(model.rowCount()), change.rows);
        expectHeldIsFile();
        EXPECT_FALSE(held.refresh(path()));
    }
    // Another journal name is another journal, even with the same bytes.
    QFile::copy(path(), path("k.log"));
    EXPECT_TRUE(held.refresh(path("k.log")));
    expectHeldIsFile("k.log");
}

TEST_F(HeldJournalTest, OwnAppendsAndRemovalsChangeTheRowsInPlace) {
    write({record("Анна-Борис", 1), record("Вера-Глеб", 2), record("анна-борис", 3)});
    held.refresh(path());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removedRows(&model, &QAbstractItemModel::rowsRemoved);

    const JournalRecord added = record("Дина-Ефим", 4);
    EXPECT_TRUE(held.appended(path(), appendRecord(path(), added), added));
    EXPECT_EQ(inserted.count(), 1);
    expectHeldIsFile();
    EXPECT_EQ(held.pairs().last(), "Дина-Ефим");

    // The first record of a pair that has a later one: the pair moves behind the next pair.
    EXPECT_TRUE(held.removed(path(), deleteRecord(path(), "Анна-Борис", 1), 0));
    EXPECT_EQ(removedRows.count(), 1);
    expectHeldIsFile();
    EXPECT_EQ(held.pairs(), (QStringList{"Вера-Глеб", "анна-борис", "Дина-Ефим"}));
    // A removal that did not happen (the record is no longer the one named) changes nothing.
    EXPECT_TRUE(held.removed(path(), deleteRecord(path(), "Нет-Такой", 1), 0));
    expectHeldIsFile();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_FALSE(held.refresh(path()));

    // Another program wrote between: the held rows are not the file's any more, and in-place changes refuse.
    appendRecord(path(), record("Чужая-Пара", 5));
    const JournalRecord own = record("Своя-Пара", 6);
    EXPECT_FALSE(held.appended(path(), appendRecord(path(), own), own));
    EXPECT_TRUE(held.refresh(path()));
    expectHeldIsFile();
}

// Records put back by an undo: in place while the rows are the file's, and the pairs follow them.
TEST_F(HeldJournalTest, RestoredRecordsComeBackInPlace) {
    write({record("Анна-Борис", 1), record("Вера-Глеб", 2), record("Дина-Ефим", 3)});
    held.refresh(path());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const JournalSplice removal = deleteShownRecord(path(), held.shown(), 0);
    ASSERT_TRUE(held.removed(path(), removal.change, 0));
    const QByteArray first = encodeRecord(record("Анна-Борис", 1));
    const JournalSplice restoral = restoreRecords(path(), first, removal.position);
    EXPECT_TRUE(held.restored(path(), restoral.change, static_cast<int>(restoral.position), first));
    expectHeldIsFile();
    EXPECT_EQ(held.pairs().first(), "Анна-Борис");
    EXPECT_EQ(resets.count(), 0);
    EXPECT_FALSE(held.refresh(path()));

    // After "Удалить все" the records come back into a journal that is not there.
    const QByteArray all = model.journalBytes();
    QFile::remove(path());
    held.deleted(path());
    const JournalSplice again = restoreRecords(path(), all, 0);
    EXPECT_TRUE(held.restored(path(), again.change, static_cast<int>(again.position), all));
    expectHeldIsFile();
    EXPECT_EQ(model.rowCount(), 3);

    // Another program wrote between: the rows must be read again.
    appendRecord(path(), record("Чужая-Пара", 4));
    const JournalSplice late = restoreRecords(path(), first, 0);
    EXPECT_FALSE(held.restored(path(), late.change, static_cast<int>(late.position), first));
    EXPECT_TRUE(held.refresh(path()));
    expectHeldIsFile();
}

TEST_F(HeldJournalTest, AppendingToAMissingJournalStartsItInPlace) {
    held.refresh(path());
    EXPECT_EQ(model.rowCount(), 0);
    const JournalRecord first = record("Анна-Борис", 1);
    EXPECT_TRUE(held.appended(path(), appendRecord(path(), first), first));
    expectHeldIsFile();
    held.deleted(path());
    QFile::remove(path());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(held.refresh(path()));
}

TEST_F(HeldJournalTest, LoadsInSlicesThatLeaveTheEventLoopFree) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 10000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 300), n));
    write(records);
    held.setSliceTime(std::chrono::milliseconds(0));
    QSignalSpy progressed(&held, &HeldJournal::progressed);
    QSignalSpy loaded(&held, &HeldJournal::loaded);
    held.load(path());
    EXPECT_TRUE(held.isLoading());
    EXPECT_GT(model.rowCount(), 0);
    EXPECT_LT(model.rowCount(), 10000);
    int turns = 0;
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    while (held.isLoading() && turns < 1000) {
        QCoreApplication::processEvents();
        ++turns;
    }
    EXPECT_TRUE(timerRan); // other work ran between the slices
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_GE(progressed.count(), 4);
    expectHeldIsFile();
    EXPECT_FALSE(held.refresh(path()));
}

// The views do work for every arrival of rows, so the blocks of one slice arrive together.
TEST_F(HeldJournalTest, TheBlocksOfASliceArriveAsOneInsertion) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 10000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 300), n));
    write(records);
    held.setSliceTime(std::chrono::seconds(60));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    held.load(path());
    EXPECT_FALSE(held.isLoading());
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 9999);
    expectHeldIsFile();
}

TEST_F(HeldJournalTest, AnActionDuringALoadSeesTheWholeJournal) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 5000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 7), n));
    write(records);
    held.setSliceTime(std::chrono::milliseconds(0));
    held.load(path());
    ASSERT_TRUE(held.isLoading());
    EXPECT_FALSE(held.refresh(path())); // opening the panel lets the load go on
    ASSERT_TRUE(held.isLoading());
    const JournalRecord added = record("Новая-Пара", 1);
    EXPECT_TRUE(held.appended(path(), appendRecord(path(), added), added));
    EXPECT_FALSE(held.isLoading());
    expectHeldIsFile();
    EXPECT_EQ(model.rowCount(), 5001);
}

// Another journal asked for while one loads replaces it: nothing more of the first one comes in.
TEST_F(HeldJournalTest, AnotherJournalAskedForDuringALoadReplacesIt) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 10000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 300), n));
    write(records);
    write({record("Анна-Борис", 1), record("Вера-Глеб", 2)}, QStringLiteral("k.log"));
    held.setSliceTime(std::chrono::milliseconds(0));
    held.load(path());
    ASSERT_TRUE(held.isLoading());
    EXPECT_TRUE(held.refresh(path(QStringLiteral("k.log"))));
    for (int turns = 0; turns < 100; ++turns)
        QCoreApplication::processEvents();
    EXPECT_FALSE(held.isLoading());
    EXPECT_EQ(held.fileName(), path(QStringLiteral("k.log")));
    expectHeldIsFile(QStringLiteral("k.log"));
}

// An action that needs the whole journal (a letter, a printout) reads out a load under way: that ends the load as
// its last slice would, with `loaded` once, which takes the window's busy pointer away.
TEST_F(HeldJournalTest, ReadingOutALoadEndsItWithLoadedOnce) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 5000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 7), n));
    write(records);
    held.setSliceTime(std::chrono::milliseconds(0));
    QSignalSpy loaded(&held, &HeldJournal::loaded);
    held.load(path());
    ASSERT_TRUE(held.isLoading());
    ASSERT_EQ(loaded.count(), 0);
    held.finishLoading();
    EXPECT_FALSE(held.isLoading());
    EXPECT_EQ(loaded.count(), 1);
    expectHeldIsFile();
    for (int turns = 0; turns < 10; ++turns)
        QCoreApplication::processEvents();
    held.finishLoading();
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(HeldJournalTest, AJournalCutShortWhileLoadingKeepsTheRowsReadAndSaysWhy) {
    std::vector<JournalRecord> records;
    for (int n = 0; n < 10000; ++n)
        records.push_back(record(QStringLiteral("Пара-%1").arg(n % 7), n));
    write(records);
    held.setSliceTime(std::chrono::milliseconds(0));
    QSignalSpy failed(&held, &HeldJournal::failed);
    held.load(path());
    const int first = model.rowCount();
    ASSERT_TRUE(held.isLoading());
    // Not one of the program's own changes: another program cuts the file in place.
    ASSERT_TRUE(QFile::resize(path(), 100 * JournalRecordSize));
    for (int turns = 0; held.isLoading() && turns < 1000; ++turns)
        QCoreApplication::processEvents();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains("короче")) << failed.at(0).at(0).toString().toStdString();
    EXPECT_GE(model.rowCount(), first);
    // What was shown is not taken for the journal: the next look reads it.
    EXPECT_TRUE(held.refresh(path()));
    expectHeldIsFile();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
