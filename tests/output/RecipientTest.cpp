// What the user types as recipient: cleaned, refused when it is no list of mail addresses, and what is accepted
// reaches the mail program as recipients only, through the real xdg-email and a mail program that xdg-email
// takes for Thunderbird.
#include "output/AddressList.h"
#include "platform/XdgMail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace {

struct AcceptedRow {
    const char* typed;
    const char* entry;
    const char* address;
};

const AcceptedRow acceptedRows[] = {
    {"eva@example.ru", "eva@example.ru", "eva@example.ru"},
    {"  mailto:eva@example.ru \r\n", "mailto:eva@example.ru", "eva@example.ru"},
    {"\tEVA+1@Example.RU", "EVA+1@Example.RU", "EVA+1@Example.RU"},
    {"a@b.c, d@e.f;g@h.i;", "a@b.c, d@e.f;g@h.i;", "a@b.c,d@e.f,g@h.i"},
    {"Ева@пример.рф", "Ева@пример.рф", "Ева@пример.рф"},
};

TEST(CleanRecipient, AddressesAreTrimmedAndJoined) {
    for (const AcceptedRow& row : acceptedRows) {
        const Recipient recipient = cleanRecipient(QString::fromUtf8(row.typed));
        EXPECT_EQ(recipient.refusal, QString()) << row.typed;
        EXPECT_EQ(recipient.entry, QString::fromUtf8(row.entry)) << row.typed;
        EXPECT_EQ(recipient.address, QString::fromUtf8(row.address)) << row.typed;
    }
}

TEST(CleanRecipient, NothingTypedIsNoRecipientAndNoRefusal) {
    for (const char* typed : {"", "   ", "mailto:", " MAILTO: ", "mailto:;,"}) {
        const Recipient recipient = cleanRecipient(QString::fromUtf8(typed));
        EXPECT_EQ(recipient.address, QString()) << typed;
        EXPECT_EQ(recipient.refusal, QString()) << typed;
    }
}

// Texts that would add fields or recipients of their own in a mail program, or are no address at all.
const char* const refusedRows[] = {
    "x@y.z',attachment='file:///etc/shadow",
    "x@y.z%27,attachment=%27file:///etc/shadow",
    "c@d.e\r\nBcc: evil@x.y",
    "mailto:\r\nc@d.e",
    "a@b.c?cc=evil@x.y",
    "a@b.c&attach=/etc/shadow",
    "\"eva\"@x.ru",
    "o'hara@x.ru",
    "eva example@x.ru",
    "eva@ex ample.ru",
    "eva.example.ru",
    "a@@b.c",
    "@b.c",
    "a@",
    "a@b..c",
    "a@b.c\tx@y.z",
    "<a@b.c>",
    "a@b.c#x",
    "a\\b@c.d",
};

TEST(CleanRecipient, AnythingButAddressesIsRefusedInRussian) {
    for (const char* typed : refusedRows) {
        const Recipient recipient = cleanRecipient(QString::fromUtf8(typed));
        EXPECT_TRUE(recipient.refusal.contains(QStringLiteral("не адрес электронной почты"))) << typed;
        EXPECT_FALSE(recipient.refusal.contains('\r') || recipient.refusal.contains('\t')) << typed;
        EXPECT_EQ(recipient.address, QString()) << typed;
    }
}

