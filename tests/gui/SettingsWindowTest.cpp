// The settings kept between runs, seen through the real window: what a start makes of the store file, and
// what closing the window writes into it.
#include "WindowFixture.h"

#include "app/Settings.h"
#include "journal/JournalFile.h"
#include "platform/Cp1251.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <widgets/DateEdit.h>

namespace {

const char* const SettingsSection = "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]";

// One value line of a hand-written store: the name and what follows "=", as UTF-8 (written as Windows-1251).
struct StoreValue {
    const char* name;
    const char* data;
};

// Every value differs from what a first start shows.
const std::vector<StoreValue> fullStore = {
    {"SaveLog", "dword:00000000"},
    {"Start", "dword:00000000"},
    {"RandImage", "dword:00000001"},
    {"Attach", "dword:00000001"},
    {"AddName", "dword:00000001"},
    {"BebiNum", "dword:00000007"},
    {"Top", "dword:00000032"},
    {"Left", "dword:0000003c"},
    {"ActivePageIndex", "dword:00000004"},
    {"Alias", "\"Катя-Коля\""},
    {"Default", "\"Семья\""},
    {"AccountName", "\"Почта 1\""},
    {"BebiName", "dword:00000001"},
    {"DateFater", "hex:00,00,00,00,00,91,dc,40"},  // 01.02.1980
    {"DateMutter", "hex:00,00,00,00,00,57,dd,40"}, // 03.04.1982
    {"DateX", "hex:00,00,00,00,20,26,e3,40"},      // 15.05.2007
};

QByteArray storeText(const std::vector<StoreValue>& values) {
    QByteArray text = "REGEDIT4\r\n\r\n" + QByteArray(SettingsSection) + "\r\n";
    for (const StoreValue& value : values)
        text += cp1251::encode(QStringLiteral("\"%1\"=%2\r\n").arg(value.name, QString::fromUtf8(value.data)));
    return text + "\r\n";
}

std::vector<StoreValue> without(const char* name) {
    std::vector<StoreValue> values;
    for (const StoreValue& value : fullStore)
        if (qstrcmp(value.name, name) != 0)
            values.push_back(value);
    return values;
}

std::vector<StoreValue> replaced(const char* name, const char* data) {
    std::vector<StoreValue> values = fullStore;
    for (StoreValue& value : values)
        if (qstrcmp(value.name, name) == 0)
            value.data = data;
    return values;
}

int positionIn(const std::vector<StoreValue>& values, const char* name) {
    for (size_t i = 0; i < values.size(); ++i)
        if (qstrcmp(values[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

// The value lines of the settings section, decoded, without line ends.
QStringList settingsLines(const QByteArray& store) {
    QStringList section;
    bool inside = false;
    for (QString line : cp1251::decode(store).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('['))
            inside = line == QLatin1String(SettingsSection);
        else if (inside && !line.isEmpty())
            section << line;
    }
    return section;
}

// What follows "=" for the value of that name in the settings section; a null string when it is not there.
QString storedData(const QByteArray& store, const QString& name) {
    const QString prefix = '"' + name + "\"=";
    for (const QString& line : settingsLines(store))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

// A registry root kept in memory that refuses to store any content holding `refused`.
class RefusingBackend : public RegistryBackend {
public:
    QByteArray refused;
    std::optional<QByteArray> content;
    int refusals = 0;
    int saves = 0;

    std::optional<QByteArray> load(RegistryRoot root) override {
        return root == RegistryRoot::LocalMachine ? content : std::nullopt;
    }
    bool save(RegistryRoot root, const QByteArray& bytes) override {
        if (root != RegistryRoot::LocalMachine || bytes.contains(refused)) {
            ++refusals;
            return false;
        }
        content = bytes;
        ++saves;
        return true;
    }
};

} // namespace

class SettingsWindowTest : public WindowTest {
protected:
    QCheckBox* box(const char* name) const { return find<QCheckBox>(name); }
    QString dateText(const char* editor) const { return find<DateEdit>(editor)->text(); }
    int activeTab() const { return find<QTabWidget>("DateControl")->currentIndex(); }
    QString aliasText() const { return find<QComboBox>("Alias")->currentText(); }

    // Ticks or unticks a check box as a user does: its page opened, then the space bar.
    void toggle(int page, const char* name) {
        find<QTabWidget>("DateControl")->setCurrentIndex(page);
        QCheckBox* check = box(name);
        ASSERT_TRUE(check->isEnabled()) << name;
        QTest::keyClick(check, Qt::Key_Space);
    }

    void typeJournalName(const QString& name) {
        QComboBox* list = find<QComboBox>("DefLog");
        list->lineEdit()->selectAll();
        QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        typeText(list->lineEdit(), name);
    }

    void clearDate(const char* editor) {
        DateEdit* edit = find<DateEdit>(editor);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        ASSERT_TRUE(edit->text().isEmpty());
    }

    // The values a start applies whenever the store could not be read whole.
    void expectStartDefaults() {
        EXPECT_TRUE(box("SavLog")->isChecked());
        EXPECT_TRUE(box("Start")->isChecked());
        EXPECT_EQ(window->pictureNumber(), 0);
        EXPECT_EQ(window->pos(), QPoint(0, 0));
        EXPECT_EQ(activeTab(), 0);
        EXPECT_EQ(aliasText(), "Введите псевдоним!");
        EXPECT_EQ(dateText("DateFater"), "24.10.1974");
        EXPECT_EQ(dateText("DateMutter"), "19.11.1976");
        EXPECT_TRUE(enabled("btLog"));
    }
};

TEST_F(SettingsWindowTest, FirstRunShowsTheDefaultsAndClosingWritesAllSixteenValues) {
    ASSERT_FALSE(QFileInfo::exists(storePath()));
    startWindow();
    expectStartDefaults();
    EXPECT_FALSE(box("RandImage")->isChecked());
    EXPECT_FALSE(box("Attach")->isChecked());
    EXPECT_FALSE(box("AddName")->isChecked());
    EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), 0);
    EXPECT_EQ(dateText("DateX"), "14.12.2026");
    EXPECT_EQ(window->logName(), "Default");

    closeWindow();
    ASSERT_TRUE(QFileInfo::exists(storePath()));
    EXPECT_TRUE(storeBytes().startsWith("REGEDIT4\r\n"));
    const QStringList expected = {
        R"("SaveLog"=dword:00000001)",
        R"("Start"=dword:00000001)",
        R"("RandImage"=dword:00000000)",
        R"("Attach"=dword:00000000)",
        R"("AddName"=dword:00000000)",
        R"("BebiNum"=dword:00000000)",
        R"("Top"=dword:00000000)",
        R"("Left"=dword:00000000)",
        R"("ActivePageIndex"=dword:00000000)",
        R"("Alias"="Введите псевдоним!")",
        R"("Default"="Default")",
        R"("AccountName"="")",
        R"("BebiName"=dword:00000000)",
        R"("DateFater"=hex:00,00,00,00,80,af,da,40)",
        R"("DateMutter"=hex:00,00,00,00,c0,6c,db,40)",
        R"("DateX"=hex:00,00,00,00,40,a4,e6,40)",
    };
    EXPECT_EQ(settingsLines(storeBytes()), expected);
    // The text is Windows-1251, one byte a letter.
    EXPECT_TRUE(storeBytes().contains(cp1251::encode(QStringLiteral("\"Alias\"=\"Введите псевдоним!\""))));
}

// A check box setting is its row and its box: the row must name a box that exists, and the box alone decides what
// is stored, on whichever page it is.
TEST_F(SettingsWindowTest, EveryCheckBoxOfTheSettingsTableStoresWhatItShows) {
    startWindow();
    QStringList expected;
    for (const Setting* row : Settings::table) {
        if (!row->checkBox)
            continue;
        SCOPED_TRACE(row->key);
        const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>(QString::fromLatin1(row->checkBox));
        ASSERT_EQ(boxes.size(), 1);
        const bool ticked = !std::get<bool>(row->byDefault);
        EXPECT_NE(boxes.first()->isChecked(), ticked) << "a first run shows the default";
        boxes.first()->click();
        expected << QStringLiteral("\"%1\"=dword:0000000%2").arg(QLatin1String(row->key)).arg(ticked ? 1 : 0);
    }
    closeWindow();
    for (const QString& line : expected)
        EXPECT_TRUE(settingsLines(storeBytes()).contains(line)) << line.toStdString();
}

TEST_F(SettingsWindowTest, AnEmptyDateEditorIsStoredAsZeroAndComesBackEmpty) {
    startWindow();
    clearDate("DateMutter");
    setDate("DateX", "31.02.2007"); // no such day
    closeWindow();
    EXPECT_EQ(storedData(storeBytes(), "DateMutter"), "hex:00,00,00,00,00,00,00,00");
    EXPECT_EQ(storedData(storeBytes(), "DateX"), "hex:00,00,00,00,00,00,00,00");

    startWindow();
    EXPECT_TRUE(dateText("DateMutter").isEmpty());
    EXPECT_TRUE(text("LEva").isEmpty());
    EXPECT_TRUE(dateText("DateX").isEmpty());
    // The store was read whole, so the father's date is the stored one and nothing was reset.
    EXPECT_EQ(dateText("DateFater"), "24.10.1974");
}

TEST_F(SettingsWindowTest, EveryStoredControlComesBackAfterARestart) {
    TfmNasc& w = startWindow();
    toggle(4, "SavLog");
    toggle(4, "RandImage");
    toggle(2, "AddName");
    // Mail is off in these runs, so Attach is disabled; a run with mail would have let the user tick it.
    box("Attach")->setChecked(true);
    find<QTabWidget>("DateControl")->setCurrentIndex(1);
    QComboBox* wish = find<QComboBox>("BebiName");
    QTest::keyClick(wish, Qt::Key_Down);
    ASSERT_EQ(wish->currentIndex(), 1);
    find<QTabWidget>("DateControl")->setCurrentIndex(0);
    typeAlias("Маша-Петя");
    typeJournalName("Мой журнал");
    ASSERT_EQ(w.logName(), "Мой журнал");
    setDate("DateFater", "01.02.1980");
    setDate("DateMutter", "03.04.1982");
    setDate("DateX", "15.05.2007");
    find<QTabWidget>("DateControl")->setCurrentIndex(3);
    w.move(120, 80);
    closeWindow();

    const QByteArray store = storeBytes();
    EXPECT_EQ(storedData(store, "SaveLog"), "dword:00000000");
    EXPECT_EQ(storedData(store, "Top"), "dword:00000050");
    EXPECT_EQ(storedData(store, "Left"), "dword:00000078");
    EXPECT_EQ(storedData(store, "ActivePageIndex"), "dword:00000003");
    EXPECT_EQ(storedData(store, "Alias"), "\"Маша-Петя\"");
    EXPECT_EQ(storedData(store, "Default"), "\"Мой журнал\"");
    EXPECT_EQ(storedData(store, "BebiName"), "dword:00000001");
    EXPECT_EQ(storedData(store, "DateX"), "hex:00,00,00,00,20,26,e3,40");
    EXPECT_TRUE(store.contains(cp1251::encode(QStringLiteral("\"Default\"=\"Мой журнал\""))));

    clock.nextRandom = 13;
    TfmNasc& again = startWindow();
    EXPECT_FALSE(box("SavLog")->isChecked());
    EXPECT_FALSE(enabled("btLog"));
    EXPECT_TRUE(box("Start")->isChecked());
    EXPECT_TRUE(box("RandImage")->isChecked());
    EXPECT_TRUE(box("Attach")->isChecked());
    EXPECT_TRUE(box("AddName")->isChecked());
    EXPECT_EQ(again.pos(), QPoint(120, 80));
    EXPECT_EQ(activeTab(), 3);
    EXPECT_EQ(aliasText(), "Маша-Петя");
    EXPECT_EQ(again.logName(), "Мой журнал");
    EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), "Мой журнал");
    EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), 1);
    EXPECT_EQ(dateText("DateFater"), "01.02.1980");
    EXPECT_EQ(dateText("DateMutter"), "03.04.1982");
    EXPECT_EQ(dateText("DateX"), "15.05.2007");
    EXPECT_EQ(text("LAdam"), "Водолей");
    EXPECT_EQ(again.pictureNumber(), 13);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SettingsWindowTest, TheStoredPictureNumberIsUsedUnlessRandImageIsTicked) {
    struct Row {
        const char* randImage;
        int nextRandom;
        int picture;
    };
    const Row rows[] = {{"dword:00000000", 3, 7}, {"dword:00000001", 3, 3}, {"dword:00000001", 31, 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.randImage);
        writeStore(storeText(replaced("RandImage", row.randImage)));
        clock.nextRandom = row.nextRandom;
        EXPECT_EQ(startWindow().pictureNumber(), row.picture);
        closeWindow();
        EXPECT_EQ(storedData(storeBytes(), "BebiNum"), QStringLiteral("dword:%1").arg(row.picture, 8, 10, QChar('0')));
    }
}

