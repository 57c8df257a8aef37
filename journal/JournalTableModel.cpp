/*
 * Serves the journal to Qt's views out of one buffer of records, where row r starts at byte r * 96
 * and cell texts are made only on request. bytes_ may run ahead of rows_: readRecords fills the
 * buffer without telling the views, and showReadRecords announces what has gathered. The other
 * changes happen between Qt's begin and end calls, and those that add or remove single rows first
 * bring the two into step. A dragged row travels as text that only the model it came from accepts.
 */
#include "journal/JournalTableModel.h"

#include "journal/JournalFile.h"
#include "platform/Cp1251.h"

#include <QCoreApplication>
#include <QMimeData>
#include <algorithm>
#include <array>
#include <string_view>
#include <charconv>
#include <sys/mman.h>

struct JournalTableText {
    Q_DECLARE_TR_FUNCTIONS(JournalTable)
};

void JournalTableModel::setJournalBytes(QByteArray bytes) {
    beginResetModel();
    bytes_ = std::move(bytes);
    // An incomplete record at the end is cut off: 200 bytes keep 192, two rows. Later appends rely
    // on this, as they would otherwise start in the middle of a record.
    bytes_.truncate(bytes_.size() - bytes_.size() % JournalRecordSize);
    rows_ = static_cast<int>(bytes_.size() / JournalRecordSize);
    endResetModel();
}

void JournalTableModel::setRecords(const std::vector<JournalRecord>& records) {
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * JournalRecordSize);
    for (const JournalRecord& record : records)
        bytes += encodeRecord(record);
    setJournalBytes(std::move(bytes));
}

void JournalTableModel::clear() {
    setRecords({});
}

namespace {
// Room for the rows held and as many again as half of them: rows appended one at a time then move the held bytes
// only when their number has grown by half, so that an append costs the same at any size.
qsizetype roomFor(qsizetype bytes) {
    // The fixed part gives even an empty table room for 64 records. For 100 records, 9600 + 4800 +
    // 6144 = 20544 bytes hold 214.
    return bytes + bytes / 2 + 64 * JournalRecordSize;
}

// Room of a large journal in pages of 2 MiB where the system has them: a table of a hundred thousand rows would
// otherwise meet thousands of page faults as it is first written, which cost more than reading the file.
void reserveIn(QByteArray& bytes, qsizetype size) {
    bytes.reserve(size);
#ifdef MADV_HUGEPAGE
    constexpr quintptr hugePage = 2 * 1024 * 1024;
    // The advice may cover only whole large pages inside the buffer, so the start is rounded up
    // and the end down: a buffer from 3 MiB to 9 MiB is advised from 4 to 8. One too small to
    // contain such a page gives an end not above the start, and no call is made.
    const auto start = (reinterpret_cast<quintptr>(bytes.constData()) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<quintptr>(bytes.constData()) + quintptr(bytes.capacity())) & ~(hugePage - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}
} // namespace

void JournalTableModel::reserveRecords(qsizetype records) {
    reserveIn(bytes_, roomFor(records * JournalRecordSize));
}

void JournalTableModel::appendJournalBytes(QByteArrayView bytes) {
    // The new bytes go to the end of the buffer but the new row numbers start at rowCount(); the
    // two agree only when no read records are waiting.
    showReadRecords();
    const qsizetype whole = bytes.size() - bytes.size() % JournalRecordSize;
    // Qt's row ranges include their last row, so an insertion of nothing cannot be announced.
    if (whole == 0)
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(whole / JournalRecordSize) - 1);
    if (bytes_.size() + whole > bytes_.capacity())
        reserveIn(bytes_, roomFor(bytes_.size() + whole));
    bytes_.append(bytes.first(whole));
    rows_ = static_cast<int>(bytes_.size() / JournalRecordSize);
    endInsertRows();
}

qsizetype JournalTableModel::readRecords(JournalReading& reading, qint64 records) {
    const qsizetype held = bytes_.size();
    // Room is made for what the file still has, not for what was asked: with 100 records, 70 of
    // them read and 50 wanted, it is 30. `records` must not be negative, being the upper bound
    // here.
    const qint64 coming = std::clamp<qint64>(reading.recordCount() - reading.recordsRead(), 0, records);
    if (held + coming * JournalRecordSize > bytes_.capacity())
        reserveIn(bytes_, roomFor(held + coming * JournalRecordSize));
    reading.readNext(bytes_, records);
    return (bytes_.size() - held) / JournalRecordSize;
}

