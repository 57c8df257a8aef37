/*
 * Builds an export table from a table view in two steps, columns first and then rows. The row step
 * runs only for a journal model.
 */
#include "output/ViewTable.h"

#include "journal/JournalTableModel.h"

#include <QTableView>

namespace {
// The journal's rows straight from its stored bytes, the texts the model shows without making them.
void addJournalRows(ExportTable& table, const JournalTableModel& journal) {
    const int rows = journal.rowCount();
    table.reserve(rows, JournalTableModel::RowCells::MostBytes);
    for (int row = 0; row < rows; ++row) {
        const JournalTableModel::RowCells cells = journal.rowCells(row);
        table.addRowOfCells(cells.all(), cells.ends);
    }
}
} // namespace

ExportTable tableOfView(const QTableView& view) {
    ExportTable table;
    const QAbstractItemModel* model = view.model();
    // A view without a model gives an empty table, without even columns.
    if (!model)
        return table;
    for (int column = 0; column < model->columnCount(); ++column)
        table.columns.push_back({model->headerData(column, Qt::Horizontal).toString(), view.columnWidth(column)});
    // The cast gives null for any other model class, a proxy around the journal included, so no
    // rows are added then.
    if (const auto* journal = qobject_cast<const JournalTableModel*>(model))
        addJournalRows(table, *journal);
    return table;
}