TEST_F(SettingsWindowTest, AStoreWithoutDateXKeepsOnlyTheOptionsAndNamesRead) {
    // Without RandImage the picture shows the reset; with it the draw decides, over the reset.
    for (const char* randImage : {"dword:00000000", "dword:00000001"}) {
        SCOPED_TRACE(randImage);
        std::vector<StoreValue> values = without("DateX");
        values[positionIn(values, "RandImage")].data = randImage;
        writeStore(storeText(values));
        clock.nextRandom = 9;
        TfmNasc& w = startWindow();
        const bool random = qstrcmp(randImage, "dword:00000001") == 0;
        EXPECT_TRUE(box("SavLog")->isChecked());
        EXPECT_TRUE(box("Start")->isChecked());
        EXPECT_EQ(w.pictureNumber(), random ? 9 : 0);
        EXPECT_EQ(w.pos(), QPoint(0, 0));
        EXPECT_EQ(activeTab(), 0);
        EXPECT_EQ(aliasText(), "Введите псевдоним!");
        EXPECT_EQ(dateText("DateFater"), "24.10.1974");
        EXPECT_EQ(dateText("DateMutter"), "19.11.1976");
        EXPECT_EQ(dateText("DateX"), "14.12.2026");

        EXPECT_EQ(box("RandImage")->isChecked(), random);
        EXPECT_TRUE(box("Attach")->isChecked());
        EXPECT_TRUE(box("AddName")->isChecked());
        EXPECT_EQ(w.logName(), "Семья");
        EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), "Семья");
        EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), 1);
        closeWindow();
        EXPECT_EQ(storedData(storeBytes(), "AccountName"), "\"Почта 1\"");
        EXPECT_EQ(storedData(storeBytes(), "DateX"), "hex:00,00,00,00,40,a4,e6,40");
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(SettingsWindowTest, AMissingAliasReadsAsEmptyAndTheRestStaysAsStored) {
    std::vector<StoreValue> values = without("Alias");
    values[positionIn(values, "Start")].data = "dword:00000001";
    writeStore(storeText(values));
    TfmNasc& w = startWindow();
    EXPECT_EQ(aliasText(), "");
    // The read counted as complete: nothing was reset.
    EXPECT_FALSE(box("SavLog")->isChecked());
    EXPECT_EQ(w.pos(), QPoint(60, 50));
    EXPECT_EQ(activeTab(), 4);
    EXPECT_EQ(dateText("DateFater"), "01.02.1980");
    EXPECT_EQ(w.logName(), "Семья");
    closeWindow();
    EXPECT_EQ(storedData(storeBytes(), "Alias"), "\"\"");
}

