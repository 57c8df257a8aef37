// The real boxes, answered by key presses as a user answers them, and the real clock.
#include "platform/QtModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {
// What a box showed, copied while it was open, since the tests look at it only after the call that
// opened the box has returned.
struct SeenBox {
    QString title;
    QStringList texts;
    Qt::WindowFlags flags;
    int height = 0;
    int width = 0;
    int widestText = 0; // the widest line a label of the box needs
    QString focused;    // the text of the button with the focus
};

// Waits for the next modal box, notes what it shows, then presses `key` in it.
void answerNextBox(Qt::Key key, SeenBox& seen) {
    // Must be called before the box is opened, because that call returns only when the box is
    // closed. The timer then fires inside the box's own event loop. `seen` is held by reference
    // and has to live until then.
    QTimer::singleShot(0, [key, &seen] {
        QWidget* box = QApplication::activeModalWidget();
        // The timer can fire before the box is up; in that case it is set again for the next turn
        // of the event loop.
        if (!box) {
            answerNextBox(key, seen);
            return;
        }
        seen.title = box->windowTitle();
        seen.flags = box->windowFlags();
        seen.height = box->height();
        seen.width = box->width();
        // If the focus is on something other than a button, `focused` stays empty.
        if (const auto* button = qobject_cast<const QAbstractButton*>(box->focusWidget()))
            seen.focused = button->text();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            seen.texts << label->text();
            // Measures where the text would end, in the box's coordinates, if the label had its
            // preferred width: a label that starts at 60 and needs 200 gives 260. The test
            // compares this with the width of the box. Hidden and empty labels are left out.
            if (!label->text().isEmpty() && label->isVisible())
                seen.widestText = std::max(seen.widestText, label->mapTo(box, QPoint(label->sizeHint().width(), 0)).x());
        }
        // The key closes the box, so everything has to be noted before this point.
        QTest::keyClick(box, key);
    });
}
} // namespace

TEST(QtModalBoxes, ConfirmAnswersTrueForOkAndFalseForCancel) {
    QtModalBoxes boxes;
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys. No default answer is passed here, and both of them confirm.
    const struct {
        Qt::Key key;
        bool answer;
    } rows[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
    for (const auto& row : rows) {
        SeenBox seen;
        answerNextBox(row.key, seen);
        EXPECT_EQ(boxes.ConfirmBox(nullptr, "Plodvex v.6", "Удалить?", ModalBoxes::DialogType::Confirmation),
                  row.answer);
        EXPECT_EQ(seen.title, "Plodvex v.6");
        EXPECT_TRUE(seen.texts.contains("Удалить?"));
        // The question is answered with a button: there is no close box.
        EXPECT_FALSE(seen.flags.testFlag(Qt::WindowCloseButtonHint));
        // The height for a question of one line. Longer questions may make the box taller, which a
        // test below covers.
        EXPECT_EQ(seen.height, 107);
    }
}

// A question whose OK destroys something keeps it when the user just presses Enter.
TEST(QtModalBoxes, EnterPressesTheDefaultAnswer) {
    QtModalBoxes boxes;
    // The first two rows press the same keys that confirm in the test above. Only the preset turns
    // the answer into false.
    const struct {
        ModalBoxes::DefaultAnswer preset;
        Qt::Key key;
        bool answer;
    } rows[] = {
        {ModalBoxes::DefaultAnswer::Cancel, Qt::Key_Return, false},
        {ModalBoxes::DefaultAnswer::Cancel, Qt::Key_Enter, false},
        {ModalBoxes::DefaultAnswer::Cancel, Qt::Key_Escape, false},
        {ModalBoxes::DefaultAnswer::Ok, Qt::Key_Return, true},
    };
    for (const auto& row : rows) {
        SeenBox seen;
        answerNextBox(row.key, seen);
        EXPECT_EQ(
            boxes.ConfirmBox(nullptr, "Plodvex v.6", "Удалить все?", ModalBoxes::DialogType::Confirmation, row.preset),
            row.answer)
            << row.key;
        // The button with the focus is the one Enter presses (and the space bar too).
        EXPECT_EQ(seen.focused, row.preset == ModalBoxes::DefaultAnswer::Cancel ? "Отмена" : "OK");
    }
}

// A longer question makes the box taller instead of being cut.
TEST(QtModalBoxes, AQuestionOfSeveralLinesFitsItsBox) {
    QtModalBoxes boxes;
    const QString question = "Вы действительно хотите удалить все записи в логфайле?\nЛогфайл (записей: 1000000) "
                             "будет перемещён в корзину; вернуть записи можно клавишами Ctrl+Z. Если до удаления "
                             "логфайл изменит другая программа, он не будет удалён.";
    // Filled in while the box is open. `needed` stays 0 if no label carries the question, and the
    // check that it is above 0 catches that.
    int needed = 0, room = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == question) {
                // Compares the height the wrapped text needs at the label's real width with the
                // height the label was given. If `needed` were larger, the last lines would be
                // cut.
                needed = label->heightForWidth(label->width());
                room = label->height();
            }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    boxes.ConfirmBox(nullptr, "Plodvex v.6", question, ModalBoxes::DialogType::Confirmation,
                     ModalBoxes::DefaultAnswer::Cancel);
    EXPECT_GT(needed, 0);
    EXPECT_LE(needed, room);
}

