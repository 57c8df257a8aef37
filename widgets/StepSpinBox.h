#pragma once
// Number spinner that changes only by its arrows (buttons, arrow keys, wheel); its text cannot be typed in.

#include <QSpinBox>

class StepSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget* parent = nullptr);
};