TEST_F(SettingsWindowTest, AValueOfTheWrongTypeEndsTheReadingThere) {
    const StoreValue broken[] = {
        {"SaveLog", "hex:01,00,00,00"},
        {"Top", "\"50\""},
        {"Alias", "dword:00000001"},
        {"AccountName", "hex:41,00"},
        {"BebiName", "\"1\""},
        {"DateFater", "hex:00,00,00,00,00,91,dc"}, // seven bytes
        {"DateMutter", "dword:00000000"},
        {"DateX", "hex:00,00,00,00,20,26,e3,40,00"}, // nine bytes
    };
    for (const StoreValue& row : broken) {
        SCOPED_TRACE(row.name);
        std::vector<StoreValue> values = replaced(row.name, row.data);
        values[positionIn(values, "RandImage")].data = "dword:00000000";
        values[positionIn(values, "Start")].data = "dword:00000001";
        writeStore(storeText(values));
        const int stop = positionIn(values, row.name);
        const auto applied = [&](const char* name) { return positionIn(values, name) < stop; };

        TfmNasc& w = startWindow();
        expectStartDefaults();
        EXPECT_EQ(box("Attach")->isChecked(), applied("Attach"));
        EXPECT_EQ(box("AddName")->isChecked(), applied("AddName"));
        EXPECT_EQ(w.logName(), applied("Default") ? "Семья" : "Default");
        EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), applied("BebiName") ? 1 : 0);
        EXPECT_EQ(dateText("DateX"), applied("DateX") ? "15.05.2007" : "14.12.2026");
        closeWindow();
        EXPECT_EQ(storedData(storeBytes(), "AccountName"), applied("AccountName") ? "\"Почта 1\"" : "\"\"");
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(SettingsWindowTest, HandWrittenValuesThatTheProgramNeverWrites) {
    struct Row {
        const char* name;
        const char* data;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"BebiName", "dword:ffffffff", [this] { EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), -1); }},
        // Out of range: the list keeps its starting item.
        {"BebiName", "dword:00000005", [this] { EXPECT_EQ(find<QComboBox>("BebiName")->currentIndex(), 0); }},
        {"ActivePageIndex", "dword:00000009", [this] { EXPECT_EQ(activeTab(), 0); }},
        {"BebiNum", "dword:00000063", [this] { EXPECT_EQ(window->pictureNumber(), 0); }},
        {"SaveLog", "dword:00000002", [this] { EXPECT_TRUE(box("SavLog")->isChecked()); }},
        // An expandable text is taken literally.
        {"Alias", "hex(2):25,50,41,54,48,25,00", [this] { EXPECT_EQ(aliasText(), "%PATH%"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.data);
        std::vector<StoreValue> values = replaced(row.name, row.data);
        values[positionIn(values, "Start")].data = "dword:00000001";
        values[positionIn(values, "RandImage")].data = "dword:00000000";
        writeStore(storeText(values));
        TfmNasc& w = startWindow();
        row.check();
        // The rest was read: nothing was reset.
        EXPECT_EQ(w.pos(), QPoint(60, 50));
        EXPECT_EQ(dateText("DateX"), "15.05.2007");
        closeWindow();
    }
    // No item chosen is written back as -1.
    writeStore(storeText(replaced("BebiName", "dword:ffffffff")));
    startWindow();
    closeWindow();
    EXPECT_EQ(storedData(storeBytes(), "BebiName"), "dword:ffffffff");
}

