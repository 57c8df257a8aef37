#pragma once

#include <QWidget>

// A focused button that disables itself would hand the focus on to the next control ("Сегодня", "Далее"), whose
// next key resets the dates or runs a search. The focus rests on the date the run read instead: a new date there
// makes the button available again, and Enter there does nothing until then.
inline void disableAfterRun(QWidget* button, QWidget* dateRead) {
    if (button->hasFocus())
        dateRead->setFocus(Qt::OtherFocusReason);
    button->setEnabled(false);
}
