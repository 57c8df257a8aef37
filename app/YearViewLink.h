#pragma once
// The main window's side of the year view: it reads the controls the view depends on, tells the view when they
// change, and takes a chosen day as the conception date. Made when the view is first opened, a child of the main
// window; the view's window goes when the main window closes.

#include "yearview/YearViewHost.h"

#include <functional>
#include <memory>

class DateEdit;
class ModalBoxes;
class QComboBox;
class QSpinBox;
class QWidget;
class RegistryBackend;
class YearWindow;

struct YearViewControls {
    QWidget* mainWindow = nullptr;
    DateEdit* fatherBirth = nullptr;
    DateEdit* motherBirth = nullptr;
    DateEdit* conception = nullptr;
    QSpinBox* minYear = nullptr;
    QSpinBox* maxYear = nullptr;
    QComboBox* wish = nullptr;
    std::function<AgeLimits()> limits;
    std::function<bool()> wishesBoy;
    std::function<DateValue()> today;
    std::function<void()> showDataPage;
    std::function<void(const QString&)> announce; // said by the main window to assistive tools
    std::function<QString()> pairAlias;
    std::function<QDateTime()> now;
};

class YearViewLink : public YearViewHost {
    Q_OBJECT
public:
    YearViewLink(YearViewControls controls, ModalBoxes& boxes, RegistryBackend& store, QString settingsKey);
    ~YearViewLink() override;

    YearInputs inputs() const override;
    QString pairAlias() const override;
    QDateTime now() const override;
    // Opens the window at its stored place, or brings it forward when it is open.
    void open();
    YearWindow* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeDay(DateValue day);
    void sayNews();

    YearViewControls controls_;
    ModalBoxes& boxes_;
    RegistryBackend& store_;
    QString settingsKey_;
    std::unique_ptr<YearWindow> window_;
    QString news_; // said once the main window is active again
};
