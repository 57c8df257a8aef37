#include "output/ViewTable.h"

#include <QTableView>

ExportTable tableOfView(const QTableView& view) {
    ExportTable table;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return table;
    const int columns = model->columnCount();
    const int rows = model->rowCount();
    table.columns.reserve(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        table.columns.push_back({model->headerData(column, Qt::Horizontal).toString(), view.columnWidth(column)});
    table.rows.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        ExportRow& line = table.rows.emplace_back();
        line.caption = model->index(row, 0).data().toString();
        line.subItems.reserve(columns > 0 ? columns - 1 : 0);
        for (int column = 1; column < columns; ++column)
            line.subItems << model->index(row, column).data().toString();
    }
    return table;
}
