// The sender address from fixture configuration folders of Thunderbird and KMail under a temporary home.
#include "platform/MailAccounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets failed comparisons print readable text. It must stand outside the unnamed namespace,
// because GoogleTest finds it through the namespace of QString, which is the global one.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Creates the missing parent folders and replaces an earlier file, so table rows can reuse one
// path. The assertions leave only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& content) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

const QByteArray TwoAccountPrefs = R"(// Mozilla User Preferences
user_pref("mail.account.account1.identities", "id1");
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.identities", "id3,id2");
user_pref("mail.accountmanager.accounts", "account2,account1");
user_pref("mail.accountmanager.defaultaccount", "account2");
user_pref("mail.identity.id1.useremail", "other@example.ru");
user_pref("mail.identity.id2.useremail", "second@example.ru");
user_pref("mail.identity.id3.fullName", "Адам \"Первый\"");
user_pref("mail.identity.id3.useremail", "adam@example.ru");
user_pref("mail.server.server1.port", 993);
)";

// Points HOME at an empty temporary folder for each test, so the result does not depend on the
// mail programs of the machine.
class MailAccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        // The value is null when the variable was not set, which TearDown uses to tell that case
        // from an empty value.
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // With the variable gone, KMail's file is looked for below .config in the home folder.
        qunsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        qputenv("HOME", savedHome);
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QString thunderbird() const { return home.filePath(".thunderbird"); }
    QString kmailFile() const { return home.filePath(".config/emailidentities"); }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfig;
};