TEST(QtModalBoxes, MessageAndErrorShowTheirTextsWithTheProgramsCaption) {
    // error() takes no caption, so its title has to come from the application name set here.
    QApplication::setApplicationName("Plodvex v.6");
    QtModalBoxes boxes;
    SeenBox message;
    answerNextBox(Qt::Key_Return, message);
    boxes.message(nullptr, "Plodvex v.6", "Отцу еще нет 18 лет!");
    EXPECT_EQ(message.title, "Plodvex v.6");
    EXPECT_TRUE(message.texts.contains("Отцу еще нет 18 лет!"));

    SeenBox error;
    answerNextBox(Qt::Key_Return, error);
    boxes.error(nullptr, "Не удалось открыть логфайл");
    EXPECT_EQ(error.title, "Plodvex v.6");
    EXPECT_TRUE(error.texts.contains("Не удалось открыть логфайл"));
}

// A title bar shows the caption between the window's icon and its buttons; a box narrower than that cuts it.
TEST(QtModalBoxes, EveryBoxIsWideEnoughForItsCaptionAndItsText) {
    QApplication::setApplicationName("Plodvex v.6");
    QFont title = QApplication::font();
    title.setBold(true);
    // The caption is measured in bold, and 140 pixels are added for what stands beside it in the
    // title bar.
    const int captionRoom = QFontMetrics(title).horizontalAdvance("Plodvex v.6") + 140;
    QtModalBoxes boxes;
    // The texts run from much shorter than the caption to much longer. For "OK" the caption
    // decides the width, for the long path the text does.
    const QString texts[] = {"OK", "Отцу больше 50 лет!",
                             "Введено предельное количество(20) символов!",
                             "Не удалось открыть логфайл «/tmp/очень/длинное/имя/папки/Default.log»: папки нет"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        SeenBox message, error, confirm;
        // Each call that opens a box blocks until it is answered, so every answer is prepared just
        // before its own box.
        answerNextBox(Qt::Key_Return, message);
        boxes.message(nullptr, "Plodvex v.6", text);
        answerNextBox(Qt::Key_Return, error);
        boxes.error(nullptr, text);
        answerNextBox(Qt::Key_Escape, confirm);
        boxes.ConfirmBox(nullptr, "Plodvex v.6", text, ModalBoxes::DialogType::Confirmation);
        for (const SeenBox* seen : {&message, &error, &confirm}) {
            EXPECT_GE(seen->width, captionRoom);
            EXPECT_LE(seen->widestText, seen->width);
        }
    }
}

