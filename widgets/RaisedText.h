#pragma once
// Static text drawn raised, with a light edge above-left and a shadow below-right (three-dimensional look).
// Given column stops, the text keeps its words but each group of them (parted by two or more blanks) is drawn
// from the stop of its column, as a header over the columns of a table.

#include <QLabel>
#include <QList>

class RaisedText : public QLabel {
    Q_OBJECT
public:
    explicit RaisedText(QWidget* parent = nullptr);
    void setColumnStops(const QList<int>& stops); // x of each column; none draws the text as it stands
    QList<int> columnStops() const { return stops_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws `text` in `box` raised, with the light and dark copies around it.
    void drawRaised(QPainter& painter, const QRect& box, int flags, const QString& text) const;

    QList<int> stops_;
};
