#pragma once
// What the year view takes from the main window: the parents' dates, the age limits, the conception date and the
// wished sex as they are entered there, and word when any of them changes. The view never reaches into the window.

#include "engine/Forecast.h"

#include <QDateTime>
#include <QObject>

struct YearInputs {
    DateValue fatherBirth = 0;
    DateValue motherBirth = 0;
    AgeLimits limits;
    DateValue conception = 0; // "ДатаХ" of "Данные"; 0 when none is entered
    DateValue today = 0;
    bool wishBoy = true; // the wished sex of "Периоды"
};

class YearViewHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual YearInputs inputs() const = 0;
    // The pair's alias and the time, asked when the days for conception are written to a calendar.
    virtual QString pairAlias() const { return {}; }
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

signals:
    void inputsChanged();
};