TEST_F(SettingsWindowTest, StartUntickedRestoresTheDatesButNotThePair) {
    JournalRecord common;
    common.pairAlias = QStringLiteral("Общая пара");
    appendRecord(journalPath("Default"), common);
    JournalRecord family;
    family.pairAlias = QStringLiteral("Семейная пара");
    appendRecord(journalPath("Семья"), family);
    writeStore(storeText(fullStore));

    TfmNasc& w = startWindow();
    EXPECT_FALSE(box("Start")->isChecked());
    EXPECT_EQ(w.logName(), "Default");
    EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), "Default");
    EXPECT_EQ(aliasText(), "Введите псевдоним!");
    QComboBox* pairs = find<QComboBox>("Alias");
    EXPECT_NE(pairs->findText("Общая пара"), -1);
    EXPECT_EQ(pairs->findText("Семейная пара"), -1);
    EXPECT_EQ(dateText("DateFater"), "01.02.1980");
    EXPECT_EQ(dateText("DateMutter"), "03.04.1982");
    EXPECT_EQ(dateText("DateX"), "15.05.2007");
    EXPECT_EQ(w.pos(), QPoint(60, 50));
    EXPECT_EQ(activeTab(), 4);

    closeWindow();
    // The next run starts from what this one showed.
    EXPECT_EQ(storedData(storeBytes(), "Default"), "\"Default\"");
    EXPECT_EQ(storedData(storeBytes(), "Alias"), "\"Введите псевдоним!\"");
}

