#pragma once
// The mother's cycle in the year view: whether to consider it, the first day of her last period, the length of her
// cycle and, for an irregular one, her shortest and longest cycles. The labels are also the controls' accessible
// names. Kept in the settings store beside the window's place, never in journals, exports or letters.

#include "engine/FertileDays.h"

#include <QWidget>

class DateEdit;
class QCheckBox;
class QLabel;
class QSpinBox;
class Registry;

class CycleBox : public QWidget {
    Q_OBJECT
public:
    explicit CycleBox(QWidget* parent = nullptr);

    bool considered() const;
    CycleInput input() const;
    // Why the entered cycle gives no fertile days; empty when it does.
    void showRefusal(const QString& text);

    // From and into the open key of `registry`; a stored value out of its range is left at its default.
    void restore(Registry& registry);
    bool store(Registry& registry) const;

signals:
    void changed();

private:
    void followConsidered();

    QCheckBox* considered_ = nullptr;
    DateEdit* lastPeriod_ = nullptr;
    QSpinBox* length_ = nullptr;
    QSpinBox* shortest_ = nullptr;
    QSpinBox* longest_ = nullptr;
    QLabel* refusal_ = nullptr;
};
