#pragma once
// The journal table: one row per record in file order; columns №, alias, father's, mother's and DataX date
// texts, result. Texts are made when asked for, so a large journal loads as fast as it is read.

#include "journal/JournalRecord.h"

#include <QAbstractTableModel>
#include <vector>

class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, AliasColumn, FaterColumn, MutterColumn, DataXColumn, ResultColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(std::vector<JournalRecord> records);
    void clear();
    const std::vector<JournalRecord>& records() const { return records_; }
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<JournalRecord> records_;
};
