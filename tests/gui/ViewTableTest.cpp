// The table the exports read is the table the user sees: the journal's rows taken straight from its bytes must
// give the very texts the view shows, also for records only a damaged or foreign file holds.
#include "app/ViewTable.h"
#include "journal/JournalTableModel.h"
#include "output/CtrlToRTF.h"

#include <QTableView>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Builds one journal record byte by byte: alias length at 0, alias text from 1, result length at
// 21, result text from 22, then three doubles at 72, 80 and 88. An alias over 20 bytes would run
// into the result's length byte, and a result over 50 into the first date. Without aliasLength the
// true length is stored; any other value goes in as given, even when it contradicts the text.
QByteArray storedRecord(std::initializer_list<unsigned char> alias, std::initializer_list<unsigned char> result,
                        double father, double mother, double dataX, int aliasLength = -1) {
    QByteArray bytes(JournalRecordSize, '\0');
    bytes[0] = static_cast<char>(aliasLength >= 0 ? aliasLength : static_cast<int>(alias.size()));
    std::copy(alias.begin(), alias.end(), bytes.begin() + 1);
    bytes[21] = static_cast<char>(result.size());
    std::copy(result.begin(), result.end(), bytes.begin() + 22);
    int offset = 72;
    for (const double date : {father, mother, dataX}) {
        quint64 bits;
        // The double's bits are copied into an integer so that the byte order can be fixed; the
        // record then comes out the same on a big-endian machine.
        std::memcpy(&bits, &date, sizeof bits);
        qToLittleEndian(bits, bytes.data() + offset);
        offset += 8;
    }
    return bytes;
}
} // namespace

TEST(TableOfView, JournalRowsMatchWhatTheViewShows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QByteArray journal;
    journal += storedRecord({0xC0, 0xE4, 0xE0, 0xEC, '&', '{'}, {'m', 0x98, 0xB8}, 27326, 27717.5, 39217);
    journal += storedRecord({}, {}, 0, nan, -700000);                                  // empty and damaged
    journal += storedRecord({'a', 'b', 'c'}, {'r'}, 2958465, 1e300, 27326.25, 255);    // length past capacity
    // The stored length of 2 cuts off the third alias byte, so the text is a NUL and an "x". The
    // fraction 3723 / 86400 of a day is 01:02:03.
    journal += storedRecord({0, 'x', 0}, {0x7F, 0xFF}, 27326 + 3723.0 / 86400, -1, 2); // NUL inside, day -1
    JournalTableModel model;
    model.setJournalBytes(journal);
    QTableView view;
    view.setModel(&model);
    // Set before tableOfView() runs, because the export table takes its column widths from the
    // view.
    view.setColumnWidth(0, 33);
    view.setColumnWidth(5, 250);

    const ExportTable table = tableOfView(view);

    ASSERT_EQ(table.columns.size(), size_t(JournalTableModel::ColumnCount));
    EXPECT_EQ(table.columns[0].caption, QStringLiteral("№"));
    EXPECT_EQ(table.columns[0].width, 33);
    EXPECT_EQ(table.columns[5].width, 250);
    // Fatal on a mismatch, since the loops below use the model's counts to index the table.
    ASSERT_EQ(table.rowCount(), model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        ASSERT_EQ(table.cellCount(row), JournalTableModel::ColumnCount);
        for (int column = 0; column < JournalTableModel::ColumnCount; ++column)
            EXPECT_EQ(table.cellText(row, column), model.index(row, column).data().toString())
                << "row " << row << " column " << column;
    }
    // A length past the capacity reads as the capacity, never past the field.
    EXPECT_EQ(table.cellText(2, 1), QStringLiteral("abc") + QString(PairAliasCapacity - 3, QChar(0)));
}

