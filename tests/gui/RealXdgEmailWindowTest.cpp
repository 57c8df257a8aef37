// The letter through the real xdg-email script of the system, as far as the mail program: xdg-email hands its
// final "mailto:" address to an xdg-email-hook.sh when one is on PATH, and the hook here records it.
#include "WindowFixture.h"

#include "platform/MailtoAddress.h"
#include "platform/XdgMail.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Only the presence check in SetUp reads this path. The PATH set there keeps /usr/bin, so commands
// found by name still come from the system.
const QString RealXdgEmail = QStringLiteral("/usr/bin/xdg-email");

// The sender as the test sets it; the hand-over is the real one.
class RealHandOver : public MailClient {
public:
    QString sender = QStringLiteral("adam@example.ru");
    QString senderAddress() override { return sender; }
    int send(const Letter& letter) override { return xdg.send(letter); }
    XdgMailClient xdg;
};

class RealXdgEmailWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(QFile::exists(RealXdgEmail)) << "xdg-email (Debian xdg-utils) is not installed";
        ASSERT_TRUE(hooks.isValid());
        savedPath = qgetenv("PATH");
        // The variable belongs to the whole process and is inherited by each program started from
        // it. The temporary directory comes first so that xdg-email finds the hook there; /usr/bin
        // and /bin stay for the script itself and the tools it calls.
        qputenv("PATH", QFile::encodeName(hooks.path()) + ":/usr/bin:/bin");
        setHookExit(0);
    }
    void TearDown() override {
        WindowTest::TearDown();
        qputenv("PATH", savedPath);
    }

    // May be called again within a test: Truncate replaces the earlier script, so the last status
    // set before the letter is the one that counts. A status other than 0 stands for a mail
    // program that refuses.
    void setHookExit(int status) {
        QFile hook(hooks.filePath(QStringLiteral("xdg-email-hook.sh")));
        ASSERT_TRUE(hook.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The address is written before the exit, so a refused letter is recorded too. printf '%s'
        // copies the argument as it is, with no newline added and no backslash or percent sign
        // interpreted; echo could change the very bytes the tests compare.
        hook.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(recordPath()) + "'\nexit " +
                   QByteArray::number(status) + "\n");
        hook.close();
        ASSERT_TRUE(hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString recordPath() const { return hooks.filePath(QStringLiteral("mailto")); }
    // A missing record and an empty one both give an empty array, which the tests take as "not
    // called yet".
    QByteArray recorded() const {
        QFile file(recordPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The letter's fields as the mail program reads them out of the address.
    QString field(const QByteArray& address, const char* name) const {
        // Strict mode rejects an address with characters that should have been percent-encoded,
        // where the tolerant mode would quietly repair them.
        const QUrl url(QString::fromLatin1(address), QUrl::StrictMode);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The address may be very long, so only its first 200 bytes are shown.
        EXPECT_TRUE(url.isValid()) << address.left(200).toStdString();
        // A field that is absent comes back empty, which is how a letter without an attachment is
        // recognised. QUrlQuery leaves "+" as it is, so spaces have to arrive as %20 to compare
        // equal.
        return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    }

    // Each call builds a fresh window over the same journal, and assigning it destroys the window
    // of the previous call. The recipient is queued before btMail is clicked, since the answer
    // must be ready when the window asks for it.
    void send(bool attach) {
        window = std::make_unique<TfmNasc>(Desktop{registry.get(), &shell, &boxes, &clock, programDir, &realMail});
        showAsAUserFindsIt(*window);
        find<QCheckBox>("Attach")->setChecked(attach);
        boxes.recipientAnswers.push_back(QStringLiteral("eva@example.ru"));
        click("btLog");
        click("btMail");
    }

    QTemporaryDir hooks;
    QByteArray savedPath;
    RealHandOver realMail;
};

// The row number goes only into the forecast text. The last date is the one the letter prints
// after the alias, so alias "Адам-Ева" in row 1 is looked for as "1 Адам-Ева   28.12.2008".
JournalRecord recordWithAlias(const QString& alias, int row) {
    return {alias, QStringLiteral("мальчик - п.д.р: 04.10.2009   Весы, строка %1").arg(row), dateOf("24.10.1974"),
            dateOf("19.11.1976"), dateOf("28.12.2008")};
}

TEST_F(RealXdgEmailWindowTest, BackslashesInAliasesArriveIntact) {
    const QString rtfAlias = QStringLiteral("{\\rtf1} Пётр");
    // A shell whose echo interprets escapes would end its output at \c and turn the \r of the
    // other alias into a carriage return. These two aliases therefore show whether any step of the
    // script rewrites the text.
    const QString cutAlias = QStringLiteral("Ёлка\\cut here");
    writeJournal(QStringLiteral("Default"), {recordWithAlias(rtfAlias, 1), recordWithAlias(cutAlias, 2)});
    send(false);
    const QByteArray address = recorded();
    ASSERT_FALSE(address.isEmpty()) << "the hook was not called";
    EXPECT_EQ(QUrl(QString::fromLatin1(address)).path(QUrl::FullyDecoded), QStringLiteral("eva@example.ru"));
    EXPECT_EQ(field(address, "subject"), QStringLiteral("Plodvex"));
    const QString body = field(address, "body");
    EXPECT_TRUE(body.contains(QStringLiteral("\r\n1 ") + rtfAlias + QStringLiteral("   28.12.2008")))
        << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("\r\n2 ") + cutAlias + QStringLiteral("   28.12.2008")))
        << body.toStdString();
    // The closing is the last text of the body, so finding it at the very end shows that nothing
    // after the aliases was cut off.
    EXPECT_TRUE(body.endsWith(QStringLiteral("С наилучшими пожеланиями ! Ваш : adam."))) << body.toStdString();
    EXPECT_TRUE(messages().isEmpty());
}

// 2,500 rows are far more than one command-line argument holds: the table goes as the attached document.
TEST_F(RealXdgEmailWindowTest, ALongJournalArrivesAsTheAttachedDocument) {
    std::vector<JournalRecord> records;
    for (int row = 1; row <= 2500; ++row)
        records.push_back(recordWithAlias(QStringLiteral("Пара №%1").arg(row), row));
    writeJournal(QStringLiteral("Default"), records);
    // The attachment is not asked for here; the length of the journal alone brings it about.
    send(false);
    const QByteArray address = recorded();
    ASSERT_FALSE(address.isEmpty()) << "the hook was not called";
    EXPECT_LE(address.size(), MailtoLimit + 1000);
    EXPECT_TRUE(field(address, "body").contains(QStringLiteral("приложена файлом Plodvex.rtf")))
        << field(address, "body").toStdString();
    const QString attached = field(address, "attach");
    // Canonical paths make two spellings of one file equal, for instance through a symbolic link.
    // They are empty for a file that does not exist, so opening the document below is what proves
    // it is there.
    EXPECT_EQ(QFileInfo(attached).canonicalFilePath(), QFileInfo(folder.filePath("Plodvex.rtf")).canonicalFilePath());
    QFile document(attached);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray rtf = document.readAll();
    EXPECT_EQ(rtf.count("\\row\r\n"), 2501); // the caption row and every record
    EXPECT_TRUE(rtf.contains("\\intbl 2500\\cell "));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RealXdgEmailWindowTest, AMailProgramThatRefusesTheLetterIsReported) {
    writeJournal(QStringLiteral("Default"), {recordWithAlias(QStringLiteral("Адам-Ева"), 1)});
    setHookExit(1);
    send(true);
    // A recorded address shows that the hand-over got as far as the hook, so the message checked
    // below comes from the exit status and not from a script that never ran.
    EXPECT_FALSE(recorded().isEmpty()) << "the hook was not called";
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Письмо не передано почтовой программе")))
        << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Ничего не отправлено."))) << messages()[0].toStdString();
}

// The whole way as a desktop without a mail program of a known kind takes it: no hook, xdg-email asks xdg-mime for
// the default "mailto" handler (a .desktop file in a temporary XDG_DATA_HOME, chosen in a temporary
// XDG_CONFIG_HOME) and starts it with the address. The home page answers nowhere; the letter goes all the same,
// with and without a sender account, and the attachment goes along when it is asked for.
class MailtoHandlerWindowTest : public RealXdgEmailWindowTest {
protected:
    // Runs on top of the base set-up and takes its hook away again, so that xdg-email goes on to
    // look for a handler. The environment has to be complete before xdg-mime starts, because a
    // child process gets its copy at that moment.
    void SetUp() override {
        RealXdgEmailWindowTest::SetUp();
        ASSERT_TRUE(QFile::remove(hooks.filePath(QStringLiteral("xdg-email-hook.sh"))));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "MAILER",
                                 "BROWSER", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "DISPLAY"})
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MAILER", "BROWSER"})
            qunsetenv(name);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(hooks.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(hooks.filePath("data")));
        // Nothing here creates the "none" directory, so handlers installed on the machine are not
        // found and cannot take the letter instead.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(hooks.filePath("none")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(hooks.filePath("none")));
        // xdg-open asks the desktop's handlers only on a display; nothing connects to it on the way.
        qputenv("DISPLAY", ":98");
        ASSERT_TRUE(QDir().mkpath(hooks.filePath("config")));
        ASSERT_TRUE(QDir().mkpath(hooks.filePath("data/applications")));
        QFile program(hooks.filePath("mail-program"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Writes to the same file as the hook did, so recorded() and field() serve both fixtures.
        program.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(recordPath()) + "'\n");
        program.close();
        ASSERT_TRUE(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile entry(hooks.filePath("data/applications/test-mail-program.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // The %u is replaced by the address as a single argument, which the program sees as $1.
        entry.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=" + QFile::encodeName(program.fileName()) +
                    " %u\nMimeType=x-scheme-handler/mailto;\n");
        entry.close();
        QProcess mime;
        mime.start(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QStringLiteral("test-mail-program.desktop"),
                                                QStringLiteral("x-scheme-handler/mailto")});
        ASSERT_TRUE(mime.waitForFinished(10000));
        ASSERT_EQ(mime.exitCode(), 0) << mime.readAllStandardError().toStdString();
        // The home page that a letter once waited for answers nowhere.
        writeStore("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n"
                   "\"HomePage\"=\"http://127.0.0.1:9/\"\r\n\r\n");
    }
    // The flag kept with each value tells an unset variable from an empty one, as qgetenv returns
    // an empty array for both. Variables that were unset are removed again rather than left empty.
    void TearDown() override {
        RealXdgEmailWindowTest::TearDown();
        for (const auto& [name, value, set] : saved)
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
    }
    // The mail program is started by xdg-open and not waited for: the address arrives a moment later.
    QByteArray arrived() const {
        // Looks every 20 ms for up to 10 seconds and returns at the first non-empty record. After
        // the deadline the result is empty, and the caller reports that the program was not
        // started.
        QDeadlineTimer deadline(10000);
        while (recorded().isEmpty() && !deadline.hasExpired())
            QThread::msleep(20);
        return recorded();
    }
    // The names point to string literals, so they stay valid after the loop in SetUp that stored
    // them.
    std::vector<std::tuple<const char*, QByteArray, bool>> saved;
};

TEST_F(MailtoHandlerWindowTest, TheDesktopsMailProgramGetsTheLetterWithOrWithoutASender) {
    writeJournal(QStringLiteral("Default"), {recordWithAlias(QStringLiteral("Адам-Ева"), 1)});
    const struct {
        QString sender;
        bool attach;
        QString closing;
    } rows[] = {
        {QStringLiteral("adam@example.ru"), false, QStringLiteral("С наилучшими пожеланиями ! Ваш : adam.")},
        {QString(), false, QStringLiteral("С наилучшими пожеланиями !")},
        {QString(), true, QStringLiteral("С наилучшими пожеланиями !")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sender.toStdString() + (row.attach ? " attach" : ""));
        // Without this, arrived() would return at once with the address left by the previous row.
        QFile::remove(recordPath());
        boxes.shown.clear();
        realMail.sender = row.sender;
        send(row.attach);
        const QByteArray address = arrived();
        ASSERT_FALSE(address.isEmpty()) << "the mail program was not started";
        EXPECT_EQ(QUrl(QString::fromLatin1(address)).path(QUrl::FullyDecoded), QStringLiteral("eva@example.ru"));
        const QString body = field(address, "body");
        EXPECT_TRUE(body.endsWith(row.closing)) << body.toStdString();
        // The table row stands in the body exactly when no attachment was asked for; with one, the
        // body must not repeat it.
        EXPECT_EQ(body.contains(QStringLiteral("1 Адам-Ева   28.12.2008")), !row.attach) << body.toStdString();
        const QString attached = field(address, "attach");
        if (row.attach)
            EXPECT_EQ(QFileInfo(attached).canonicalFilePath(),
                      QFileInfo(folder.filePath("Plodvex.rtf")).canonicalFilePath());
        else
            EXPECT_TRUE(attached.isEmpty()) << attached.toStdString();
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_TRUE(shell.calls.isEmpty());
    }
}

} // namespace
