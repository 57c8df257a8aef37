/*
 * Stores held rows as one byte string with two index vectors, while rows of a source are made in
 * blocks when a read misses the current one. Setting a source drops the held rows, and an empty
 * source leaves an empty table that holds its rows again.
 */
#include "output/ExportTable.h"

#include "platform/Cp1251.h"

#include <algorithm>

void ExportTable::addRow(const QStringList& cells) {
    QByteArray bytes;
    std::vector<size_t> ends;
    for (const QString& text : cells) {
        bytes += cp1251::encode(text);
        ends.push_back(static_cast<size_t>(bytes.size()));
    }
    addRowOfCells({bytes.constData(), static_cast<size_t>(bytes.size())}, ends);
}

void ExportTable::addRowOfCells(std::string_view bytes, std::span<const size_t> cellEnds) {
    // Must come before the ends are appended: the count so far is the index of this row's first
    // cell.
    rowStarts_.push_back(cellEnds_.size());
    const size_t base = text_.size();
    text_.append(bytes);
    // Ends become offsets into the whole text: with 10 bytes held, ends 3 and 5 are stored as 13
    // and 15.
    for (const size_t end : cellEnds)
        cellEnds_.push_back(base + end);
}

void ExportTable::reserve(qsizetype rows, qsizetype bytesPerRow) {
    rowStarts_.reserve(static_cast<size_t>(rows));
    cellEnds_.reserve(static_cast<size_t>(rows) * std::max<size_t>(columns.size(), 1));
    text_.reserve(static_cast<size_t>(rows * bytesPerRow));
}

QString ExportTable::cellText(int row, int cell) const {
    return cp1251::decode(this->cell(row, cell));
}

void ExportTable::setRowSource(int rows, int cellsPerRow, RowSource source, std::optional<size_t> widestFirstCell) {
    widestFirstCell_ = source ? widestFirstCell : std::nullopt;
    text_.clear();
    cellEnds_.clear();
    rowStarts_.clear();
    sourceRows_ = source ? std::max(rows, 0) : 0;
    cellsPerRow_ = std::max(cellsPerRow, 0);
    source_ = std::move(source);
    block_.clear();
    // Zero rows make the next read miss, so it calls the new source.
    blockFirst_ = blockRows_ = 0;
}

void ExportTable::makeBlock(int row) const {
    blockFirst_ = row;
    // A block starts at the row asked for, and the last is shorter: row 512 of 600 gives 88 rows.
    blockRows_ = std::min(RowsPerBlock, sourceRows_ - row);
    block_.clear();
    source_(row, blockRows_, block_);
    // A source that made fewer cells than it said gets empty ones, so that no row reads past the block.
    const size_t cells = static_cast<size_t>(blockRows_) * static_cast<size_t>(cellsPerRow_);
    while (block_.ends().size() < cells)
        block_.endCell(block_.room(0));
}
