// The names tab through the real window: built-in lists, the user's own lists, the counts and the random pick.
#include "WindowFixture.h"

#include "platform/Cp1251.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <widgets/DropDownList.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

class NamesWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        startWindow();
    }
    DropDownList* list() const { return find<DropDownList>("List"); }
    void showNamesTab() {
        QTabWidget* tabs = find<QTabWidget>("DateControl");
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(tabs->indexOf(find<QWidget>("TabSheet4")));
        QApplication::processEvents();
    }
    void setOwnLists(bool on) { find<QCheckBox>("AddName")->setChecked(on); }
    // Chooses an item as the user does, which runs the list's handler.
    void choose(const char* comboName, int index) {
        QComboBox* box = find<QComboBox>(comboName);
        box->setCurrentIndex(index);
        emit box->activated(index);
        QApplication::processEvents();
    }
    void openAndCloseList() {
        list()->showPopup();
        QApplication::processEvents();
        list()->hidePopup();
        QApplication::processEvents();
    }
    void typeName(const QString& name) {
        retype("List", name);
        openAndCloseList();
    }
    QStringList shownNames() const {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->itemText(i);
        return names;
    }
    QByteArray fileBytes(const char* name) const {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void writeFile(const char* name, const QByteArray& bytes) const {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

struct BuiltInRow {
    int pol;
    int tip;
    int count;
    const char* first;
    const char* second;
    const char* last;
};

const BuiltInRow builtInRows[] = {
    {0, 0, 55, "Александр", "Алексей", "Яков"},
    {1, 0, 53, "Аглая", "Агрипина", "Ярина"},
    {0, 1, 70, "Абдей", "Абдрахман", "Ягфар"},
    {1, 1, 53, "Альфия", "Алюк", "Эльмира"},
};

TEST_F(NamesWindowTest, BuiltInListsByCategory) {
    showNamesTab();
    EXPECT_EQ(list()->count(), 55);
    EXPECT_EQ(list()->currentText(), u("Александр"));
    EXPECT_FALSE(list()->isEditable());
    EXPECT_EQ(text("LCount"), "55");
    EXPECT_EQ(text("AllCount"), "231");
    for (const BuiltInRow& row : builtInRows) {
        choose("Pol", row.pol);
        choose("Tip", row.tip);
        const QStringList names = shownNames();
        ASSERT_EQ(names.size(), row.count) << row.first;
        EXPECT_EQ(list()->currentText(), u(row.first));
        EXPECT_EQ(names[1], u(row.second));
        EXPECT_EQ(names.last(), u(row.last));
        EXPECT_EQ(text("LCount"), QString::number(row.count));
        EXPECT_EQ(text("AllCount"), "231");
    }
}

// The list after the last name carries no name: "DM" ends in three zero bytes, the others in one.
TEST_F(NamesWindowTest, BuiltInResourcesEndInZeroBytes) {
    for (const char* name : {"MX", "DX", "MM", "DM"}) {
        QFile resource(QStringLiteral(":/data/") + QString::fromLatin1(name));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = resource.readAll();
        const QByteArray end = QByteArray("\r\n") + QByteArray(qstrcmp(name, "DM") == 0 ? 3 : 1, '\0');
        EXPECT_TRUE(bytes.endsWith(end)) << name;
        EXPECT_EQ(bytes.count('\0'), end.size() - 2) << name;
    }
}

TEST_F(NamesWindowTest, OwnListsWithoutFilesAreEmpty) {
    setOwnLists(true);
    showNamesTab();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(list()->isEditable());
    EXPECT_EQ(list()->currentText(), QString());
    EXPECT_EQ(text("LCount"), "0");
    EXPECT_EQ(text("AllCount"), "0");
    EXPECT_FALSE(QFile::exists(folder.filePath("MX")));
}

TEST_F(NamesWindowTest, TypedNameIsWrittenAndCountedFromTheNextCount) {
    setOwnLists(true);
    showNamesTab();
    typeName(u("Богдан"));
    EXPECT_EQ(fileBytes("MX"), cp1251::encode(u("Богдан\r\n")));
    EXPECT_EQ(shownNames(), QStringList({u("Богдан")}));
    EXPECT_EQ(text("LCount"), "1");
    EXPECT_EQ(text("AllCount"), "0");
    choose("Tip", 1);
    EXPECT_EQ(text("LCount"), "0");
    EXPECT_EQ(text("AllCount"), "1");
    choose("Tip", 0);
    EXPECT_EQ(list()->currentText(), u("Богдан"));
    EXPECT_EQ(text("AllCount"), "1");
}

// "Алёна" goes between "Александра" and "Алла", not after every other name as its code points would put it.
TEST_F(NamesWindowTest, OwnNamesKeepRussianOrder) {
    setOwnLists(true);
    showNamesTab();
    choose("Pol", 1);
    for (const char* name : {"Алла", "Алёна", "Яна", "Александра", "алевтина"})
        typeName(u(name));
    const QStringList expected = {u("алевтина"), u("Александра"), u("Алёна"), u("Алла"), u("Яна")};
    EXPECT_EQ(shownNames(), expected);
    EXPECT_EQ(fileBytes("DX"), cp1251::encode(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_EQ(text("LCount"), "5");
}

// A name listed in other letter case is not added, but the file is written again from the list, and what was
// written into the file meanwhile joins it.
TEST_F(NamesWindowTest, NameInOtherCaseAddsNothingButRewritesTheFile) {
    setOwnLists(true);
    showNamesTab();
    typeName(u("Олег"));
    typeName(u("Лев"));
    writeFile("MX", cp1251::encode(u("Борис\r\n")));
    typeName(u("ОЛЕГ"));
    EXPECT_EQ(shownNames(), QStringList({u("Борис"), u("Лев"), u("Олег")}));
    EXPECT_EQ(text("LCount"), "3");
    EXPECT_EQ(fileBytes("MX"), cp1251::encode(u("Борис\r\nЛев\r\nОлег\r\n")));
}

// Two windows show one own list; each adds a name. The list read when the tab was shown is not written back
// over the name the other window added.
TEST_F(NamesWindowTest, TwoWindowsAddingToOneListKeepBothNames) {
    setOwnLists(true);
    showNamesTab();
    std::unique_ptr<TfmNasc> other = makeWindow();
    showAsAUserFindsIt(*other);
    std::swap(window, other);
    setOwnLists(true);
    showNamesTab();
    std::swap(window, other);
    typeName(u("Алия"));
    std::swap(window, other);
    typeName(u("Вера"));
    EXPECT_EQ(fileBytes("MX"), cp1251::encode(u("Алия\r\nВера\r\n")));
    EXPECT_EQ(shownNames(), QStringList({u("Алия"), u("Вера")}));
    EXPECT_EQ(text("LCount"), "2");
    std::swap(window, other);
    other->close();
}

// A list another editor saved with its byte order mark keeps its encoding and every name.
TEST_F(NamesWindowTest, AUtf16ListGainsANameAndStaysUtf16) {
    const QString names = u("Анна\r\nБорис\r\n");
    writeFile("MX", "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(names.utf16()), names.size() * 2));
    setOwnLists(true);
    showNamesTab();
    EXPECT_EQ(shownNames(), QStringList({u("Анна"), u("Борис")}));
    typeName(u("Глеб"));
    const QString after = u("Анна\r\nБорис\r\nГлеб\r\n");
    EXPECT_EQ(fileBytes("MX"), "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(after.utf16()), after.size() * 2));
}

// Blanks around a typed name are not part of it, and blanks alone are no name: nothing is listed or written.
TEST_F(NamesWindowTest, TypedNamesLoseTheirBlanksAndBlanksAloneAreRefused) {
    setOwnLists(true);
    showNamesTab();
    typeName(u("   "));
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_EQ(text("LCount"), "0");
    EXPECT_EQ(fileBytes("MX"), "<none>");

    typeName(u("  Лев "));
    typeName(u("Олег"));
    typeName(u(" олег  "));
    typeName(u("   "));
    EXPECT_EQ(shownNames(), QStringList({u("Лев"), u("Олег")}));
    EXPECT_EQ(text("LCount"), "2");
    EXPECT_EQ(fileBytes("MX"), cp1251::encode(u("Лев\r\nОлег\r\n")));
}

// The own file as someone else wrote it: any line ends, no end after the last line, a zero byte ending the names.
TEST_F(NamesWindowTest, OwnFileIsReadIntoOrder) {
    writeFile("MM", cp1251::encode(u("Тимур\nАнвар\r\nРиф\rБулат")) + QByteArray("\0Карим\r\n", 13));
    setOwnLists(true);
    showNamesTab();
    choose("Tip", 1);
    EXPECT_EQ(shownNames(), QStringList({u("Анвар"), u("Булат"), u("Риф"), u("Тимур")}));
    EXPECT_EQ(list()->currentText(), u("Анвар"));
    EXPECT_EQ(text("LCount"), "4");
    EXPECT_EQ(text("AllCount"), "4");
}

TEST_F(NamesWindowTest, TickingOwnListsWaitsForTheNextChange) {
    showNamesTab();
    setOwnLists(true);
    EXPECT_EQ(list()->count(), 55);
    EXPECT_FALSE(list()->isEditable());
    // The built-in names still shown never end up in an own file.
    openAndCloseList();
    EXPECT_FALSE(QFile::exists(folder.filePath("MX")));
    EXPECT_EQ(text("AllCount"), "231");
    choose("Pol", 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(list()->isEditable());
    EXPECT_EQ(text("AllCount"), "0");
    // Showing the tab again counts as well.
    setOwnLists(false);
    showNamesTab();
    EXPECT_EQ(list()->count(), 55);
}

TEST_F(NamesWindowTest, RandomNameIsOneOfTheList) {
    showNamesTab();
    choose("Pol", 1);
    const QStringList names = shownNames();
    for (int draw : {0, 17, 52, 53, 1000}) {
        clock.nextRandom = draw;
        click("RandomName");
        EXPECT_EQ(list()->currentText(), names[draw % names.size()]);
        EXPECT_EQ(text("Result"), names[draw % names.size()]);
    }
}

// With nothing to pick from, the result line shows what the list holds: here the typed text.
TEST_F(NamesWindowTest, RandomNameOnEmptyListShowsItsText) {
    setOwnLists(true);
    showNamesTab();
    retype("List", u("Мирон"));
    click("RandomName");
    EXPECT_EQ(text("Result"), u("Мирон"));
}

// Every count of the own lists meets the folder, and so does reading it as the list of its category. A name typed
// into another category is saved before the count's failure is reported.
TEST_F(NamesWindowTest, OwnFileThatIsAFolderEndsInTheErrorBox) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("DX"));
    setOwnLists(true);
    showNamesTab();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(text("LCount"), "0");
    choose("Pol", 1);
    EXPECT_EQ(errors().size(), 2);
    EXPECT_EQ(list()->count(), 0);
    choose("Pol", 0);
    typeName(u("Глеб"));
    EXPECT_EQ(fileBytes("MX"), cp1251::encode(u("Глеб\r\n")));
    EXPECT_EQ(text("LCount"), "1");
    ASSERT_EQ(errors().size(), 4);
    for (const QString& error : errors())
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder.filePath("DX")))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath("DX")).isDir());
}

} // namespace
