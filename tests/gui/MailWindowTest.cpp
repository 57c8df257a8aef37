// Sending by mail through the real window: the recipient prompt and its address list, the sender address, the
// letter and its hand-over to the mail program.
#include "WindowFixture.h"

#include "journal/HeldJournal.h"
#include "output/MailLetter.h"
#include "platform/Cp1251.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

const std::vector<JournalRecord> TwoRecords = {
    {QStringLiteral("Адам-Ева"), QStringLiteral("Мальчик 21.09.2027 Дева"), dateOf("24.10.1974"), dateOf("19.11.1976"),
     dateOf("14.12.2026")},
    {QStringLiteral("A&B #1"), QStringLiteral("Девочка 01.02.2028 Водолей"), dateOf("01.01.1980"), dateOf("02.02.1982"),
     dateOf("25.04.2027")},
};

const QString TableLetter = QStringLiteral("Здравствуйте eva !\n"
                                           "Посылаю прогноз Plodvex.\n"
                                           "№ Псевдоним   ДатаХ   Результат\n"
                                           "1 Адам-Ева   14.12.2026   Мальчик 21.09.2027 Дева\n"
                                           "2 A&B #1   25.04.2027   Девочка 01.02.2028 Водолей\n"
                                           "С наилучшими пожеланиями ! Ваш : adam.");

class MailWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeJournal("Default", TwoRecords);
    }

    QString addressListPath() const { return folder.filePath("Emails.txt"); }
    QByteArray addressListBytes() const {
        QFile file(addressListPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void writeAddressList(const QByteArray& bytes) const {
        QFile file(addressListPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString rtfPath() const { return folder.filePath("Plodvex.rtf"); }

    // A window whose sender is `sender` (none when empty), with the Attach option as given.
    void startWith(const QString& sender, bool attach) {
        mail.sender = sender;
        startWindow();
        find<QCheckBox>("Attach")->setChecked(attach);
    }
    void sendTo(const QString& typed) {
        boxes.recipientAnswers.push_back(typed);
        if (!enabled("btMail"))
            click("btLog"); // the journal panel offers mail even without a sender
        click("btMail");
    }
};

TEST_F(MailWindowTest, NoAddressListStartsWithMailtoAndRemembersTheEntryAsTyped) {
    startWith("adam@example.ru", false);
    sendTo("mailto:eva@example.ru");
    ASSERT_EQ(boxes.recipientPrompts.size(), 1u);
    EXPECT_EQ(boxes.recipientPrompts[0].entries, QStringList());
    EXPECT_EQ(boxes.recipientPrompts[0].editText, "mailto:");
    EXPECT_EQ(addressListBytes(), "mailto:eva@example.ru\r\n");
    // Sender known and Attach unticked: the table goes in the letter, no file goes with it.
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].from, "adam@example.ru");
    EXPECT_EQ(mail.sent[0].to, "eva@example.ru");
    EXPECT_EQ(mail.sent[0].subject, "Plodvex");
    EXPECT_EQ(mail.sent[0].body, TableLetter);
    EXPECT_EQ(mail.sent[0].attachPath, "");
    EXPECT_FALSE(QFile::exists(rtfPath()));
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(MailWindowTest, AListedAddressInOtherCaseAddsNothingAndTheListIsWrittenBack) {
    const QByteArray list = "b@x.ru\r\nMailto:Eva@Example.ru\r\n" + cp1251::encode("ева@пример.рф") + "\r\n";
    writeAddressList(list);
    startWith("adam@example.ru", false);
    // The file's time shows that it was written anew.
    QFile(addressListPath()).setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    sendTo("mailto:EVA@example.RU");
    ASSERT_EQ(boxes.recipientPrompts.size(), 1u);
    EXPECT_EQ(boxes.recipientPrompts[0].entries,
              QStringList({"b@x.ru", "Mailto:Eva@Example.ru", QStringLiteral("ева@пример.рф")}));
    EXPECT_EQ(boxes.recipientPrompts[0].editText, "b@x.ru");
    EXPECT_EQ(addressListBytes(), list);
    EXPECT_GT(QFileInfo(addressListPath()).lastModified().date().year(), 2001);
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].to, "EVA@example.RU");
    EXPECT_TRUE(mail.sent[0].body.startsWith(QStringLiteral("Здравствуйте EVA !\n")));
}

TEST_F(MailWindowTest, ANewAddressGoesFirst) {
    writeAddressList("b@x.ru\r\n");
    startWith("adam@example.ru", false);
    sendTo(QStringLiteral("Ева@пример.рф"));
    EXPECT_EQ(addressListBytes(), cp1251::encode("Ева@пример.рф") + "\r\nb@x.ru\r\n");
}

