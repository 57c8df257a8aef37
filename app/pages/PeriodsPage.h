#pragma once
// The tab "Периоды": the planner finds the period for the wished child from a day on, and goes on to the next
// one; the year view opens from here.

#include "app/pages/PageHost.h"
#include "engine/Planner.h"

#include <QObject>
#include <memory>

class QComboBox;
class QWidget;
namespace Ui {
class PeriodsPage;
}

// What the planner asks of the window beyond any page's host: the pair, the searched day, the journal.
class PeriodsHost : public virtual PageHost {
public:
    // An alias is entered and the journal takes it; otherwise the window says what is missing.
    virtual bool pairReadyForPlanner() = 0;
    virtual Period searchPeriod(bool forBoy, DateValue fromDate) = 0;
    virtual AgeLimits ageLimits() const = 0;
    virtual QString resultLine() const = 0;
    // The result line into the journal as a record of the pair, for the day searched from.
    virtual void writeResultToJournal(DateValue searched) = 0;
    virtual void showJournalAfterResult() = 0;
    virtual DateValue searchDate() const = 0;
    virtual void setSearchDate(DateValue date) = 0;
    virtual DateValue today() const = 0;
    // The buttons that depend on the dates, on this page too.
    virtual void updateButtons() = 0;
    // The conception date, the searched day and the start of the period become today ("Сегодня").
    virtual void startFromToday() = 0;
    virtual void openYearView() = 0;
};

class PeriodsPage : public QObject {
    Q_OBJECT
public:
    // Fills `sheet`, the tab's page, with the form.
    PeriodsPage(QWidget* sheet, PeriodsHost& host);
    ~PeriodsPage() override;

    void btYesClick();
    void btForwardClick();
    void BebiNameChange();

    bool wishesBoy() const;
    QComboBox* wishBox() const;
    void setStartDay(DateValue day);
    // "Рассчитать период" needs both parents; "Далее" also a searched day that is neither today nor DataX.
    void enableActions(bool plan, bool goOn);
    // The wish as held since the store was read; only an edited store holds an entry the list does not have.
    void showHeldWish();

private:
    std::unique_ptr<Ui::PeriodsPage> ui;
    PeriodsHost& host_;
};
