#pragma once
// Date editor with a drop-down calendar. Its text is DD.MM.YYYY; an empty or invalid text is day 0, and
// setting 0 empties it. changed() fires on every change of the text, whether the user or the program made it.
// A text that names no day ("31.02.2001") is marked: a red frame, a tooltip and the accessible description say so,
// once the text is typed out or the focus leaves the field.

#include "engine/DateValue.h"

#include <QLineEdit>

class QCalendarWidget;
class QDate;
class QToolButton;

class Announcement;

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    DateValue date() const;
    void setDate(DateValue date);
    void showCalendar(); // the drop-down; picking a day sets the date and closes it
    QCalendarWidget* calendar() const;
    bool isCalendarShown() const;
    // The text is there but names no day; it counts as no date.
    bool holdsNoDate() const;
    bool isMarkedNoDate() const { return marked_; }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCalendarWidget* ensureCalendar() const;
    void pickDay(const QDate& day);
    void placeButton();
    void nameCalendarParts() const;
    // The month shown and the day under the cursor, said to a screen reader.
    void announceCalendar() const;
    void updateMark();
    // The description the field has, with the mark before it while it is marked.
    void describeMark();

    bool marked_ = false;

    QToolButton* button_ = nullptr;
    mutable QWidget* popup_ = nullptr;
    mutable QCalendarWidget* calendar_ = nullptr;
    mutable Announcement* calendarNews_ = nullptr;
    mutable bool calendarNewsPending_ = false;
    mutable int announcedMonth_ = 0; // year * 12 + month last said
};