// Text that is no list of addresses is refused before anything is written or sent: a planted line of the list
// must not add fields of its own to the letter in the mail program.
TEST_F(MailWindowTest, TextThatIsNoAddressIsRefusedAndNotRemembered) {
    writeAddressList("b@x.ru\r\n");
    startWith("adam@example.ru", true);
    for (const QString& typed :
         {QStringLiteral("eva.example.ru"), QStringLiteral("x@y.z',attachment='file:///etc/shadow"),
          QStringLiteral("c@d.e\r\nBcc: evil@x.y")}) {
        boxes.shown.clear();
        sendTo(typed);
        ASSERT_EQ(boxes.shown.size(), 2u) << typed.toStdString();
        EXPECT_EQ(boxes.shown[1].kind, "message");
        EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("не адрес электронной почты")));
    }
    EXPECT_EQ(addressListBytes(), "b@x.ru\r\n");
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_FALSE(QFile::exists(rtfPath()));
}

// The prompt stays open after a refusal, with the text to correct; the corrected address is the one used.
TEST_F(MailWindowTest, ARefusedRecipientIsCorrectedInTheSamePrompt) {
    writeAddressList("b@x.ru\r\n");
    startWith("adam@example.ru", false);
    boxes.recipientAnswers.push_back(QStringLiteral("eva.example.ru"));
    sendTo(QStringLiteral("eva@example.ru"));
    EXPECT_EQ(boxes.recipientPrompts.size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].kind, "message");
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("не адрес электронной почты")));
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].to, "eva@example.ru");
    EXPECT_EQ(addressListBytes(), "eva@example.ru\r\nb@x.ru\r\n");
}

// Blanks and a pasted line end around the address go; an address Windows-1251 cannot carry is used for the letter
// but not written into the list, where it would turn into question marks.
TEST_F(MailWindowTest, TheEntryIsTrimmedAndAnAddressTheListCannotCarryIsNotRemembered) {
    writeAddressList("b@x.ru\r\n");
    startWith("adam@example.ru", false);
    sendTo(QStringLiteral("  mailto:eva@example.ru\r\n"));
    EXPECT_EQ(addressListBytes(), "mailto:eva@example.ru\r\nb@x.ru\r\n");
    sendTo(QStringLiteral("李@example.cn"));
    EXPECT_EQ(addressListBytes(), "mailto:eva@example.ru\r\nb@x.ru\r\n");
    ASSERT_EQ(mail.sent.size(), 2u);
    EXPECT_EQ(mail.sent[0].to, "eva@example.ru");
    EXPECT_EQ(mail.sent[1].to, QStringLiteral("李@example.cn"));
}

// The list as other windows and editors leave it: an entry added while the prompt was open stays, an empty first
// line is not offered, a zero byte does not end the list, and a UTF-16 list stays UTF-16.
TEST_F(MailWindowTest, TheListIsReadWholeAndMergedUnderTheLock) {
    const QByteArray withZero = QByteArray("\r\nb@x.ru\r\n") + '\0' + "\r\nc@x.ru\r\n";
    writeAddressList(withZero);
    startWith("adam@example.ru", false);
    boxes.whileRecipientAsked = [this, withZero] { writeAddressList("d@x.ru\r\n" + withZero); };
    sendTo("eva@example.ru");
    ASSERT_EQ(boxes.recipientPrompts.size(), 1u);
    EXPECT_EQ(boxes.recipientPrompts[0].entries, QStringList({"b@x.ru", "c@x.ru"}));
    EXPECT_EQ(boxes.recipientPrompts[0].editText, "b@x.ru");
    EXPECT_EQ(addressListBytes(), "eva@example.ru\r\nd@x.ru\r\n\r\nb@x.ru\r\n\r\nc@x.ru\r\n");

    boxes.whileRecipientAsked = nullptr;
    const QString utf16 = QStringLiteral("李@example.cn\r\n");
    writeAddressList("\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2));
    sendTo(QStringLiteral("Ева@пример.рф"));
    const QString after = QStringLiteral("Ева@пример.рф\r\n李@example.cn\r\n");
    EXPECT_EQ(addressListBytes(),
              "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(after.utf16()), after.size() * 2));
}

TEST_F(MailWindowTest, AttachCaseSendsTheRtfFileAndTwoEmptyLines) {
    startWith("adam@example.ru", true);
    sendTo("eva@example.ru");
    EXPECT_TRUE(QFile::exists(rtfPath()));
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].attachPath, rtfPath());
    EXPECT_EQ(mail.sent[0].body, QStringLiteral("Здравствуйте eva !\nПосылаю прогноз Plodvex.\n\n\n"
                                                "С наилучшими пожеланиями ! Ваш : adam."));
}

