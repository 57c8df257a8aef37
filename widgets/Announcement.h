#pragma once
// Something a screen reader should say without the focus moving there: a new result line, a month the calendar turned
// to. The widget is never seen; to assistive tools it is a notification, which Orca speaks each time it comes into
// view (Orca 43 says nothing when a label merely changes its text).

#include <QWidget>

class QAccessibleInterface;

class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    // Said once the current event is handled, after whatever the focus change that came with it says.
    void say(const QString& text);
    void sayNow(const QString& text);
    QString lastText() const { return accessibleName(); }

    static QAccessibleInterface* accessible(Announcement* announcement);

private:
    bool pending_ = false;
};
