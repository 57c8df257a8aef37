#include "app/ViewTable.h"

#include "journal/JournalTableModel.h"

#include <QTableView>

#include <memory>

namespace {
// The journal's rows made from its stored bytes as they are read, the texts the model shows without making them:
// a table of any size costs one row.
void readJournalRows(ExportTable& table, const JournalTableModel& journal) {
    auto cells = std::make_shared<JournalTableModel::RowCells>();
    table.setRowSource(journal.rowCount(), [&journal, cells](int row) {
        *cells = journal.rowCells(row);
        return ExportTable::Row(cells->text, cells->ends.data(), 0, JournalTableModel::ColumnCount);
    });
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
