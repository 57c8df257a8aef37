#pragma once
// Static text drawn raised, with a light edge above-left and a shadow below-right (three-dimensional look).

#include <QLabel>

class RaisedText : public QLabel {
    Q_OBJECT
public:
    explicit RaisedText(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