// Without a sender account the letter goes to the mail program all the same, with the attachment when it is asked
// for, and its closing line names nobody.
TEST_F(MailWindowTest, WithoutSenderTheLetterGoesToTheMailProgramAsTheOptionSays) {
    const struct {
        bool attach;
        QString middle;
    } rows[] = {
        {true, QStringLiteral("\n\n")},
        {false, QStringLiteral("№ Псевдоним   ДатаХ   Результат\n"
                               "1 Адам-Ева   14.12.2026   Мальчик 21.09.2027 Дева\n"
                               "2 A&B #1   25.04.2027   Девочка 01.02.2028 Водолей\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attach);
        mail.sent.clear();
        QFile::remove(rtfPath());
        startWith("", row.attach);
        EXPECT_TRUE(enabled("Attach"));
        sendTo("mailto:eva+1@example.ru");
        ASSERT_EQ(mail.sent.size(), 1u);
        EXPECT_EQ(mail.sent[0].from, "");
        EXPECT_EQ(mail.sent[0].to, "eva+1@example.ru");
        EXPECT_EQ(mail.sent[0].attachPath, row.attach ? rtfPath() : QString());
        EXPECT_EQ(QFile::exists(rtfPath()), row.attach);
        EXPECT_EQ(mail.sent[0].body, QStringLiteral("Здравствуйте eva+1 !\nПосылаю прогноз Plodvex.\n") + row.middle +
                                         QStringLiteral("С наилучшими пожеланиями !"));
        EXPECT_TRUE(shell.calls.isEmpty());
        EXPECT_TRUE(messages().isEmpty());
    }
}

// A table too long for the hand-over goes as the attached document, with or without a sender.
TEST_F(MailWindowTest, ALongTableGoesAsTheAttachedDocument) {
    std::vector<JournalRecord> records;
    for (int row = 1; row <= 2500; ++row)
        records.push_back({QStringLiteral("Пара %1").arg(row), QStringLiteral("мальчик - п.д.р: 04.10.2009   Весы"),
                           dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("28.12.2008")});
    writeJournal("Default", records);
    for (const QString& sender : {QStringLiteral("adam@example.ru"), QString()}) {
        SCOPED_TRACE(sender.toStdString());
        mail.sent.clear();
        startWith(sender, false);
        sendTo("eva@example.ru");
        ASSERT_EQ(mail.sent.size(), 1u);
        EXPECT_EQ(mail.sent[0].attachPath, rtfPath());
        EXPECT_TRUE(mail.sent[0].body.contains(QStringLiteral("приложена файлом Plodvex.rtf")));
        EXPECT_FALSE(mail.sent[0].body.contains(QStringLiteral("Пара 1")));
        EXPECT_TRUE(fitsMailto(mail.sent[0].to, mail.sent[0].subject, mail.sent[0].body));
    }
}

// The mail program keeps a letter until there is a connection: no web address decides whether it may be written.
TEST_F(MailWindowTest, ALetterGoesOutWhetherOrNotTheHomePageAnswers) {
    for (const QString& sender : {QStringLiteral("adam@example.ru"), QString()}) {
        SCOPED_TRACE(sender.toStdString());
        mail.sent.clear();
        boxes.shown.clear();
        startWith(sender, true);
        sendTo("eva@example.ru");
        ASSERT_EQ(mail.sent.size(), 1u);
        EXPECT_EQ(mail.sent[0].attachPath, rtfPath());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, "recipient");
    }
}

TEST_F(MailWindowTest, CancelOrAnEmptyAddressEndsAfterThePrompt) {
    startWith("adam@example.ru", true);
    const int lookups = mail.senderLookups;
    click("btMail"); // no answer set: Cancel
    EXPECT_EQ(boxes.recipientPrompts.size(), 1u);
    EXPECT_EQ(mail.senderLookups, lookups + 1); // the sender is looked up anew at every click
    EXPECT_FALSE(QFile::exists(addressListPath()));

    // Nothing to send is nothing to remember either: the next prompt would open empty.
    sendTo("mailto:");
    EXPECT_FALSE(QFile::exists(addressListPath()));
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_FALSE(QFile::exists(rtfPath()));
}

TEST_F(MailWindowTest, AnAddressListThatCannotBeWrittenEndsInTheErrorBox) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("Emails.txt")); // fails for root too
    startWith("adam@example.ru", false);
    sendTo("eva@example.ru");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].kind, "error");
    EXPECT_TRUE(boxes.shown[1].text.contains("Emails.txt")) << boxes.shown[1].text.toStdString();
    EXPECT_TRUE(mail.sent.empty());
}

