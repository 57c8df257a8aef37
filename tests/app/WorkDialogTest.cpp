// The progress dialog of long work, with a real event loop: a question asked during the work is answered while the
// dialog waits out of the way.
#include "app/WorkDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// Runs the event loop for `time`, as a modal question does while the user reads it; true when the progress dialog
// showed meanwhile.
bool dialogShowsDuring(const QWidget& window, std::chrono::milliseconds time) {
    bool seen = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (const auto* dialog : window.findChildren<QProgressDialog*>())
            seen = seen || dialog->isVisible();
    }
    return seen;
}
} // namespace

TEST(WorkDialog, AQuestionAskedBeforeTheDialogAppearedIsNotCoveredByIt) {
    QWidget window;
    window.show();
    WorkDialog work(&window, QStringLiteral("Печать"), 50ms);
    work.setStep(QStringLiteral("Разметка"));
    auto report = work.progress();
    report(1, 10); // the work began, quicker than the delay

    bool shownDuringTheQuestion = true;
    const bool answer = work.ask([&] {
        shownDuringTheQuestion = dialogShowsDuring(window, 300ms);
        return true;
    });
    EXPECT_TRUE(answer);
    EXPECT_FALSE(shownDuringTheQuestion);
    // The rest of the work still reports, and "Отмена" has not been pressed.
    EXPECT_TRUE(report(2, 10));
}

TEST(WorkDialog, ADialogShownBeforeTheQuestionComesBackAfterIt) {
    QWidget window;
    window.show();
    WorkDialog work(&window, QStringLiteral("Печать"), 0ms);
    work.setStep(QStringLiteral("Разметка"));
    auto report = work.progress();
    report(0, 10);
    report(1, 10);
    auto* dialog = window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialogShowsDuring(window, 20ms);
    ASSERT_TRUE(dialog->isVisible());

    bool shownDuringTheQuestion = true;
    work.ask([&] {
        shownDuringTheQuestion = dialog->isVisible();
        return false;
    });
    EXPECT_FALSE(shownDuringTheQuestion);
    EXPECT_TRUE(dialog->isVisible());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