void JournalTableModel::showReadRecords() {
    // With 960 bytes held and rows_ at 7, three records wait and are announced as rows 7 to 9.
    const auto waiting = static_cast<int>(bytes_.size() / JournalRecordSize) - rows_;
    if (waiting <= 0)
        return;
    beginInsertRows({}, rows_, rows_ + waiting - 1);
    rows_ += waiting;
    endInsertRows();
}

void JournalTableModel::removeRecord(int row) {
    showReadRecords();
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    bytes_.remove(qsizetype(row) * JournalRecordSize, JournalRecordSize);
    --rows_;
    endRemoveRows();
}

void JournalTableModel::insertJournalBytes(int row, QByteArrayView bytes) {
    showReadRecords();
    const qsizetype whole = bytes.size() - bytes.size() % JournalRecordSize;
    if (whole == 0)
        return;
    // A row outside the table goes to the nearer end: in a table of 10 rows, -1 becomes 0 and 99
    // becomes 10, after the last row.
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row + static_cast<int>(whole / JournalRecordSize) - 1);
    bytes_.insert(qsizetype(row) * JournalRecordSize, bytes.first(whole));
    rows_ += static_cast<int>(whole / JournalRecordSize);
    endInsertRows();
}

JournalRecord JournalTableModel::record(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return decodeRecord(bytes_.constData() + qsizetype(row) * JournalRecordSize);
}

QString JournalTableModel::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return {};
    char text[MostRowBytes];
    std::array<size_t, ColumnCount> ends{};
    size_t cell = 0;
    // The whole row is laid out even for one cell, and a column is the stretch between the
    // previous column's end and its own. With number "7" and a four-byte alias the ends begin 1,
    // 5, so the alias is bytes 1 to 4.
    putRowCells(row, text, [&](const char* end) { ends[cell++] = static_cast<size_t>(end - text); });
    const size_t start = column == 0 ? 0 : ends[static_cast<size_t>(column - 1)];
    return cp1251::decode(std::string_view(text + start, ends[static_cast<size_t>(column)] - start));
}

int JournalTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int JournalTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this || role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return QStringLiteral("№");
    case AliasColumn:
        return JournalTableText::tr("Псевдоним");
    case FaterColumn:
        return JournalTableText::tr("Адам");
    case MutterColumn:
        return JournalTableText::tr("Ева");
    case DataXColumn:
        return JournalTableText::tr("ДатаХ");
    case ResultColumn:
        return JournalTableText::tr("Результат");
    default:
        return {};
    }
}

Qt::ItemFlags JournalTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList JournalTableModel::mimeTypes() const {
    return {QString::fromLatin1(RowMimeType)};
}

QMimeData* JournalTableModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !indexes.first().isValid() || indexes.first().model() != this)
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index counts, so a drag carries one row even when several cells are selected.
    // Row 5 travels as process number, model address and 5, separated by colons.
    data->setData(QString::fromLatin1(RowMimeType), dragIdentity() + QByteArray::number(indexes.first().row()));
    return data;
}

int JournalTableModel::draggedRow(const QMimeData* data) const {
    if (!data || !data->hasFormat(QString::fromLatin1(RowMimeType)))
        return -1;
    const QByteArray payload = data->data(QString::fromLatin1(RowMimeType));
    const QByteArray identity = dragIdentity();
    if (!payload.startsWith(identity))
        return -1;
    bool ok = false;
    const int row = payload.mid(identity.size()).toInt(&ok);
    // The row is checked against the present count, since the table may have shrunk while the drag
    // was under way.
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

// Names this process and this model, so a drop can tell a row of this very table from anything else.
QByteArray JournalTableModel::dragIdentity() const {
    // The closing colon keeps draggedRow's prefix test exact: without it an address 123 would also
    // match the start of 1234.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(this)) + ':';
}
