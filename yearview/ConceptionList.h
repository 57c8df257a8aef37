#pragma once
// "Дни для зачатия": the next fertile windows, each with its days that favour the wished sex, as a list that the
// keyboard reaches and a screen reader reads line by line. Enter or a double click on a window hands out its first
// day; "В календарь…" asks for the windows to be written to a calendar file.

#include "engine/FertileDays.h"

#include <QWidget>
#include <vector>

class QListWidget;
class QPushButton;

class ConceptionList : public QWidget {
    Q_OBJECT
public:
    explicit ConceptionList(QWidget* parent = nullptr);

    // The windows, or when there are none the line that says why.
    void showWindows(const std::vector<ConceptionWindow>& windows, bool wishBoy, const QString& whyNone);
    QStringList lines() const;

signals:
    void dayChosen(DateValue day);
    void calendarRequested();

private:
    QListWidget* list_ = nullptr;
    QPushButton* calendar_ = nullptr;
};