// The recipient prompt as the user sees and answers it: typing into the list's line, Enter or Esc.
TEST(QtModalBoxes, RecipientPromptGivesTheEditedTextOnOkAndNothingOnCancel) {
    QtModalBoxes boxes;
    const struct {
        const char* typed; // typed over the text shown, which stands selected; nullptr for no typing
        Qt::Key key;
        std::optional<QString> answer;
    } rows[] = {
        {nullptr, Qt::Key_Return, QStringLiteral("b@x.ru")},
        {"eva@example.ru", Qt::Key_Return, QStringLiteral("eva@example.ru")},
        {"eva@example.ru", Qt::Key_Escape, std::nullopt},
    };
    for (const auto& row : rows) {
        QString title;
        Qt::WindowFlags flags;
        QRect listPlace;
        QStringList entries;
        QStringList texts;
        bool editable = false;
        // Runs inside recipientBox, once its event loop has started, and stores what it sees in
        // the variables above for the checks after the call.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            flags = box->windowFlags();
            for (const QLabel* label : box->findChildren<QLabel*>())
                texts << label->text();
            QComboBox* list = box->findChild<QComboBox*>();
            ASSERT_NE(list, nullptr);
            listPlace = list->geometry();
            editable = list->isEditable();
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            if (row.typed)
                QTest::keyClicks(list->lineEdit(), QString::fromLatin1(row.typed));
            // Keys go to the line inside the list, where the user's typing lands, so Enter and Esc
            // have to find their way from there to the dialog.
            QTest::keyClick(list->lineEdit(), row.key);
        });
        // No check is passed as the last argument, so the text is accepted as it stands.
        EXPECT_EQ(boxes.recipientBox(nullptr, {"b@x.ru", "c@y.ru"}, "b@x.ru", {}), row.answer);
        EXPECT_EQ(title, QStringLiteral("Кому будем отсылать?"));
        EXPECT_TRUE(texts.contains(QStringLiteral("Введите email получателя письма")));
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(editable);
        EXPECT_EQ(listPlace.topLeft(), QPoint(60, 40));
        EXPECT_EQ(listPlace.width(), 200);
        EXPECT_EQ(entries, QStringList({"b@x.ru", "c@y.ru"})); // Enter adds nothing to the list by itself
    }
}

// A refused text is not the answer: the reason comes over the prompt, which keeps the text to be corrected.
TEST(QtModalBoxes, ARefusedRecipientKeepsThePromptOpenWithTheTextAndTheReason) {
    QtModalBoxes boxes;
    QString reason, textAfter;
    bool openAfter = false;
    // Three timers follow the course of events: the first enters a bad address, the second reads
    // and closes the box with the reason, and the third looks at the prompt again and corrects the
    // text.
    QTimer::singleShot(0, [&] {
        QWidget* prompt = QApplication::activeModalWidget();
        ASSERT_NE(prompt, nullptr);
        auto* list = prompt->findChild<QComboBox*>();
        list->setEditText(QStringLiteral("eva.example.ru"));
        // Has to be set before Enter is pressed below. That key press opens the reason box and
        // does not return until it is closed, so only a timer that is already waiting can answer
        // it. The two pointers are copied because they are local to the outer function.
        QTimer::singleShot(0, [&, prompt, list] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            reason = box->text();
            box->accept();
            // The prompt is examined in a later turn of the event loop, after the reason box has
            // been closed.
            QTimer::singleShot(0, [&, prompt, list] {
                openAfter = prompt->isVisible();
                textAfter = list->currentText();
                // This text passes the check, so Enter now closes the prompt and recipientBox
                // returns.
                list->setEditText(QStringLiteral("eva@example.ru"));
                QTest::keyClick(list->lineEdit(), Qt::Key_Return);
            });
        });
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    });
    // An empty result accepts the text; anything else is the reason shown to the user.
    const auto refusal = [](const QString& text) {
        return text.contains(QLatin1Char('@')) ? QString() : QStringLiteral("\"%1\" - не адрес").arg(text);
    };
    // The list is empty and the starting text is not a valid answer either, so the result can only
    // come from the corrected line.
    EXPECT_EQ(boxes.recipientBox(nullptr, {}, QStringLiteral("mailto:"), refusal), QStringLiteral("eva@example.ru"));
    EXPECT_EQ(reason, QStringLiteral("\"eva.example.ru\" - не адрес"));
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(textAfter, QStringLiteral("eva.example.ru"));
}

TEST(SystemClock, TodayIsTheCalendarDayAndDrawsStayInRange) {
    SystemClock clock;
    const QDate today = QDate::currentDate();
    // The clock gives the day as an encoded number, so Qt's date is put through encodeDate before
    // the two are compared.
    EXPECT_EQ(clock.today(), encodeDate(today.year(), today.month(), today.day()).value());
    std::set<int> drawn;
    // The limit itself is excluded: randomBelow(25) gives 0 to 24.
    for (int i = 0; i < 500; ++i) {
        const int n = clock.randomBelow(25);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 25);
        drawn.insert(n);
    }
    EXPECT_GT(drawn.size(), 1u); // reseeding from the clock must not pin every draw to one number
    // With a limit of 1, zero is the only number in range.
    EXPECT_EQ(clock.randomBelow(1), 0);
}

int main(int argc, char** argv) {
    // Must be set before the application object is made, which chooses its platform at that
    // moment. The boxes then open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