TEST_F(SettingsWindowTest, SavLogDecidesTheJournalButtonOnlyAtStart) {
    writeStore(storeText(replaced("Start", "dword:00000001")));
    startWindow();
    EXPECT_FALSE(box("SavLog")->isChecked());
    EXPECT_FALSE(enabled("btLog"));
    toggle(4, "SavLog");
    ASSERT_TRUE(box("SavLog")->isChecked());
    EXPECT_FALSE(enabled("btLog"));

    startWindow();
    EXPECT_TRUE(box("SavLog")->isChecked());
    EXPECT_TRUE(enabled("btLog"));
    toggle(4, "SavLog");
    EXPECT_TRUE(enabled("btLog"));

    startWindow();
    EXPECT_FALSE(enabled("btLog"));
}

TEST_F(SettingsWindowTest, TheWindowOpensWhereItWasClosed) {
    // No check that the place is on the screen. (Left of the screen the offscreen platform itself nudges a
    // window back by its frame width, so only places right of and below it can be tried here.)
    for (const QPoint place : {QPoint(300, 200), QPoint(5000, 4000), QPoint(0, 0)}) {
        SCOPED_TRACE(place.x());
        startWindow().move(place);
        closeWindow();
        EXPECT_EQ(storedData(storeBytes(), "Top"), QStringLiteral("dword:%1").arg(uint(place.y()), 8, 16, QChar('0')));
        EXPECT_EQ(storedData(storeBytes(), "Left"), QStringLiteral("dword:%1").arg(uint(place.x()), 8, 16, QChar('0')));
        EXPECT_EQ(startWindow().pos(), place);
        // Opening and closing again without a move keeps the place: no frame or offset creeps in.
        closeWindow();
        EXPECT_EQ(startWindow().pos(), place);
    }
}

