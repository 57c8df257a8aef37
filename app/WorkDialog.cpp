#include "app/WorkDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

struct WorkDialogText {
    Q_DECLARE_TR_FUNCTIONS(WorkDialog)
};

WorkDialog::WorkDialog(QWidget* window, const QString& title, std::chrono::milliseconds delay)
    : dialog_(new QProgressDialog(window)) {
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setWindowTitle(title);
    dialog_->setCancelButtonText(WorkDialogText::tr("Отмена"));
    dialog_->setMinimumDuration(static_cast<int>(delay.count()));
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumWidth(360);
}

WorkDialog::~WorkDialog() {
    delete dialog_;
}

void WorkDialog::setStep(const QString& label) {
    dialog_->setLabelText(label);
    dialog_->setValue(0);
}

WorkProgress WorkDialog::progress() {
    // Holds the bare dialog pointer, so it must not be called once this WorkDialog is gone.
    return [dialog = dialog_](qint64 done, qint64 total) {
        // Each report moves the bar by at least one step, so that the dialog runs the event loop every time.
        const qint64 steps = std::clamp<qint64>(total, 1, INT_MAX - 1);
        dialog->setMaximum(static_cast<int>(steps));
        // A report of 5 out of 3 shows as 3.
        dialog->setValue(static_cast<int>(std::clamp<qint64>(done, 0, steps)));
        return !dialog->wasCanceled();
    };
}

bool WorkDialog::ask(const std::function<bool()>& question) {
    const bool shown = dialog_->isVisible();
    dialog_->hide();
    // A dialog whose delay has not run out yet would appear over the question, and being modal too, lock it.
    if (!shown)
        dialog_->reset();
    const bool answer = question();
    if (shown)
        dialog_->show();
    return answer;
}
