// The hand-over to the mail program through a stub xdg-email that records its arguments.
#include "platform/XdgMail.h"
#include "platform/MailtoAddress.h"

#include "tests/support/StubPath.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include <gtest/gtest.h>

namespace {

class XdgMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        stubPath.emplace(dir.path());
    }

    // The stub writes each argument followed by a zero byte, so line ends inside arguments stay visible.
    void addStub(const QByteArray& tail = "exit 0") {
        const QByteArray record = QFile::encodeName(dir.filePath("record"));
        const QByteArray script =
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + record + "'\n" + tail + "\n";
        QFile file(dir.filePath("xdg-email"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QByteArrayList recorded() const {
        QFile file(dir.filePath("record"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList arguments = file.readAll().split('\0');
        arguments.removeLast();
        return arguments;
    }

    QTemporaryDir dir;
    std::optional<StubPath> stubPath;
};

// The letter goes as one finished "mailto:" address, the attachment as an option before it.
TEST_F(XdgMailTest, TheLetterIsOneMailtoAddressAndTheAttachmentAnOption) {
    addStub();
    const QString body =
        QStringLiteral("Здравствуйте eva !\nA & B # C; $(rm -rf x) 'q' \"w\" {\\rtf1} \\c\n\nС наилучшими пожеланиями");
    XdgMailClient client;
    EXPECT_EQ(client.send({"adam@example.ru", "eva@example.ru", "Plodvex", body, "/tmp/Мои файлы/Plodvex.rtf"}), 0);
    EXPECT_EQ(recorded(), QByteArrayList({"--utf8", "--attach", "/tmp/Мои файлы/Plodvex.rtf",
                                          mailtoAddress("eva@example.ru", "Plodvex", body).toLatin1()}));
    addStub();
    XdgMailClient().send({"a@b", "-odd@example.ru", "Plodvex", "text", ""});
    EXPECT_EQ(recorded(), QByteArrayList({"--utf8", "mailto:-odd@example.ru?subject=Plodvex&body=text"}));
}

TEST_F(XdgMailTest, AnswersTheExitStatusOrMinusOneWithoutXdgEmail) {
    XdgMailClient client;
    EXPECT_EQ(client.send({"a@b", "c@d", "Plodvex", "text", ""}), -1);
    addStub("exit 3");
    EXPECT_EQ(client.send({"a@b", "c@d", "Plodvex", "text", ""}), 3);
    addStub("kill -9 $$");
    EXPECT_EQ(client.send({"a@b", "c@d", "Plodvex", "text", ""}), -1);
}

// A mail program that keeps xdg-email running while its compose window is open is not waited for.
TEST_F(XdgMailTest, AHandOverThatStaysIsLeftRunning) {
    addStub("exec /bin/sleep 5");
    XdgMailClient client(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.send({"a@b", "c@d", "Plodvex", "text", ""}), 0);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(recorded().value(1), "mailto:c@d?subject=Plodvex&body=text");
}

} // namespace
