#include "output/ViewTable.h"

#include "journal/JournalTableModel.h"

#include <QTableView>
#include <charconv>

namespace {
// Bytes a journal row takes in the table at most: number, two texts, three dates with times.
constexpr qsizetype JournalRowBytes = 11 + PairAliasCapacity + ResultTextCapacity + 3 * 19;

void addNumberCell(ExportTable& table, int number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    table.addCell({digits, static_cast<size_t>(end - digits)});
}

// The journal's rows straight from its stored bytes, the texts the model shows without making them.
void addJournalRows(ExportTable& table, const JournalTableModel& journal) {
    const QByteArray& bytes = journal.journalBytes();
    const int rows = journal.rowCount();
    table.reserve(rows, JournalRowBytes);
    for (int row = 0; row < rows; ++row) {
        const StoredRecordFields fields = storedFields(bytes.constData() + qsizetype(row) * JournalRecordSize);
        table.startRow();
        addNumberCell(table, row + 1);
        table.addCell(fields.pairAlias);
        table.addCell(dateCharacters(fields.faterBirth).view());
        table.addCell(dateCharacters(fields.mutterBirth).view());
        table.addCell(dateCharacters(fields.dataX).view());
        table.addCell(fields.resultText);
    }
}

void addModelRows(ExportTable& table, const QAbstractItemModel& model) {
    const int columns = model.columnCount();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << model.index(row, column).data().toString();
        table.addRow(cells);
    }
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
        addJournalRows(table, *journal);
    else
        addModelRows(table, *model);
    return table;
}