TEST_F(SettingsWindowTest, ClosingWithTheLowerPanelOpenStillSaves) {
    TfmNasc& w = startWindow();
    click("btLog");
    ASSERT_TRUE(w.isPanelOpen());
    toggle(4, "RandImage");
    closeWindow();
    EXPECT_EQ(storedData(storeBytes(), "RandImage"), "dword:00000001");
    EXPECT_FALSE(startWindow().isPanelOpen());
}

// The settings of every later start would be lost: the close says so, naming the store file and the reason.
TEST_F(SettingsWindowTest, ClosingWhereNothingCanBeWrittenStoresNothingAndSaysWhy) {
    // The registry folder would have to be made inside a regular file.
    const QString plain = folder.filePath("plain");
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    FileRegistryBackend unwritable(plain + "/Temarko");
    startWindowOn(unwritable);
    expectStartDefaults();
    typeAlias("Маша-Петя");
    window->move(40, 30);
    closeWindow();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Настройки не сохранены")));
    EXPECT_TRUE(errors()[0].contains(unwritable.fileOf(RegistryRoot::LocalMachine)));
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("не удалось создать папку «%1/Temarko»").arg(plain)));
    EXPECT_TRUE(QFileInfo(plain).isFile());
    EXPECT_FALSE(unwritable.load(RegistryRoot::LocalMachine).has_value());
    EXPECT_TRUE(QDir(registryFolder.path()).isEmpty());

    startWindowOn(unwritable);
    expectStartDefaults();
    closeWindow(); // the window must not outlive the backend
}

