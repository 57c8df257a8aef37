/*
 * Runs XdgShell against small shell scripts that stand in for the desktop programs, and judges it
 * by which script ran and with what arguments. A test installs stubs in the fixture's temporary
 * folder, calls the shell, then polls for the record file a stub leaves behind, since the programs
 * run on their own after the call returns. The printer test differs: its scripts print an answer,
 * and the value returned by the call is compared. Stubs and records stay in the folder until
 * removed, so tests that loop over rows clear them before each one.
 */
#include "platform/Shell.h"

#include "tests/support/StubPath.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <vector>

namespace {

// Stub programs on a PATH of their own: each writes its arguments, one a line, to "<name>.record". The
// record appears whole (written aside, then renamed), so a record that exists is complete.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        stubPath.emplace(dir.path());
    }

    // Installs an executable script called `name`; with `sleepSeconds` above zero it sleeps before
    // recording, which makes a caller that waits for it noticeable.
    void addStub(const QString& name, int sleepSeconds = 0) {
        const QByteArray record = QFile::encodeName(recordOf(name));
        QByteArray script = "#!/bin/sh\n";
        // Commands are given by full path because PATH is set up for the stubs.
        if (sleepSeconds > 0)
            script += "/bin/sleep " + QByteArray::number(sleepSeconds) + "\n";
        // "$@" in quotes keeps each argument whole, so a path with spaces stays on one line, while
        // a path split by mistake would show up as several.
        script += "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + ".part'\n";
        script += "/bin/mv '" + record + ".part' '" + record + "'\n";
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString recordOf(const QString& name) const { return dir.filePath(name + ".record"); }
    bool recorded(const QString& name) const { return QFile::exists(recordOf(name)); }

    // The arguments the stub got, once its record appears; nothing when it does not appear in time.
    std::optional<QByteArrayList> waitForRecord(const QString& name, int seconds = 5) const {
        // The limit covers only the wait for the record to appear; polling every 20 ms ends early
        // as soon as it does.
        QDeadlineTimer deadline(seconds * 1000);
        while (!recorded(name)) {
            if (deadline.hasExpired())
                return std::nullopt;
            QThread::msleep(20);
        }
        QFile file(recordOf(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArrayList arguments = file.readAll().split('\n');
        // Two arguments give "a\nb\n", which splits into "a", "b" and an empty piece. A stub
        // started without arguments leaves an empty file, whose single empty piece goes too,
        // giving an empty list.
        arguments.removeLast(); // after the last line end
        return arguments;
    }

    QTemporaryDir dir;
    // Declared after `dir`, so it is destroyed before the folder is removed.
    std::optional<StubPath> stubPath;
};

TEST_F(ShellTest, OpenHandsTheTargetToXdgOpenAsOneArgument) {
    // Spaces, percent codes and shell characters must arrive unchanged. Only the name with a
    // leading dash differs: it gets "./" in front, so that the program cannot read it as an
    // option.
    const std::vector<std::pair<QString, QByteArray>> rows = {
        {QStringLiteral("/tmp/Мои документы/Plodvex.rtf"), "/tmp/Мои документы/Plodvex.rtf"},
        {QStringLiteral("mailto:eva@example.ru?subject=%D0%9F&body=a%20b"),
         "mailto:eva@example.ru?subject=%D0%9F&body=a%20b"},
        {QStringLiteral("http://example.ru/a b;$(echo x)"), "http://example.ru/a b;$(echo x)"},
        {QStringLiteral("-odd name.txt"), "./-odd name.txt"},
    };
    addStub("xdg-open");
    XdgShell shell;
    for (const auto& [target, expected] : rows) {
        // Without this the wait would find the previous row's record at once and compare old
        // arguments.
        QFile::remove(recordOf("xdg-open"));
        shell.open(target);
        // A timeout gives nullopt, which equals no list, so a program that never ran fails here
        // too.
        EXPECT_EQ(waitForRecord("xdg-open"), QByteArrayList{expected}) << expected.toStdString();
    }
}

TEST_F(ShellTest, PrintChoosesTheProgramByTypeAndWhatIsInstalled) {
    struct Row {
        const char* what;
        QString file;
        QStringList installed;
        QString expectedProgram;
        QByteArrayList expectedArguments;
    };
    const QString rtf = QStringLiteral("/tmp/Мои документы/Plodvex.rtf");
    const QByteArray rtfBytes = "/tmp/Мои документы/Plodvex.rtf";
    const QString text = QStringLiteral("/tmp/Мои документы/Help.txt");
    const QByteArray textBytes = "/tmp/Мои документы/Help.txt";
    // An .rtf file goes to the office program when one is installed, whatever the case of its
    // ending, and to lp otherwise; plain text goes to lp even with soffice present.
    const std::vector<Row> rows = {
        {"rtf with soffice", rtf, {"lp", "soffice"}, "soffice", {"--headless", "-p", rtfBytes}},
        {"rtf with libreoffice", rtf, {"lp", "libreoffice"}, "libreoffice", {"--headless", "-p", rtfBytes}},
        {"upper-case ending",
         "/tmp/PLODVEX.RTF",
         {"lp", "soffice"},
         "soffice",
         {"--headless", "-p", "/tmp/PLODVEX.RTF"}},
        {"rtf without an office suite", rtf, {"lp"}, "lp", {rtfBytes}},
        {"plain text", text, {"lp", "soffice"}, "lp", {textBytes}},
        {"leading dash", "-x.txt", {"lp"}, "lp", {"./-x.txt"}},
    };
    const QStringList all = {"lp", "soffice", "libreoffice"};
    for (const Row& row : rows) {
        for (const QString& name : all) {
            // The stubs go as well as the records, since what is installed is part of what each
            // row tests.
            QFile::remove(dir.filePath(name));
            QFile::remove(recordOf(name));
        }
        for (const QString& name : row.installed)
            addStub(name);
        XdgShell().print(row.file);
        EXPECT_EQ(waitForRecord(row.expectedProgram), row.expectedArguments) << row.what;
        for (const QString& name : all) {
            // Looked at once the expected record is there, so this catches a second program that
            // has recorded by then, not one that finishes later.
            if (name != row.expectedProgram) {
                EXPECT_FALSE(recorded(name)) << row.what << ": " << name.toStdString();
            }
        }
    }
}

// The call is back before the started program has done anything.
TEST_F(ShellTest, NeitherCallWaitsForTheProgram) {
    // With a three second sleep, a call that waited for its program would return with the record
    // already written, and the checks right after the calls would fail.
    addStub("xdg-open", 3);
    addStub("lp", 3);
    XdgShell shell;
    shell.open("mailto:eva@example.ru");
    EXPECT_FALSE(recorded("xdg-open"));
    shell.print("/tmp/Help.txt");
    EXPECT_FALSE(recorded("lp"));
    // ...and the programs did run.
    EXPECT_EQ(waitForRecord("xdg-open", 15), QByteArrayList{"mailto:eva@example.ru"});
    // The longer limit leaves ample room beyond the sleep on a slow machine.
    EXPECT_EQ(waitForRecord("lp", 15), QByteArrayList{"/tmp/Help.txt"});
}

// What `lpstat -d` answers, read in the C locale whatever the user's is.
TEST_F(ShellTest, TheDefaultPrinterIsWhatLpstatNames) {
    const struct {
        const char* what;
        QByteArray script; // none: no lpstat installed
        QString printer;
    } rows[] = {
        {"a default printer", "echo \"system default destination: Office_Laser\"", "Office_Laser"},
        {"capitalised", "echo \"System default destination: PDF\"", "PDF"},
        {"none configured", "echo \"no system default destination\"", ""},
        {"no scheduler", "echo \"lpstat: Bad file descriptor\" >&2; exit 1", ""},
        {"answers in the user's language unless told",
         "[ \"$LC_ALL\" = C ] && echo \"system default destination: P\" "
         "|| echo \"назначение по умолчанию: P\"",
         "P"},
        {"no lpstat", "", ""},
    };
    for (const auto& row : rows) {
        // A row with an empty script leaves the folder without lpstat, which is the last case.
        QFile::remove(dir.filePath("lpstat"));
        if (!row.script.isEmpty()) {
            QFile stub(dir.filePath("lpstat"));
            ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
            // The stub exits with 9 and prints nothing unless its first argument is -d, so a wrong
            // call cannot produce a printer name.
            stub.write("#!/bin/sh\n[ \"$1\" = -d ] || exit 9\n" + row.script + "\n");
            stub.close();
            ASSERT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // The row about the user's language gives "P" only if the stub sees LC_ALL set to C;
        // otherwise it prints the Russian line, and the names would not match.
        EXPECT_EQ(XdgShell().defaultPrinter(), row.printer) << row.what;
    }
}

TEST_F(ShellTest, AMissingProgramIsNotAnError) {
    // No stub has been added yet, so neither call finds a program to start.
    XdgShell shell;
    shell.open("/tmp/nothing.txt");
    shell.print("/tmp/nothing.rtf");
    // Reached without a crash or a hang; a later program still starts.
    addStub("xdg-open");
    shell.open("/tmp/nothing.txt");
    EXPECT_EQ(waitForRecord("xdg-open"), QByteArrayList{"/tmp/nothing.txt"});
}

} // namespace
