#include "app/ViewTable.h"

#include "journal/JournalTableModel.h"

#include <QTableView>

#include <charconv>

namespace {
// The journal's rows made from its stored bytes as they are read, the texts the model shows without making them:
// a table of any size costs one row.
void readJournalRows(ExportTable& table, const JournalTableModel& journal) {
    const int rows = journal.rowCount();
    // The first cell is the row's number, from 1.
    char digits[16];
    const auto widestNumber =
        rows == 0 ? 0 : static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, rows).ptr - digits);
    table.setRowSource(
        rows, JournalTableModel::ColumnCount,
        [&journal](int first, int count, ExportTable::RowBlock& block) { journal.appendRowCells(first, count, block); },
        widestNumber);
}
} // namespace

ExportTable tableOfView(const QTableView& view) {
    ExportTable table;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return table;
    for (int column = 0; column < model->columnCount(); ++column)
        table.columns.push_back({model->headerData(column, Qt::Horizontal).toString(), view.columnWidth(column)});
    if (const auto* journal = qobject_cast<const JournalTableModel*>(model))
        readJournalRows(table, *journal);
    return table;
}
