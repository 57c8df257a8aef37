#pragma once
// The days of the shown year as a table for the grid and for assistive tools: a row per month, a column per day of
// the month. A cell's text is "DD.MM.YYYY: " and its verdict word, its accessible text the same with the date in words
// ("вторник, 15 мая 2007: мальчик"), its description and tooltip the whole sentence; the days a month does not have
// are empty and cannot be chosen.

#include "yearview/YearData.h"

#include <QAbstractTableModel>
#include <memory>

class YearTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit YearTableModel(QObject* parent = nullptr);

    void setYear(std::shared_ptr<const YearData> year);
    const YearData& year() const { return *year_; }
    QModelIndex indexOfDay(DateValue day) const;
    std::optional<DateValue> dayOfIndex(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::optional<int> dayIndex(const QModelIndex& index) const;
    std::shared_ptr<const YearData> year_;
};

// "Январь" .. "Декабрь", from Qt's Russian locale.
QString monthTitle(int month);
