#pragma once
// A report-style table as the export writers and the letter read it: columns with caption and width, rows of
// cell texts, the first cell being the row's caption (the text of the first column).
//
// Cell texts are the Windows-1251 bytes both files carry, either held all in one block (a journal of ten thousand
// rows is sixty thousand cells, and a text object for each would cost more than writing the files) or made one row
// at a time by a row source, so that a table of any size costs the memory of one row.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Hears now and then how far a long piece of work has come (`done` of `total`); answering false stops the work,
// which then throws WorkCancelled and leaves no half file.
using WorkProgress = std::function<bool(qint64 done, qint64 total)>;
struct WorkCancelled {};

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

    int rowCount() const { return source_ ? sourceRows_ : static_cast<int>(rowStarts_.size()); }
    int cellCount(int row) const {
        if (row < 0 || row >= rowCount())
            return 0;
        return source_ ? this->row(row).cellCount() : static_cast<int>(endCell(row) - firstCell(row));
    }
    // The cell's bytes; nothing outside the row. From a row source, valid until another row is read.
    std::string_view cell(int row, int cell) const {
        return cell < 0 || cell >= cellCount(row) ? std::string_view() : this->row(row).cell(cell);
    }
    QString cellText(int row, int cell) const;

    // The cells of one row, for readers that go through each of them in turn.
    class Row {
    public:
        Row() = default;
        Row(const char* text, const size_t* ends, size_t start, int count)
            : text_(text), ends_(ends), start_(start), count_(count) {}
        int cellCount() const { return count_; }
        // `cell` from 0 to cellCount() - 1.
        std::string_view cell(int cell) const {
            const size_t start = cell == 0 ? start_ : ends_[cell - 1];
            return {text_ + start, ends_[cell] - start};
        }
        size_t bytes() const { return count_ == 0 ? 0 : ends_[count_ - 1] - start_; }
        std::string_view allBytes() const { return {text_ + start_, bytes()}; }

    private:
        const char* text_ = nullptr;
        const size_t* ends_ = nullptr;
        size_t start_ = 0;
        int count_ = 0;
    };
    // Rows made together by a row source: their cells' bytes row after row, and where each cell ends in them.
    class RowBlock {
    public:
        // Room for `bytes` more bytes after what is written; `endCell` then marks where each cell ends in it.
        char* room(size_t bytes) {
            text_.resize(std::max(text_.size(), written_ + bytes));
            return text_.data() + written_;
        }
        void endCell(const char* end) {
            written_ = static_cast<size_t>(end - text_.data());
            ends_.push_back(written_);
        }
        void clear() {
            written_ = 0;
            ends_.clear();
        }
        const char* text() const { return text_.data(); }
        const std::vector<size_t>& ends() const { return ends_; }

    private:
        std::vector<char> text_; // kept at its largest, so that no block pays for clearing it
        size_t written_ = 0;
        std::vector<size_t> ends_;
    };
    // Makes rows `first` to `first + count - 1` (from 0), `cellsPerRow` cells each, into `block`.
    using RowSource = std::function<void(int first, int count, RowBlock& block)>;
    // The rows from now on are the `rows` rows of `source`, in place of any held ones; what a row points to stays
    // valid until a row of another block is read. A source that knows the length in bytes of its longest first
    // cell says it, so that a reader need not find it by making every row.
    void setRowSource(int rows, int cellsPerRow, RowSource source,
                      std::optional<size_t> widestFirstCell = std::nullopt);
    // The rows a source makes at a time.
    static constexpr int RowsPerBlock = 256;
    bool holdsRows() const { return !source_; }
    // The length of the longest first cell when the row source said it; nothing otherwise.
    std::optional<size_t> widestFirstCell() const { return widestFirstCell_; }

    Row row(int row) const {
        if (source_)
            return sourceRow(row);
        const int count = cellCount(row);
        if (count == 0)
            return {text_.data(), nullptr, 0, 0};
        const size_t first = firstCell(row);
        return {text_.data(), cellEnds_.data() + first, first == 0 ? 0 : cellEnds_[first - 1], count};
    }
    // The bytes of every cell of the table; nothing for a table of a row source.
    std::string_view allCells() const { return text_; }
    // For a row source, the first row of the block `row` was made in and the bytes of that block's cells, for
    // readers that look at a block's bytes once for all its rows; nothing before the row was read.
    int blockFirstRow() const { return blockFirst_; }
    std::string_view blockCells() const {
        return block_.ends().empty() ? std::string_view() : std::string_view(block_.text(), block_.ends().back());
    }

private:
    Row sourceRow(int row) const {
        if (row < 0 || row >= sourceRows_)
            return {};
        if (row < blockFirst_ || row >= blockFirst_ + blockRows_)
            makeBlock(row);
        const size_t first = static_cast<size_t>(row - blockFirst_) * static_cast<size_t>(cellsPerRow_);
        const size_t* ends = block_.ends().data();
        return {block_.text(), ends + first, first == 0 ? 0 : ends[first - 1], cellsPerRow_};
    }
    void makeBlock(int row) const;

    size_t firstCell(int row) const { return rowStarts_[static_cast<size_t>(row)]; }
    size_t endCell(int row) const { return row + 1 < rowCount() ? firstCell(row + 1) : cellEnds_.size(); }

    std::string text_;
    std::vector<size_t> cellEnds_;  // where each cell's bytes end in text_
    std::vector<size_t> rowStarts_; // index of each row's first cell in cellEnds_
    RowSource source_;
    int sourceRows_ = 0;
    int cellsPerRow_ = 0;
    std::optional<size_t> widestFirstCell_;
    mutable RowBlock block_; // the rows of a source read last, asked for again by the readers of their cells
    mutable int blockFirst_ = 0;
    mutable int blockRows_ = 0;
};
