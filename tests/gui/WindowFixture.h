#pragma once
// The real window, shown offscreen, with fake desktop services: boxes answered in advance, a fixed today,
// a shell that records, and a registry store and working folder of its own in temporary folders.

#include "app/UNasc.h"
#include "journal/JournalRecord.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class FakeBoxes : public ModalBoxes {
public:
    struct Shown {
        QString kind; // "message", "confirm" or "error"
        QString caption;
        QString text;
        DefaultAnswer defaultAnswer = DefaultAnswer::Ok; // of a question
    };
    std::vector<Shown> shown;
    std::deque<bool> nextAnswers; // answers of ConfirmBox(); Cancel when none is set

    void setNextAnswer(bool ok) { nextAnswers.push_back(ok); }
    void message(QWidget*, const QString& caption, const QString& text) override {
        shown.push_back({QStringLiteral("message"), caption, text});
    }
    bool ConfirmBox(QWidget*, const QString& caption, const QString& text, DialogType,
                    DefaultAnswer preset = DefaultAnswer::Ok) override {
        shown.push_back({QStringLiteral("confirm"), caption, text, preset});
        if (nextAnswers.empty())
            return false;
        const bool answer = nextAnswers.front();
        nextAnswers.pop_front();
        return answer;
    }
    void error(QWidget*, const QString& text) override { shown.push_back({QStringLiteral("error"), QString(), text}); }

    std::deque<QString> nextFileNames; // answers of the file dialog; cancelled when none is set
    QString askSaveFileName(QWidget*, const QString& caption, const QString& suggested, const QString&,
                            const QString&) override {
        shown.push_back({QStringLiteral("file"), caption, suggested});
        if (nextFileNames.empty())
            return {};
        const QString name = nextFileNames.front();
        nextFileNames.pop_front();
        return name;
    }
    // The recipient prompt: what it offered, and the edit texts to answer with (Cancel when none is set).
    struct Offered {
        QStringList entries;
        QString editText;
    };
    std::vector<Offered> recipientPrompts;
    std::deque<std::optional<QString>> recipientAnswers;
    std::function<void()> whileRecipientAsked; // what another window does while the prompt is open
    // A refused answer is shown as a message over the prompt, which then takes the next answer.
    std::optional<QString> recipientBox(QWidget* parent, const QStringList& entries, const QString& editText,
                                        const Refusal& refusalOf) override {
        recipientPrompts.push_back({entries, editText});
        shown.push_back({QStringLiteral("recipient"), QString(), editText});
        if (whileRecipientAsked)
            whileRecipientAsked();
        while (!recipientAnswers.empty()) {
            const std::optional<QString> answer = recipientAnswers.front();
            recipientAnswers.pop_front();
            const QString reason = answer && refusalOf ? refusalOf(*answer) : QString();
            if (reason.isEmpty())
                return answer;
            message(parent, QStringLiteral("Plodvex v.6"), reason);
        }
        return std::nullopt;
    }
};

class FakeClock : public Clock {
public:
    DateValue todayValue = 0;
    QDateTime nowValue;
    int nextRandom = 0;
    DateValue today() override { return todayValue; }
    QDateTime now() override { return nowValue; }
    int randomBelow(int n) override { return n > 0 ? nextRandom % n : 0; }
};

class FakeShell : public Shell {
public:
    QStringList calls;
    void open(const QString& target) override { calls << QStringLiteral("open ") + target; }
    void print(const QString& file) override { calls << QStringLiteral("print ") + file; }
    QString printer = QStringLiteral("Office");
    QString defaultPrinter() override { return printer; }
};

// The mail program: a sender address set in advance (or read from the desktop's files under $HOME), and the
// letters handed to it.
class FakeMailClient : public MailClient {
public:
    QString sender;
    bool readDesktopFiles = false;
    int senderLookups = 0;
    std::vector<Letter> sent;
    int result = 0;
    std::function<void()> whileSending; // looks at the window while the letter is handed over
    QString senderAddress() override;
    int send(const Letter& letter) override {
        sent.push_back(letter);
        if (whileSending)
            whileSending();
        return result;
    }
};

DateValue dateOf(const char* text);
// Texts in failure messages as text, not as arrays of characters.
void PrintTo(const QString& text, std::ostream* out);
void typeText(QWidget* widget, const QString& text);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows a new window on the same folders (the previous one is closed first).
    TfmNasc& startWindow();
    // A window on the test's folders, made and not yet shown: what it holds before its first frame.
    std::unique_ptr<TfmNasc> makeWindow() { return makeWindow(*registry); }
    std::unique_ptr<TfmNasc> makeWindow(RegistryBackend& backend);
    // Shows the window and lets it draw its first frame and make what follows, as a user finds it a moment later.
    static void showAsAUserFindsIt(TfmNasc& shown);
    void closeWindow();

    template <typename T> T* find(const char* name) const {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << "no control " << name;
        return child;
    }
    QString text(const char* labelName) const;
    void setDate(const char* editorName, const char* dateText);
    void click(const char* buttonName);
    bool enabled(const char* name) const;
    void typeAlias(const QString& alias);
    QString journalPath(const QString& logName = QStringLiteral("Default")) const;
    QByteArray journalBytes(const QString& logName = QStringLiteral("Default")) const;
    QStringList messages() const; // texts of the plain message boxes shown so far
    QStringList errors() const;   // texts of the error boxes shown so far

    // Clears the line of an editable list box and types `text` into it key by key.
    void retype(const char* comboName, const QString& text);
    // The journal table as the window shows it; row and column from 0.
    QAbstractItemModel* journalTable() const;
    QString cell(int row, int column) const;
    // Selects a row of the journal table with a mouse click.
    void selectJournalRow(int row);
    // Journal files in the working folder, read and written with the journal core.
    void writeJournal(const QString& logName, const std::vector<JournalRecord>& records) const;
    std::vector<JournalRecord> journalRecords(const QString& logName = QStringLiteral("Default")) const;

    QTemporaryDir folder; // working folder, and program folder unless programDir is set
    QString programDir;   // the program folder windows are started with, ending with '/'
    QTemporaryDir registryFolder;
    QString previousCurrent;
    FakeBoxes boxes;
    FakeClock clock;
    FakeShell shell;
    FakeMailClient mail;
    std::unique_ptr<FileRegistryBackend> registry;
    std::unique_ptr<TfmNasc> window;

    // Settings store: the HKEY_LOCAL_MACHINE file of the test's registry folder, and windows started on
    // another registry backend (the previous window is closed first, as by startWindow()).
    TfmNasc& startWindowOn(RegistryBackend& backend);
    QString storePath() const;
    QByteArray storeBytes() const;
    void writeStore(const QByteArray& content) const;
};