TEST_F(MailAccountsTest, ThunderbirdDefaultProfileAndAccount) {
    // One pair of profiles.ini and prefs.js. An empty `expected` means that no address may be
    // found.
    struct Row {
        const char* what;
        QByteArray profilesIni;
        QString prefsFolder; // below .thunderbird, or absolute
        QByteArray prefs;
        QString expected;
    };
    // Lies outside .thunderbird, so joining it to that folder by mistake would miss the file.
    const QString absolute = home.filePath("elsewhere/profile");
    // In the first row the folder marked Default=1 has no prefs.js, so the address appears only if
    // the Install section is obeyed. In the row without a default profile the prefs.js is complete
    // and still must not be used: a profile is not chosen just because it is the only one.
    const std::vector<Row> rows = {
        {"installation default wins over Default=1",
         "[Profile1]\nName=old\nIsRelative=1\nPath=old.default\nDefault=1\n\n"
         "[Install4F96D1932A9F858E]\nDefault=abcd.default-release\nLocked=1\n\n"
         "[Profile0]\nName=default-release\nIsRelative=1\nPath=abcd.default-release\n\n[General]\nVersion=2\n",
         "abcd.default-release", TwoAccountPrefs, "adam@example.ru"},
        {"only a profile marked Default=1, CR LF lines",
         "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=x\r\nIsRelative=1\r\nPath=x.default\r\n\r\n"
         "[Profile1]\r\nName=y\r\nIsRelative=1\r\nPath=y.default\r\nDefault=1\r\n",
         "y.default", TwoAccountPrefs, "adam@example.ru"},
        {"absolute profile path", "[Profile0]\nName=a\nIsRelative=0\nPath=" + absolute.toUtf8() + "\nDefault=1\n",
         absolute, TwoAccountPrefs, "adam@example.ru"},
        {"no default profile at all", "[Profile0]\nName=a\nIsRelative=1\nPath=a.default\n", "a.default",
         TwoAccountPrefs, ""},
        {"no default account", "[Profile0]\nPath=a\nDefault=1\n", "a",
         R"(user_pref("mail.identity.id1.useremail", "a@b.ru");)", ""},
        {"damaged prefs.js", "[Profile0]\nPath=a\nDefault=1\n", "a",
         "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\xFF\xFE\0garbage\n"
         "user_pref(\"mail.account.account1.identities\", \"id1\"\nuser_pref(\"mail.identity",
         ""},
        {"binary junk instead of profiles.ini", QByteArray("\0\x01\x02[\xFF", 5), "a", TwoAccountPrefs, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Files of the previous row are removed, or its prefs.js could answer for this one.
        QDir(thunderbird()).removeRecursively();
        QDir(home.filePath("elsewhere")).removeRecursively();
        writeFile(thunderbird() + "/profiles.ini", row.profilesIni);
        const QString folder =
            QDir::isAbsolutePath(row.prefsFolder) ? row.prefsFolder : thunderbird() + '/' + row.prefsFolder;
        writeFile(folder + "/prefs.js", row.prefs);
        EXPECT_EQ(thunderbirdDefaultAddress(thunderbird()), row.expected);
    }
}

TEST_F(MailAccountsTest, MissingThunderbirdFilesGiveNoAddress) {
    EXPECT_EQ(thunderbirdDefaultAddress(thunderbird()), "");
    // The second case gets one step further: the profile is named, but its folder does not exist.
    writeFile(thunderbird() + "/profiles.ini", "[Profile0]\nPath=gone\nDefault=1\n");
    EXPECT_EQ(thunderbirdDefaultAddress(thunderbird()), "");
}

TEST_F(MailAccountsTest, KMailDefaultIdentity) {
    // Default Identity is compared with the uoid of a section and not with the number in its
    // heading: 2002 selects [Identity #1]. Without that entry the first identity is taken. A
    // suffix such as [$e] belongs to the key's flags and is ignored when the key is looked up.
    const struct {
        const char* what;
        QByteArray content;
        const char* expected;
    } rows[] = {
        {"the identity named default",
         "[General]\nDefault Identity=2002\n\n[Identity #0]\nEmail Address=first@example.ru\nuoid=1001\n\n"
         "[Identity #1]\nEmail Address=eva@example.ru\nIdentity=Ева\nuoid=2002\n",
         "eva@example.ru"},
        {"none named: KMail takes the first",
         "[Identity #0]\nEmail Address=first@example.ru\nuoid=1001\n\n[Identity #1]\nEmail Address=b@x.ru\nuoid=2\n",
         "first@example.ru"},
        {"key with flags", "[General]\nDefault Identity=7\n[Identity #0]\nuoid=7\nEmail Address[$e]=flag@example.ru\n",
         "flag@example.ru"},
        {"no identities", "[General]\nDefault Identity=7\n", ""},
        {"junk", QByteArray("\xFF\xFE\0[[[=\n=\n", 10), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeFile(kmailFile(), row.content);
        EXPECT_EQ(kmailDefaultAddress(kmailFile()), QString::fromUtf8(row.expected));
    }
    // A missing file gives the same empty result as a file without identities.
    EXPECT_EQ(kmailDefaultAddress(home.filePath("nothing")), "");
}

TEST_F(MailAccountsTest, DesktopAddressLooksInTheUsersFolders) {
    // Neither program has files in the new home yet, so there is nothing to find.
    EXPECT_EQ(desktopMailAddress(), "");
    writeFile(kmailFile(), "[Identity #0]\nEmail Address=kmail@example.ru\nuoid=1\n");
    EXPECT_EQ(desktopMailAddress(), "kmail@example.ru");

    // XDG_CONFIG_HOME moves KMail's folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The file below .config still exists, but it is no longer looked at once the variable names
    // another folder.
    EXPECT_EQ(desktopMailAddress(), "");
    writeFile(config.filePath("emailidentities"), "[Identity #0]\nEmail Address=xdg@example.ru\nuoid=1\n");
    EXPECT_EQ(desktopMailAddress(), "xdg@example.ru");

    // Thunderbird comes first.
    writeFile(thunderbird() + "/profiles.ini", "[Profile0]\nPath=p\nDefault=1\n");
    // The profile entry has no IsRelative line, and its path is still taken as lying below
    // .thunderbird.
    writeFile(thunderbird() + "/p/prefs.js", TwoAccountPrefs);
    EXPECT_EQ(desktopMailAddress(), "adam@example.ru");
    // A damaged prefs.js gives no Thunderbird address, and KMail's is taken.
    writeFile(thunderbird() + "/p/prefs.js", "user_pref(\"mail.accountmanager.defaultaccount\"");
    // KMail's file is still in the moved folder, so its address comes back.
    EXPECT_EQ(desktopMailAddress(), "xdg@example.ru");
}

} // namespace
