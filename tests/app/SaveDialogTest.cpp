// Qt's own save dialog as the program shows it: in Russian whatever the locale, and asking before it replaces
// the file that will really be written when the name is typed without its ending.
#include "app/QtModalBoxes.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Set once by main before the tests run. The tests assert it first, so that a missing translation
// file is reported as such and not as wrong texts.
bool translationsInstalled = false;

// Runs `step` on the next modal window once it is up.
void whenModal(const std::function<void(QWidget*)>& step, QWidget* previous = nullptr) {
    // A modal dialog blocks its caller, so the step is queued beforehand and runs inside the
    // dialog's own event loop. The lambda holds a copy of `step`, because the caller's temporary
    // is gone by then.
    QTimer::singleShot(10, [step, previous] {
        QWidget* box = QApplication::activeModalWidget();
        // Tries again every 10 ms while no modal window is up or `previous` is still the active
        // one. Without `previous`, a step meant for the question could run on the dialog that asks
        // it.
        if (!box || box == previous) {
            whenModal(step, previous);
            return;
        }
        step(box);
    });
}

QString buttonTexts(QWidget* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text();
    return texts.join('|');
}
} // namespace

TEST(SaveDialog, QtsOwnTextsAreRussian) {
    ASSERT_TRUE(translationsInstalled) << "qtbase_ru.qm (Debian qt6-translations-l10n) was not found";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Имя файла:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

TEST(SaveDialog, ANameTypedWithoutTheEndingAsksAboutTheFileWithIt) {
    ASSERT_TRUE(translationsInstalled);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile existing(folder.filePath("all.ics"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    QString fileLabel;
    QString question;
    QString answers;
    whenModal([&](QWidget* dialog) {
        if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
            fileLabel = label->text();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("all"));
        // Queued before Return is pressed: the key can open the question in a nested event loop,
        // and keyClick then does not return until somebody answers.
        whenModal(
            [&](QWidget* box) {
                if (auto* message = qobject_cast<QMessageBox*>(box)) {
                    question = message->text();
                    answers = buttonTexts(message);
                    message->button(QMessageBox::Yes)->click();
                } else {
                    // Any other window is closed so that the test does not hang; `question` stays
                    // empty and the expectations below fail.
                    box->close();
                }
            },
            dialog);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Blocks until both queued steps are done. The suggested Default.ics was replaced by "all", so
    // the answer must be the existing all.ics with the ending added.
    const QString chosen =
        QtModalBoxes().askSaveFileName(nullptr, QStringLiteral("Сохранить в календарь"), folder.filePath("Default.ics"),
                                       QStringLiteral("Календарь iCalendar (*.ics)"), "ics");
    EXPECT_EQ(fileLabel, QStringLiteral("&Имя файла:"));
    EXPECT_TRUE(question.contains(QStringLiteral("all.ics"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Заменить его?"))) << question.toStdString();
    EXPECT_TRUE(answers.contains(QStringLiteral("Да"))) << answers.toStdString();
    EXPECT_EQ(chosen, folder.filePath("all.ics"));
}

int main(int argc, char** argv) {
    // Must come before QApplication, which loads its platform plugin on construction; "offscreen"
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    translationsInstalled = installQtTranslations(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
