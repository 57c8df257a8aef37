/*
 * Checks the table model that turns held journal bytes into numbered rows of text, with no view
 * attached. Each test fills a model from records, raw bytes or a partly read file and compares its
 * rows, cells or signals with values written by hand. The fixture diverts Qt's messages into one
 * shared list for the length of a test. Where a model tester watches the model, its complaints
 * land there as warnings, so such a test ends by asking that the list is empty.
 */
#include "journal/JournalTableModel.h"

#include "journal/JournalFile.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>

namespace {
// Shared by the whole process, because Qt's message handler is a plain function that carries no
// state of its own.
QStringList warnings;

// Keeps warnings and worse; debug and info messages are dropped, so they cannot fail a test.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}

DateValue date(int year, int month, int day) {
    return encodeDate(year, month, day).value();
}

// The second record is the awkward one: an empty result, two dates that are no calendar day (NaN
// and 1e300) and a date of 0, which is a valid day.
std::vector<JournalRecord> sample() {
    return {{QStringLiteral("Адам-Ева"), QStringLiteral("Мальчик"), date(1974, 10, 24), date(1976, 3, 8),
             date(2024, 1, 31)},
            {QStringLiteral("Иван-Мария"), QString(), std::numeric_limits<double>::quiet_NaN(), 1e300, 0}};
}

class JournalTableModelTest : public testing::Test {
protected:
    void SetUp() override {
        warnings.clear();
        previous = qInstallMessageHandler(collectWarnings);
    }
    void TearDown() override { qInstallMessageHandler(previous); }

    QtMessageHandler previous = nullptr;
};

TEST_F(JournalTableModelTest, PassesTheModelTesterThroughResetsAndClear) {
    JournalTableModel model;
    // Reports a broken model rule as a warning instead of ending the process. It is declared after
    // the model, so it is destroyed first and never watches a dead one.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setRecords(sample());
    model.setRecords({sample()[1]});
    model.clear();
    model.setRecords(sample());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// Records read straight into the held bytes are no rows until shown; then they arrive as one insertion, before any
// other change, and a read that fails adds none.
TEST_F(JournalTableModelTest, RecordsReadBecomeRowsWhenShown) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("j.log"));
    std::vector<JournalRecord> records;
    for (int n = 0; n < 5; ++n)
        records.push_back({QStringLiteral("Пара-%1").arg(n), QStringLiteral("Мальчик"), date(1974, 10, 24),
                           date(1976, 3, 8), date(2024, 1, 1 + n)});
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const JournalRecord& record : records)
            file.write(encodeRecord(record));
    }
    JournalTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    JournalReading reading(name);
    // Takes the first two of the five records and the next call the third: the reading keeps its
    // place between calls.
    EXPECT_EQ(model.readRecords(reading, 2), 2);
    EXPECT_EQ(model.readRecords(reading, 1), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.record(0), JournalRecord{});
    const JournalRecord added = sample()[0];
    model.appendJournalBytes(encodeRecord(added)); // the records read come first
    ASSERT_EQ(inserted.count(), 2);
    // Argument 2 of the signal is the last row: 2 means rows 0 to 2 came together, and the second
    // insertion is the appended row 3.
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.record(2), records[2]);
    EXPECT_EQ(model.record(3), added);
    // Three records are already read, so the shortened file has one left where the next call asks
    // for two.
    ASSERT_TRUE(QFile::resize(name, 4 * JournalRecordSize)); // the journal cut short by another program
    EXPECT_THROW(model.readRecords(reading, 2), JournalError);
    EXPECT_EQ(model.rowCount(), 4);
    // Three records read and one appended: nothing the failed call may have read is kept.
    EXPECT_EQ(model.journalBytes().size(), 4 * JournalRecordSize);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(JournalTableModelTest, HeadersAreTheColumnNames) {
    JournalTableModel model;
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers.append(model.headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, (QStringList{"№", "Псевдоним", "Адам", "Ева", "ДатаХ", "Результат"}));
}

TEST_F(JournalTableModelTest, CellsShowNumberAliasDatesAndResult) {
    JournalTableModel model;
    model.setRecords(sample());
    ASSERT_EQ(model.rowCount(), 2);
    // NaN and 1e300 show as blank, while 0 shows as 30.12.1899, the day the count starts from.
    const QStringList expected[] = {{"1", "Адам-Ева", "24.10.1974", "08.03.1976", "31.01.2024", "Мальчик"},
                                    {"2", "Иван-Мария", "", "", "30.12.1899", ""}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < JournalTableModel::ColumnCount; ++column) {
            EXPECT_EQ(model.data(model.index(row, column)).toString(), expected[row][column]) << row << column;
            EXPECT_EQ(model.cellText(row, column), expected[row][column]) << row << column;
        }
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
}

TEST_F(JournalTableModelTest, NumbersFollowThePositionAfterAReload) {
    JournalTableModel model;
    // Twelve equal records, so the 12 can only come from the row's position.
    model.setRecords(std::vector<JournalRecord>(12, sample()[0]));
    EXPECT_EQ(model.cellText(11, JournalTableModel::NumberColumn), "12");
    model.setRecords({sample()[1]});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cellText(0, JournalTableModel::AliasColumn), "Иван-Мария");
    EXPECT_EQ(model.record(0).pairAlias, "Иван-Мария");
}

TEST_F(JournalTableModelTest, HoldsTheFileBytesAndDecodesARowWhenAskedFor) {
    QByteArray bytes;
    for (const JournalRecord& r : sample())
        bytes += encodeRecord(r);
    JournalTableModel fromRecords;
    fromRecords.setRecords(sample());
    JournalTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The bytes after the second record make no row and are not held, as the size check below
    // shows.
    model.setJournalBytes(bytes + "a broken record");
    ASSERT_EQ(model.rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < JournalTableModel::ColumnCount; ++column)
            EXPECT_EQ(model.cellText(row, column), fromRecords.cellText(row, column)) << row << column;
    EXPECT_EQ(model.record(0), sample()[0]);
    EXPECT_EQ(model.heldBytes(), 2 * JournalRecordSize);
    model.setJournalBytes({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.cellText(0, JournalTableModel::AliasColumn), "");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
