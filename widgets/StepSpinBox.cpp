#include "widgets/StepSpinBox.h"

#include <QLineEdit>

StepSpinBox::StepSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Only the line edit is read-only: the spin box itself still steps by arrows, keys and wheel.
    lineEdit()->setReadOnly(true);
    lineEdit()->setCursor(Qt::ArrowCursor);
}
