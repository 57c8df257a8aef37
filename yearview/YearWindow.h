#pragma once
// The window "Календарь года": the favoured days of one year for the parents of the main window, which it follows
// through a YearViewHost. It remembers its place and size in the settings store, saves the year as PNG or PDF and
// prints it. Choosing a day hands it out through dayChosen(); the main window decides what that does. What a button
// changes (the year, the day) and a written file are announced, as the grid is silent without the focus. Beside the
// year, the mother's cycle (CycleBox) marks her fertile days, and "Дни для зачатия" (ConceptionList) lists the next
// ones that favour the wished sex.

#include "engine/DateValue.h"
#include "yearview/YearViewHost.h"

#include <QWidget>
#include <memory>
#include <vector>

class Announcement;
class ConceptionList;
class CycleBox;
struct ConceptionWindow;
class FertileDays;
class ModalBoxes;
class QLabel;
class QPushButton;
class QToolButton;
class RegistryBackend;
class YearData;
class YearGrid;
class YearTableModel;

class YearWindow : public QWidget {
    Q_OBJECT
public:
    YearWindow(YearViewHost& host, ModalBoxes& boxes, RegistryBackend& store, QString settingsKey,
               QWidget* parent = nullptr);
    ~YearWindow() override;

    int shownYear() const;
    const YearData& year() const;
    // Shows the year of the day with the cursor on it.
    void goTo(DateValue day);
    // The place and size kept in the settings store.
    void restorePlace();
    // Shrinks the window to the available area of its screen (of `near` when it is on none) and moves it wholly
    // into it: a size stored at another scale, or a place on a screen that is gone, never leaves a part out of
    // reach.
    void fitIntoScreen(const QWidget* near = nullptr);
    void storePlace();
    // "Сохранить…" without its dialog: PNG or PDF by the name's ending (PNG when it has neither).
    void saveTo(QString path);
    // "В календарь…" without its dialog.
    void writeConceptionCalendar(QString path);

signals:
    void dayChosen(DateValue day);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void showYear(int year);
    void stepYear(int years);
    void showCursorDay();
    void showAgain();
    // The cycle's values, kept in the settings store beside the place.
    void restoreCycle();
    void storeCycle();
    FertileDays projectCycle();
    std::vector<ConceptionWindow> nextConceptionWindows() const;
    void showConceptionDays();
    void askConceptionCalendar();
    void saveAs();
    void print();

    YearViewHost& host_;
    ModalBoxes& boxes_;
    RegistryBackend& store_;
    QString settingsKey_;
    YearTableModel* model_ = nullptr;
    YearGrid* grid_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* status_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    Announcement* news_ = nullptr;
    CycleBox* cycle_ = nullptr;
    ConceptionList* conception_ = nullptr;
};
