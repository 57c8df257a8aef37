#pragma once
// A long piece of work of the window (an export or printout of a large journal) under a window-modal progress
// dialog with "Отмена": the dialog appears once the work has run a moment, and from then on every report lets the
// event loop run, so the window repaints and answers while its controls wait.

#include "output/ExportTable.h"

#include <QString>
#include <chrono>
#include <functional>

class QProgressDialog;
class QWidget;

class WorkDialog {
public:
    WorkDialog(QWidget* window, const QString& title, std::chrono::milliseconds delay);
    ~WorkDialog();
    WorkDialog(const WorkDialog&) = delete;
    WorkDialog& operator=(const WorkDialog&) = delete;

    // The next step's label; its reports start from nothing again.
    void setStep(const QString& label);
    // What the work hears its reports through; false once "Отмена" was pressed.
    WorkProgress progress();
    // Asks `question` with the dialog out of the way, and shows it again afterwards when it was shown.
    bool ask(const std::function<bool()>& question);

private:
    QProgressDialog* dialog_;
};
