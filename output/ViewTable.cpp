#include "output/ViewTable.h"

#include "journal/JournalTableModel.h"

#include <QTableView>
#include <algorithm>
#include <array>
#include <charconv>

namespace {
// Bytes a journal row takes in the table at most: number, two texts, three dates with times.
constexpr qsizetype JournalRowBytes = 11 + PairAliasCapacity + ResultTextCapacity + 3 * 19;

// The journal's rows straight from its stored bytes, the texts the model shows without making them.
void addJournalRows(ExportTable& table, const JournalTableModel& journal) {
    const QByteArray& bytes = journal.journalBytes();
    const int rows = journal.rowCount();
    table.reserve(rows, JournalRowBytes);
    char text[JournalRowBytes];
    std::array<size_t, JournalTableModel::ColumnCount> ends{};
    for (int row = 0; row < rows; ++row) {
        const StoredRecordFields fields = storedFields(bytes.constData() + qsizetype(row) * JournalRecordSize);
        char* out = std::to_chars(text, text + 11, row + 1).ptr;
        const auto endCell = [&](int column, std::string_view cell) {
            out = std::copy(cell.begin(), cell.end(), out);
            ends[static_cast<size_t>(column)] = static_cast<size_t>(out - text);
        };
        ends[JournalTableModel::NumberColumn] = static_cast<size_t>(out - text);
        endCell(JournalTableModel::AliasColumn, fields.pairAlias);
        endCell(JournalTableModel::FaterColumn, dateCharacters(fields.faterBirth).view());
        endCell(JournalTableModel::MutterColumn, dateCharacters(fields.mutterBirth).view());
        endCell(JournalTableModel::DataXColumn, dateCharacters(fields.dataX).view());
        endCell(JournalTableModel::ResultColumn, fields.resultText);
        table.addRowOfCells({text, static_cast<size_t>(out - text)}, ends);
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
    return table;
}