TEST_F(MailWindowTest, TheWindowWaitsWithTheBusyPointerWhileTheMailProgramTakesTheLetter) {
    startWith("adam@example.ru", false);
    Qt::CursorShape during = Qt::ArrowCursor;
    mail.whileSending = [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            during = cursor->shape();
    };
    sendTo("eva@example.ru");
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A letter written while a big journal still loads takes the whole journal, and the load's end takes the busy
// pointer away as it does when the last slice arrives.
TEST_F(MailWindowTest, ALetterDuringALoadEndsTheLoadAndItsBusyPointer) {
    QByteArray bytes;
    for (int n = 0; n < 5000; ++n)
        bytes += encodeRecord(TwoRecords[static_cast<size_t>(n % 2)]);
    QFile journal(journalPath());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    ASSERT_EQ(journal.write(bytes), bytes.size());
    journal.close();
    mail.sender = QStringLiteral("adam@example.ru");
    window = makeWindow();
    auto* held = window->findChild<HeldJournal*>();
    ASSERT_NE(held, nullptr);
    held->setSliceTime(std::chrono::milliseconds(0));
    showAsAUserFindsIt(*window);
    ASSERT_TRUE(held->isLoading());
    ASSERT_EQ(window->cursor().shape(), Qt::BusyCursor);

    sendTo("eva@example.ru");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_FALSE(held->isLoading());
    EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
    QApplication::processEvents();
    EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
    // Five thousand rows are too long for the letter's text: they go as the attached document.
    EXPECT_EQ(mail.sent[0].attachPath, QDir(programDir).filePath("Plodvex.rtf"));
}

// The sender address: the per-user store first, then the mail program's default identity.
TEST_F(MailWindowTest, SenderFromThePerUserStoreComesFirst) {
    {
        Registry store(*registry);
        store.setRoot(RegistryRoot::CurrentUser);
        ASSERT_TRUE(store.openKey("\\Software\\Microsoft\\Internet Account Manager", true));
        ASSERT_TRUE(store.writeString("Default Mail Account", "00000002"));
        store.closeKey();
        ASSERT_TRUE(store.openKey("\\Software\\Microsoft\\Internet Account Manager\\Accounts\\00000002", true));
        ASSERT_TRUE(store.writeString("SMTP Email Address", "store@example.ru"));
    }
    startWith("program@example.ru", false);
    sendTo("eva@example.ru");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].from, "store@example.ru");
    EXPECT_TRUE(mail.sent[0].body.endsWith(QStringLiteral("Ваш : store.")));
}

class DesktopAccountWindowTest : public MailWindowTest {
protected:
    void SetUp() override {
        MailWindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        mail.readDesktopFiles = true;
    }
    void TearDown() override {
        MailWindowTest::TearDown();
        qputenv("HOME", savedHome);
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    void put(const QString& relative, const QByteArray& content) {
        const QString path = home.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfig;
};

TEST_F(DesktopAccountWindowTest, ThunderbirdKMailAndADamagedPrefsFile) {
    const struct {
        const char* what;
        QByteArray prefs; // Thunderbird's prefs.js; none when empty
        bool kmail;
        const char* sender;
    } rows[] = {
        {"nothing configured", "", false, ""},
        {"Thunderbird",
         R"(user_pref("mail.accountmanager.defaultaccount", "account1");
user_pref("mail.account.account1.identities", "id1");
user_pref("mail.identity.id1.useremail", "tb@example.ru");
)",
         true, "tb@example.ru"},
        {"KMail", "", true, "km@example.ru"},
        {"damaged prefs.js, no KMail", "user_pref(\"mail.accountmanager.defaultaccount\", \"acc", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        if (!row.prefs.isEmpty()) {
            put(".thunderbird/profiles.ini", "[Install1]\nDefault=p.default\n[Profile0]\nPath=p.default\n");
            put(".thunderbird/p.default/prefs.js", row.prefs);
        }
        if (row.kmail)
            put("config/emailidentities", "[General]\nDefault Identity=5\n[Identity #0]\nEmail Address=km@example.ru\n"
                                          "uoid=5\n");
        startWindow();
        const bool known = qstrlen(row.sender) > 0;
        EXPECT_EQ(enabled("btMail"), known);
        EXPECT_TRUE(enabled("Attach"));
        if (!known)
            continue;
        find<QCheckBox>("Attach")->setChecked(false);
        mail.sent.clear();
        sendTo("eva@example.ru");
        ASSERT_EQ(mail.sent.size(), 1u);
        EXPECT_EQ(mail.sent[0].from, QString::fromLatin1(row.sender));
    }
}

} // namespace
