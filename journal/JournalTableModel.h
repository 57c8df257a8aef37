#pragma once
// The journal table: one row per record in file order; columns №, alias, father's, mother's and DataX date
// texts, result. It holds the journal file's bytes and decodes a row only when it is asked for, so a large
// journal loads as fast as it is read and takes no more memory than its file.

#include "engine/DateValue.h"
#include "journal/JournalRecord.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <vector>

class JournalReading;

class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, AliasColumn, FaterColumn, MutterColumn, DataXColumn, ResultColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    // Whole records of a journal file as stored; a shorter rest is no row.
    void setJournalBytes(QByteArray bytes);
    void setRecords(const std::vector<JournalRecord>& records);
    void clear();
    // Room for `records` rows in all, so that rows added one block at a time do not move the ones held.
    void reserveRecords(qsizetype records);
    // Whole records added after the last row, as rows that arrive, not as a new table.
    void appendJournalBytes(QByteArrayView bytes);
    // Up to `records` further records of `reading` read straight into the rows held; the number read. A failed read
    // adds none and is thrown. The records of several reads become rows at once: read records wait after the last
    // row (journalBytes() holds them) until showReadRecords(), which any other change calls first.
    qsizetype readRecords(JournalReading& reading, qint64 records);
    void showReadRecords();
    // Removes row `row` (from 0) when it exists.
    void removeRecord(int row);
    // Whole records put in as rows before row `row` (from 0), or after the last row.
    void insertJournalBytes(int row, QByteArrayView bytes);
    JournalRecord record(int row) const; // an empty record for a row that does not exist
    QString cellText(int row, int column) const;

    // Rows `first` to `first + count - 1` one after another into `block`, for a reader of every row: its
    // `room(bytes)` gives room for a row, and its `endCell(end)` hears where each cell ends.
    // Rows no longer held (the journal changed under a long export) are left out.
    template <typename Block> void appendRowCells(int first, int count, Block& block) const {
        const int last = std::min(first + count, rowCount()) - 1;
        for (int row = std::max(first, 0); row <= last; ++row)
            putRowCells(row, block.room(MostRowBytes), [&block](const char* end) { block.endCell(end); });
    }
    qsizetype heldBytes() const { return bytes_.size(); }
    // The whole records as stored, row after row.
    const QByteArray& journalBytes() const { return bytes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows can be dragged onto the data pages. The drag data names this very model and the row, so a drop can
    // tell a row of this table from anything else without asking for the drag's source widget (which Qt 6
    // knows only while a drag of this process runs).
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // The row that drag data made by this model carries; -1 for any other data.
    int draggedRow(const QMimeData* data) const;
    static constexpr const char* RowMimeType = "application/x-plodvex-journal-row";

private:
    QByteArray dragIdentity() const;
    // A row's cell texts as the Windows-1251 bytes a file carries, laid end to end: the one place that says what
    // each column shows, for the view (decoded) and for the exports (as they are).
    static constexpr size_t MostRowBytes = 11 + PairAliasCapacity + ResultTextCapacity + 3 * 19;
    template <typename EndCell> void putRowCells(int row, char* out, EndCell endCell) const;

    QByteArray bytes_;
    int rows_ = 0; // the rows the views know of; bytes_ holds them, and briefly the records of a read under way
};

// What each column shows: the number from 1, the alias, the three dates, the result. `endCell(end)` hears where
// each column's text ends; the dates go straight into the row, as a large export makes three of them a row.
template <typename EndCell> void JournalTableModel::putRowCells(int row, char* out, EndCell endCell) const {
    const StoredRecordFields fields = storedFields(bytes_.constData() + qsizetype(row) * JournalRecordSize);
    out = std::to_chars(out, out + 11, row + 1).ptr;
    endCell(out);
    out = std::copy(fields.pairAlias.begin(), fields.pairAlias.end(), out);
    endCell(out);
    for (const DateValue date : {fields.faterBirth, fields.mutterBirth, fields.dataX}) {
        out = putDateCharacters(out, date);
        endCell(out);
    }
    out = std::copy(fields.resultText.begin(), fields.resultText.end(), out);
    endCell(out);
}
