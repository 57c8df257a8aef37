// An alias the journal's Windows-1251 cannot hold: refused with the characters named, before anything is written.
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class AliasWindowTest : public WindowTest {};

TEST_F(AliasWindowTest, AnAliasOutsideWindows1251IsRefusedNamingItsCharacters) {
    const struct {
        const char* button;
        bool pasted;
        QString alias;
        QString named;
    } rows[] = {
        {"btOK", false, QStringLiteral("Zoë"), QStringLiteral("\"ë\" (U+00EB)")},
        {"btOK", true, QStringLiteral("Ñandú"), QStringLiteral("\"Ñ\" (U+00D1), \"ú\" (U+00FA)")},
        {"btYes", true, QStringLiteral("Zoë"), QStringLiteral("\"ë\" (U+00EB)")},
        {"btForward", false, QStringLiteral("Ñandú Ñ"), QStringLiteral("\"Ñ\" (U+00D1), \"ú\" (U+00FA)")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        boxes.shown.clear();
        startWindow();
        setDate("PData", "19.11.2006");
        if (row.pasted) {
            QApplication::clipboard()->setText(row.alias);
            QLineEdit* line = find<QComboBox>("Alias")->lineEdit();
            line->selectAll();
            line->paste();
        } else {
            typeAlias(row.alias);
        }
        ASSERT_EQ(find<QComboBox>("Alias")->currentText(), row.alias);
        find<QTabWidget>("DateControl")->setCurrentIndex(std::string(row.button) == "btOK" ? 0 : 1);
        click(row.button);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(row.named)) << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].contains(QStringLiteral("Windows-1251")));
        EXPECT_EQ(text("Result"), "Result");
        EXPECT_FALSE(QFileInfo::exists(journalPath()));
        EXPECT_EQ(find<QTabWidget>("DateControl")->currentIndex(), 0);
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), row.alias); // kept for the user to mend
    }
}

// Letters of the Windows-1251 alphabet beyond Russian still go into the journal as they are.
TEST_F(AliasWindowTest, AnAliasOfWindows1251LettersIsJournalled) {
    startWindow();
    typeAlias(QStringLiteral("Їжак і Ґава №1"));
    click("btOK");
    EXPECT_TRUE(messages().isEmpty());
    const std::vector<JournalRecord> records = journalRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pairAlias, QStringLiteral("Їжак і Ґава №1"));
}

// The settings store is Windows-1251 too: a refused alias left in the field never comes back as "Zo?" at the next
// start; the last alias the store could carry stays.
TEST_F(AliasWindowTest, AnAliasOutsideWindows1251IsNotStoredAtClose) {
    startWindow();
    typeAlias(QStringLiteral("Адам-Ева"));
    closeWindow();
    startWindow();
    ASSERT_EQ(find<QComboBox>("Alias")->currentText(), QStringLiteral("Адам-Ева"));
    typeAlias(QStringLiteral("Zoë"));
    closeWindow();

    Registry store(*registry);
    store.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(store.openKey(SettingsKey, false));
    EXPECT_EQ(store.readString(QStringLiteral("Alias")).value_or(QString()), QStringLiteral("Адам-Ева"));
}

} // namespace