// A save is one replacement of the store with all sixteen values: a reader (another window starting) sees all of
// them or none, and a save that cannot be stored leaves the previous one whole.
TEST_F(SettingsWindowTest, ASaveIsOneReplacementAndARefusedOneLeavesThePreviousWhole) {
    RefusingBackend backend;
    backend.refused = "never stored";
    startWindowOn(backend);
    window->move(40, 30);
    closeWindow();
    EXPECT_EQ(backend.saves, 1);
    ASSERT_TRUE(backend.content.has_value());
    EXPECT_EQ(settingsLines(*backend.content).size(), 16);
    const QByteArray whole = *backend.content;

    backend.refused = "\"Top\"";
    startWindowOn(backend);
    window->move(200, 100);
    closeWindow();
    EXPECT_EQ(backend.refusals, 1);
    EXPECT_EQ(backend.content, whole);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Настройки не сохранены")));

    // The next start finds the earlier save whole.
    startWindowOn(backend);
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    closeWindow(); // the window must not outlive the backend
}

// A damaged store gives the defaults, and closing writes a clean store. A file that is no store at all (its first
// line is no export header) is never written over: it is kept under a new name, and a box names both files.
TEST_F(SettingsWindowTest, ADamagedStoreFileGivesTheDefaults) {
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 7919 + 13) % 256);
    const QByteArray whole = storeText(fullStore);
    struct Damaged {
        QByteArray content;
        bool foreign;
    };
    const Damaged damaged[] = {
        {noise, true},
        {"REGEDIT4\r\n" + noise, false},
        {whole.left(whole.indexOf("\"Top\"") + 9), false},        // cut inside a line
        {whole.left(whole.indexOf("\"DateFater\"") + 25), false}, // cut inside a hex list
        {whole.left(whole.size() / 2).replace('\n', '\r'), true}, // no line feeds: one line, no header
        {QByteArray("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex\r\n\"SaveLog\"=dword:0"), false},
        {QByteArray("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"SaveLog\"=dword:\r\n") +
             QByteArray(3000, '"') + QByteArray(100, '\0'),
         false},
        {whole.left(whole.indexOf("\"BebiNum\"")) + noise, false},
        {QByteArray(), false},
    };
    const QString kept = storePath() + ".unreadable-" + QDate::currentDate().toString(Qt::ISODate);
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(kept);
        writeStore(damaged[i].content);
        startWindow();
        expectStartDefaults();
        if (damaged[i].foreign) {
            ASSERT_EQ(errors().size(), 1);
            EXPECT_TRUE(errors()[0].contains('"' + storePath() + '"')) << errors()[0].toStdString();
            EXPECT_TRUE(errors()[0].contains('"' + kept + '"')) << errors()[0].toStdString();
            QFile keptFile(kept);
            ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(keptFile.readAll(), damaged[i].content);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_FALSE(QFileInfo::exists(kept));
        }
        boxes.shown.clear();
        closeWindow();
        // Closing writes a clean store, which the next start reads whole.
        EXPECT_EQ(settingsLines(storeBytes()).size(), 16);
        EXPECT_TRUE(boxes.shown.empty());
    }
}
