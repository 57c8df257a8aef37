#include "journal/JournalTableModel.h"

void JournalTableModel::setRecords(std::vector<JournalRecord> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
}

void JournalTableModel::clear() {
    setRecords({});
}

QString JournalTableModel::cellText(int row, int column) const {
    if (row < 0 || static_cast<size_t>(row) >= records_.size())
        return {};
    const JournalRecord& record = records_[static_cast<size_t>(row)];
    switch (column) {
    case NumberColumn:
        return QString::number(row + 1);
    case AliasColumn:
        return record.pairAlias;
    case FaterColumn:
        return dateText(record.faterBirth);
    case MutterColumn:
        return dateText(record.mutterBirth);
    case DataXColumn:
        return dateText(record.dataX);
    case ResultColumn:
        return record.resultText;
    default:
        return {};
    }
}

int JournalTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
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
        return QStringLiteral("Псевдоним");
    case FaterColumn:
        return QStringLiteral("Адам");
    case MutterColumn:
        return QStringLiteral("Ева");
    case DataXColumn:
        return QStringLiteral("ДатаХ");
    case ResultColumn:
        return QStringLiteral("Результат");
    default:
        return {};
    }
}
