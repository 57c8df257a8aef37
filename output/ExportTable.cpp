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
    rowStarts_.push_back(cellEnds_.size());
    const size_t base = text_.size();
    text_.append(bytes);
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

void ExportTable::setRowSource(int rows, RowSource source, std::optional<size_t> widestFirstCell) {
    widestFirstCell_ = source ? widestFirstCell : std::nullopt;
    text_.clear();
    cellEnds_.clear();
    rowStarts_.clear();
    sourceRows_ = source ? std::max(rows, 0) : 0;
    source_ = std::move(source);
    lastRow_ = -1;
}

ExportTable::Row ExportTable::sourceRow(int row) const {
    if (row < 0 || row >= sourceRows_)
        return {};
    if (row == lastRow_)
        return last_;
    // Handed back as made, not read back from where it was just kept.
    const Row made = source_(row);
    last_ = made;
    lastRow_ = row;
    return made;
}
