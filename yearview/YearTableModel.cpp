/*
 * Presents one year as a fixed table of twelve rows and thirty-one columns, with texts for the
 * grid and for assistive tools. A cell is resolved through dayIndex(), which data(), flags() and
 * dayOfIndex() share, so a cell without a day has no text and no flags. indexOfDay() goes the
 * other way, from a day to its cell. setYear() swaps the year behind the same table, so views keep
 * their indexes.
 */
#include "yearview/YearTableModel.h"

#include "platform/QtTranslations.h"

#include <QLocale>

namespace {
constexpr int Months = 12;
constexpr int LongestMonth = 31;
} // namespace

QString monthTitle(int month) {
    const QString name = interfaceLocale().standaloneMonthName(month, QLocale::LongFormat);
    return name.left(1).toUpper() + name.mid(1);
}

// year_ is dereferenced without a check, so the model starts with a year of empty inputs;
// setYear() must not be given null either.
YearTableModel::YearTableModel(QObject* parent)
    : QAbstractTableModel(parent), year_(std::make_shared<const YearData>(2000, YearInputs{})) {}

void YearTableModel::setYear(std::shared_ptr<const YearData> year) {
    year_ = std::move(year);
    // The table never changes its shape, so changed data is enough and no reset is needed, which
    // would lose the view's current cell.
    emit dataChanged(index(0, 0), index(Months - 1, LongestMonth - 1));
    emit headerDataChanged(Qt::Vertical, 0, Months - 1);
}

int YearTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Months;
}

int YearTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : LongestMonth;
}

std::optional<int> YearTableModel::dayIndex(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    // Rows and columns count from 0, months and days from 1: row 4, column 14 asks for 15 May.
    const std::optional<DateValue> day = year_->dayOf(index.row() + 1, index.column() + 1);
    return day ? year_->indexOf(*day) : std::nullopt;
}

std::optional<DateValue> YearTableModel::dayOfIndex(const QModelIndex& index) const {
    const std::optional<int> day = dayIndex(index);
    return day ? std::optional<DateValue>(year_->dayAt(*day)) : std::nullopt;
}

QModelIndex YearTableModel::indexOfDay(DateValue day) const {
    // Without this check a day of another year would land on the same month and day of the shown
    // one.
    if (!year_->indexOf(day))
        return {};
    const DecodedDate d = decodeDate(day);
    return index(d.month - 1, d.day - 1);
}

QVariant YearTableModel::data(const QModelIndex& index, int role) const {
    const std::optional<int> day = dayIndex(index);
    if (!day)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return year_->accessibleName(*day);
    case Qt::AccessibleTextRole:
        return year_->spokenName(*day);
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
    case Qt::AccessibleDescriptionRole:
        return year_->sentence(*day);
    default:
        return {};
    }
}

QVariant YearTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Vertical && section >= 0 && section < Months)
        return QStringLiteral("%1 %2").arg(monthTitle(section + 1)).arg(year_->year());
    if (orientation == Qt::Horizontal && section >= 0 && section < LongestMonth)
        return QString::number(section + 1);
    return {};
}

Qt::ItemFlags YearTableModel::flags(const QModelIndex& index) const {
    return dayIndex(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
