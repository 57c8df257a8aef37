/*
 * A form for the cycle whose controls are themselves the only store of what was entered. input()
 * reads them afresh, and an edit to any of them emits changed(), on which the owner can read
 * again. The check box enables or disables the other controls without clearing them. restore()
 * fills the form from the registry without emitting changed(), and store() writes the same five
 * values back.
 */
#include "yearview/CycleBox.h"

#include "platform/Registry.h"
#include "widgets/DateEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

struct CycleBoxText {
    Q_DECLARE_TR_FUNCTIONS(CycleBox)
};

namespace {
// Names of the stored values, shared by restore() and store(). Renaming one leaves settings saved
// earlier unread.
const char* const ConsideredValue = "CycleConsidered";
const char* const LastPeriodValue = "CycleLastPeriod";
const char* const LengthValue = "CycleLength";
const char* const ShortestValue = "CycleShortest";
const char* const LongestValue = "CycleLongest";
QString NotGiven() {
    return CycleBoxText::tr("не задан");
}

// A label that names its control for the keyboard (Alt and the underlined letter) and for a screen reader.
QLabel* labelFor(QWidget* control, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    label->setWordWrap(true);
    // The ampersand only marks the shortcut letter, so it is taken out of the name a screen reader
    // speaks.
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

QSpinBox* cycleLength(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(ShortestCycle, LongestCycle);
    return box;
}

// Below its range an optional length reads "не задан": the lowest value stands for none.
QSpinBox* optionalLength(const char* name, QWidget* parent) {
    QSpinBox* box = cycleLength(name, parent);
    // One step is added below the range for "none". If ShortestCycle were 20, the box would go
    // down to 19 and show 19 as "не задан".
    box->setMinimum(ShortestCycle - 1);
    box->setSpecialValueText(NotGiven());
    box->setValue(box->minimum());
    return box;
}

// Turns the extra lowest value into 0, the form in which input() and store() pass on a length not
// given.
int optionalValue(const QSpinBox* box) {
    return box->value() == box->minimum() ? 0 : box->value();
}

// False for a missing value as well as for one out of range, so restore() needs no separate test
// for either.
bool isCycleLength(std::optional<qint32> days) {
    return days && *days >= ShortestCycle && *days <= LongestCycle;
}
} // namespace

CycleBox::CycleBox(QWidget* parent) : QWidget(parent) {
    considered_ = new QCheckBox(CycleBoxText::tr("Учитывать цикл"), this);
    considered_->setObjectName(QStringLiteral("CycleConsidered"));
    considered_->setAccessibleName(CycleBoxText::tr("Учитывать цикл"));
    lastPeriod_ = new DateEdit(this);
    lastPeriod_->setObjectName(QStringLiteral("CycleLastPeriod"));
    length_ = cycleLength("CycleLength", this);
    length_->setValue(UsualCycle);
    shortest_ = optionalLength("CycleShortest", this);
    longest_ = optionalLength("CycleLongest", this);
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("CycleRefusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #a00000"));
    refusal_->hide();

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(labelFor(lastPeriod_, CycleBoxText::tr("Первый день последних месячных"), this));
    form->addRow(lastPeriod_);
    form->addRow(labelFor(length_, CycleBoxText::tr("Длина цикла"), this), length_);
    form->addRow(labelFor(shortest_, CycleBoxText::tr("Самый короткий цикл"), this), shortest_);
    form->addRow(labelFor(longest_, CycleBoxText::tr("Самый длинный цикл"), this), longest_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(considered_);
    layout->addLayout(form);
    layout->addWidget(refusal_);

    // The controls are enabled or disabled first, so whoever handles changed() finds the form
    // settled.
    connect(considered_, &QCheckBox::toggled, this, [this] {
        followConsidered();
        emit changed();
    });
    connect(lastPeriod_, &DateEdit::changed, this, &CycleBox::changed);
    for (QSpinBox* box : {length_, shortest_, longest_})
        connect(box, &QSpinBox::valueChanged, this, &CycleBox::changed);
    // The check box starts unchecked and has sent no signal yet, so the controls are disabled here
    // by hand.
    followConsidered();
}

void CycleBox::followConsidered() {
    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{lastPeriod_, length_, shortest_, longest_})
        control->setEnabled(considered_->isChecked());
}

bool CycleBox::considered() const {
    return considered_->isChecked();
}

// Reads the controls even while the cycle is not considered; callers ask considered() for that.
// The shortest and longest lengths are 0 when not given.
CycleInput CycleBox::input() const {
    return CycleInput{lastPeriod_->date(), length_->value(), optionalValue(shortest_), optionalValue(longest_)};
}

// An empty text hides the label, so it takes no room in the layout.
void CycleBox::showRefusal(const QString& text) {
    refusal_->setText(text);
    refusal_->setVisible(!text.isEmpty());
}

void CycleBox::restore(Registry& registry) {
    // Blocks only this widget's own signals. The controls still send theirs, so toggling the check
    // box still runs followConsidered(), but no changed() gets out; the caller has to read input()
    // itself afterwards.
    const QSignalBlocker quiet(this);
    if (const std::optional<qint32> on = registry.readInteger(QLatin1String(ConsideredValue)))
        considered_->setChecked(*on != 0);
    // A missing day, or one that is no calendar date, leaves the date field as it was.
    if (const std::optional<DateValue> day = registry.readDate(QLatin1String(LastPeriodValue));
        day && isCalendarDate(*day))
        lastPeriod_->setDate(*day);
    if (const std::optional<qint32> days = registry.readInteger(QLatin1String(LengthValue)); isCycleLength(days))
        length_->setValue(*days);
    // A length that is missing or out of range leaves its box alone, so on a newly made form it
    // goes on reading "не задан".
    for (auto [box, name] : {std::pair{shortest_, ShortestValue}, std::pair{longest_, LongestValue}})
        if (const std::optional<qint32> days = registry.readInteger(QLatin1String(name)); isCycleLength(days))
            box->setValue(*days);
    followConsidered();
}

// Writing stops at the first value that fails and the result is false; the values before it have
// been written by then.
bool CycleBox::store(Registry& registry) const {
    return registry.writeInteger(QLatin1String(ConsideredValue), considered_->isChecked() ? 1 : 0) &&
           registry.writeDate(QLatin1String(LastPeriodValue), lastPeriod_->date()) &&
           registry.writeInteger(QLatin1String(LengthValue), length_->value()) &&
           registry.writeInteger(QLatin1String(ShortestValue), optionalValue(shortest_)) &&
           registry.writeInteger(QLatin1String(LongestValue), optionalValue(longest_));
}
