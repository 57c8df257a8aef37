#pragma once
// A report-style table as the export writers and the letter read it: columns with caption and width, rows of
// cell texts, the first cell being the row's caption (the text of the first column).
//
// Cell texts are held as the Windows-1251 bytes both files carry, all in one block: a journal of ten thousand
// rows is sixty thousand cells, and a text object for each would cost more than writing the files.

#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ExportColumn {
    QString caption;
    int width = 0; // screen pixels
};

class ExportTable {
public:
    std::vector<ExportColumn> columns;

    // A row from the texts a user reads; characters without a Windows-1251 byte become '?'.
    void addRow(const QStringList& cells);
    // A row from its cells' bytes laid end to end; `cellEnds` says where each cell ends in `bytes`.
    void addRowOfCells(std::string_view bytes, std::span<const size_t> cellEnds);
    void reserve(qsizetype rows, qsizetype bytesPerRow);

    int rowCount() const { return static_cast<int>(rowStarts_.size()); }
    int cellCount(int row) const {
        return row >= 0 && row < rowCount() ? static_cast<int>(endCell(row) - firstCell(row)) : 0;
    }
    // The cell's bytes; nothing outside the row.
    std::string_view cell(int row, int cell) const {
        return cell < 0 || cell >= cellCount(row) ? std::string_view() : this->row(row).cell(cell);
    }
    QString cellText(int row, int cell) const;

    // The cells of one row, for readers that go through each of them in turn.
    class Row {
    public:
        Row(const char* text, const size_t* ends, size_t start, int count)
            : text_(text), ends_(ends), start_(start), count_(count) {}
        int cellCount() const { return count_; }
        // `cell` from 0 to cellCount() - 1.
        std::string_view cell(int cell) const {
            const size_t start = cell == 0 ? start_ : ends_[cell - 1];
            return {text_ + start, ends_[cell] - start};
        }
        size_t bytes() const { return count_ == 0 ? 0 : ends_[count_ - 1] - start_; }

    private:
        const char* text_;
        const size_t* ends_;
        size_t start_;
        int count_;
    };
    Row row(int row) const {
        const int count = cellCount(row);
        if (count == 0)
            return {text_.data(), nullptr, 0, 0};
        const size_t first = firstCell(row);
        return {text_.data(), cellEnds_.data() + first, first == 0 ? 0 : cellEnds_[first - 1], count};
    }
    // The bytes of every cell of the table.
    std::string_view allCells() const { return text_; }

private:
    size_t firstCell(int row) const { return rowStarts_[static_cast<size_t>(row)]; }
    size_t endCell(int row) const { return row + 1 < rowCount() ? firstCell(row + 1) : cellEnds_.size(); }

    std::string text_;
    std::vector<size_t> cellEnds_;  // where each cell's bytes end in text_
    std::vector<size_t> rowStarts_; // index of each row's first cell in cellEnds_
};
