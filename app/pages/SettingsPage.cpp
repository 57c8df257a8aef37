/*
 * Fills the tab with its form and reads the age limits from its spin boxes at each call, keeping
 * no copy.
 */
#include "app/pages/SettingsPage.h"

#include "app/pages/LaterPage.h"
#include "ui_SettingsPage.h"

SettingsPage::SettingsPage(QWidget* sheet) : ui(new Ui::SettingsPage) {
    fillWithForm(*ui, sheet);
}

// Defined here because unique_ptr needs the complete form type to delete it.
SettingsPage::~SettingsPage() = default;

AgeLimits SettingsPage::ageLimits() const {
    return {ui->MinYear->value(), ui->MaxYear->value()};
}

QSpinBox* SettingsPage::minYear() const {
    return ui->MinYear;
}

QSpinBox* SettingsPage::maxYear() const {
    return ui->MaxYear;
}
