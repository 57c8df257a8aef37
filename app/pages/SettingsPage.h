#pragma once
// The tab "Настройки": the check boxes of the stored settings (their rows in app/Settings.h wire them) and the
// age limits of the forecast, which are not stored.

#include "engine/Forecast.h"

#include <QObject>
#include <memory>

class QSpinBox;
class QWidget;
namespace Ui {
class SettingsPage;
}

class SettingsPage : public QObject {
    Q_OBJECT
public:
    // Fills `sheet`, the tab's page, with the form.
    explicit SettingsPage(QWidget* sheet);
    ~SettingsPage() override;

    AgeLimits ageLimits() const;
    QSpinBox* minYear() const;
    QSpinBox* maxYear() const;

private:
    std::unique_ptr<Ui::SettingsPage> ui;
};