// The RTF writer sizes the first column from the longest row number, which the journal's rows say without being read;
// the document must be the one that reading every row gives.
TEST(TableOfView, TheLongestRowNumberIsKnownWithoutReadingTheRows) {
    const QByteArray record = storedRecord({'a', '{'}, {'r'}, 27326, 27717, 39217);
    const DocumentTitle title{QStringLiteral("Plodvex v.6"),
                              [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); },
                              QLocale(QLocale::Russian, QLocale::Russia)};
    for (const int rows : {0, 1, 9, 10, 99, 100, 10000}) {
        JournalTableModel model;
        model.setJournalBytes(record.repeated(rows));
        QTableView view;
        view.setModel(&model);
        const ExportTable table = tableOfView(view);
        ExportTable held;
        held.columns = table.columns;
        size_t widest = 0;
        for (int row = 0; row < rows; ++row) {
            const ExportTable::Row cells = table.row(row);
            widest = std::max(widest, cells.cell(0).size());
            std::vector<size_t> ends;
            for (int cell = 0; cell < cells.cellCount(); ++cell)
                ends.push_back(
                    static_cast<size_t>(cells.cell(cell).data() + cells.cell(cell).size() - cells.allBytes().data()));
            held.addRowOfCells(cells.allBytes(), ends);
        }
        EXPECT_EQ(table.widestFirstCell(), widest) << rows;
        QByteArray fromSource, fromHeld;
        ListViewToRTF(table, QString(), fromSource, title, 96);
        ListViewToRTF(held, QString(), fromHeld, title, 96);
        EXPECT_EQ(fromSource, fromHeld) << rows;
    }
}

TEST(TableOfView, CellsOutsideARowAreEmpty) {
    ExportTable table;
    table.addRow({QStringLiteral("1"), QStringLiteral("Ёж")});
    // An empty row in the middle shows that the row after it still finds its own cell.
    table.addRow({});
    table.addRow({QStringLiteral("3")});
    // Cells are kept in Windows-1251, one byte a letter; in UTF-8 these two letters would take
    // four.
    EXPECT_EQ(table.cell(0, 1), std::string_view("\xA8\xE6"));
    EXPECT_TRUE(table.cell(0, 2).empty());
    EXPECT_TRUE(table.cell(1, 0).empty());
    EXPECT_EQ(table.cellCount(1), 0);
    EXPECT_EQ(table.cell(2, 0), std::string_view("3"));
    // One byte of "1" and two of the second cell; nothing is counted for separators.
    EXPECT_EQ(table.row(0).bytes(), 3u);
    EXPECT_EQ(table.row(0).cell(1), std::string_view("\xA8\xE6"));
    EXPECT_EQ(table.row(1).bytes(), 0u);
    EXPECT_EQ(table.row(1).cellCount(), 0);
    EXPECT_TRUE(table.cell(3, 0).empty());
    EXPECT_TRUE(table.cell(-1, 0).empty());
}

// The table is taken when an export starts; a journal that loses rows while the export runs (its progress lets
// events through) gives empty rows in their place, never bytes read past the records still held.
TEST(TableOfView, RowsGoneFromTheJournalAfterTheTableWasTakenReadAsEmpty) {
    QByteArray journal;
    for (int record = 0; record < ExportTable::RowsPerBlock + 10; ++record)
        journal += storedRecord({'a'}, {'r'}, 27326, 27717, 39217 + record);
    JournalTableModel model;
    model.setJournalBytes(journal);
    QTableView view;
    view.setModel(&model);
    const ExportTable table = tableOfView(view);
    const int rows = table.rowCount();
    EXPECT_EQ(table.cellText(0, 4), QStringLiteral("15.05.2007"));
    // The first block is made; the rows of the second and some of the first go.
    model.setJournalBytes(journal.left(JournalRecordSize * (ExportTable::RowsPerBlock - 5)));
    EXPECT_EQ(table.cellText(ExportTable::RowsPerBlock - 6, 4), QStringLiteral("20.01.2008"));
    for (const int row : {ExportTable::RowsPerBlock, rows - 1}) {
        ASSERT_EQ(table.cellCount(row), JournalTableModel::ColumnCount);
        for (int column = 0; column < JournalTableModel::ColumnCount; ++column)
            EXPECT_TRUE(table.cellText(row, column).isEmpty()) << "row " << row << " column " << column;
    }
}
