#pragma once
// The year picture on the screen, with a day cursor. It is a table view over YearTableModel; assistive tools read
// it as a list of named days (YearDaysAccessible) and hear the cursor move while the grid has the focus; the
// picture itself is drawn by paintYear.
// Arrows move the cursor by a day or a week, PageUp and PageDown by a year, Home to today; Enter or a double
// click chooses the day.

#include "engine/DateValue.h"

#include <QAccessible>
#include <QTableView>
#include <optional>

class YearTableModel;

class YearGrid : public QTableView {
    Q_OBJECT
public:
    explicit YearGrid(YearTableModel* model, QWidget* parent = nullptr);

    YearTableModel* yearModel() const { return model_; }
    std::optional<DateValue> cursorDay() const;
    // Puts the cursor on a day of the shown year.
    void placeCursor(DateValue day);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex&, ScrollHint = EnsureVisible) override {}
    QSize sizeHint() const override;

signals:
    // A move the cursor asks for, maybe into another year; the window decides.
    void moveRequested(DateValue day);
    void todayRequested();
    void dayChosen(DateValue day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }

private:
    QTransform pictureToView() const;
    void announceCursor();
    YearTableModel* model_;
};