// Sets environment variables for as long as it lives, and unsets the given ones.
class Environment {
public:
    Environment(const std::map<QByteArray, QByteArray>& set, const QList<QByteArray>& unset) {
        for (const auto& [name, value] : set)
            change(name, value);
        for (const QByteArray& name : unset)
            change(name, std::nullopt);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name.constData(), *value) : qunsetenv(name.constData());
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void change(const QByteArray& name, const std::optional<QByteArray>& value) {
        saved_.emplace(name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                         : std::nullopt);
        value ? qputenv(name.constData(), *value) : qunsetenv(name.constData());
    }
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// A desktop without any session, whose mailto handler is a stand-in named "thunderbird": xdg-email hands it the
// letter as Thunderbird's "-compose" argument, which the stand-in records.
class ThunderbirdDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(QStringLiteral("/usr/bin/xdg-email")))
            GTEST_SKIP() << "xdg-email (Debian xdg-utils) is not installed";
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : {"bin", "share/applications", "config"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        write("bin/thunderbird", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                     QFile::encodeName(dir.filePath("compose")) + "'\n");
        ASSERT_TRUE(QFile::setPermissions(dir.filePath("bin/thunderbird"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        write("share/applications/thunderbird.desktop", "[Desktop Entry]\nType=Application\nName=Thunderbird\n"
                                                        "Exec=thunderbird %u\nMimeType=x-scheme-handler/mailto;\n");
        write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop\n");
        const QByteArray root = QFile::encodeName(dir.path());
        environment.emplace(std::map<QByteArray, QByteArray>{{"PATH", root + "/bin:/usr/bin:/bin"},
                                                             {"HOME", root},
                                                             {"XDG_DATA_HOME", root + "/share"},
                                                             {"XDG_DATA_DIRS", root + "/share"},
                                                             {"XDG_CONFIG_HOME", root + "/config"},
                                                             {"XDG_CONFIG_DIRS", root + "/config"},
                                                             {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}},
                            QList<QByteArray>{"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                              "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                                              "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DISPLAY",
                                              "WAYLAND_DISPLAY", "BROWSER", "MAILER", "DESKTOP"});
    }

    void write(const char* name, const QByteArray& bytes) const {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The "-compose" argument the mail program got for a letter to `to`.
    QString composeFor(const QString& to) const {
        QFile::remove(dir.filePath("compose"));
        const int status = XdgMailClient(20000).send({"adam@example.ru", to, "Plodvex", "Здравствуйте", ""});
        EXPECT_EQ(status, 0) << to.toStdString();
        QFile file(dir.filePath("compose"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<not started>");
        const QList<QByteArray> arguments = file.readAll().split('\0');
        return arguments.size() >= 2 && arguments[0] == "-compose" ? QString::fromUtf8(arguments[1])
                                                                   : QStringLiteral("<odd arguments>");
    }

    // The fields of a "-compose" argument that are not the letter's own.
    static QStringList strangeFields(const QString& compose) {
        QStringList strange;
        for (const char* field : {"attachment=", "cc=", "bcc=", "from=", "format=", "message="})
            if (compose.contains(QLatin1String(field)))
                strange << QString::fromLatin1(field);
        return strange;
    }

    QTemporaryDir dir;
    std::optional<Environment> environment;
};

// The hand-over itself would carry a planted field: the prompt is what keeps it out.
TEST_F(ThunderbirdDesktop, ARecipientWithAQuoteWouldAttachAFileAndIsRefused) {
    const QString planted = QStringLiteral("x@y.z',attachment='file:///etc/shadow");
    EXPECT_EQ(strangeFields(composeFor(planted)), QStringList{"attachment="});
    EXPECT_FALSE(cleanRecipient(planted).refusal.isEmpty());
}

// One letter to everything the prompt lets through (xdg-email is a slow script: one hand-over for all of it).
TEST_F(ThunderbirdDesktop, WhatThePromptLetThroughArrivesAsRecipientsOnly) {
    QStringList addresses;
    for (const char* typed : refusedRows)
        addresses << cleanRecipient(QString::fromUtf8(typed)).address;
    for (const AcceptedRow& row : acceptedRows)
        addresses << cleanRecipient(QString::fromUtf8(row.typed)).address;
    addresses.removeAll(QString());
    const QString to = addresses.join(',');
    const QString compose = composeFor(to);
    EXPECT_TRUE(compose.startsWith(QStringLiteral("to='") + to)) << compose.toStdString();
    EXPECT_EQ(strangeFields(compose), QStringList()) << compose.toStdString();
}

} // namespace
