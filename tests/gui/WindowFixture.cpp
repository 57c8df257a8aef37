#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <journal/JournalFile.h>
#include <platform/MailAccounts.h>
#include <widgets/DateEdit.h>

// Every call counts, whichever source then supplies the address.
QString FakeMailClient::senderAddress() {
    ++senderLookups;
    return readDesktopFiles ? desktopMailAddress() : sender;
}

// The text must parse, since value() is taken with no fallback.
DateValue dateOf(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// GoogleTest finds this by its name and argument type, and prints a failed comparison as readable
// text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void WindowTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(registryFolder.isValid());
    // Saved before the change below, or TearDown would have nothing to return to.
    previousCurrent = QDir::currentPath();
    QDir::setCurrent(folder.path());
    registry = std::make_unique<FileRegistryBackend>(registryFolder.path());
    clock.todayValue = dateOf("14.12.2026");
    clock.nowValue = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    programDir = folder.path() + QLatin1Char('/');
}

void WindowTest::TearDown() {
    // The window goes first, while the test's folder is still the current one. Destroying it sends
    // no close event; closeWindow() is for tests that need one.
    window.reset();
    QDir::setCurrent(previousCurrent);
}

TfmNasc& WindowTest::startWindow() {
    return startWindowOn(*registry);
}

std::unique_ptr<TfmNasc> WindowTest::makeWindow(RegistryBackend& backend) {
    return std::make_unique<TfmNasc>(Desktop{&backend, &shell, &boxes, &clock, programDir, &mail});
}

void WindowTest::showAsAUserFindsIt(TfmNasc& shown) {
    shown.show();
    QApplication::processEvents();
    // What the window makes after its first frame (the panel, the signs page, ...).
    QApplication::processEvents();
    // The journal's first slice of rows, read once the window is whole.
    QApplication::processEvents();
}

void WindowTest::closeWindow() {
    if (window) {
        window->close();
        window.reset();
    }
}

// A missing label and an empty one both give an empty string.
QString WindowTest::text(const char* labelName) const {
    const QLabel* label = find<QLabel>(labelName);
    return label ? label->text() : QString();
}

void WindowTest::setDate(const char* editorName, const char* dateText) {
    DateEdit* editor = find<DateEdit>(editorName);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QString::fromLatin1(dateText));
    // Catches characters the editor refused or altered. A failed ASSERT leaves only this helper,
    // not the calling test.
    ASSERT_EQ(editor->text(), QString::fromLatin1(dateText));
}

void WindowTest::click(const char* buttonName) {
    QAbstractButton* button = find<QAbstractButton>(buttonName);
    ASSERT_NE(button, nullptr);
    // A disabled button would swallow the click, and the test would fail later for no visible
    // reason.
    ASSERT_TRUE(button->isEnabled()) << buttonName << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

bool WindowTest::enabled(const char* name) const {
    const QWidget* widget = find<QWidget>(name);
    return widget && widget->isEnabled();
}

void typeText(QWidget* widget, const QString& text) {
    // QTest::keyClicks knows only ASCII; a key event that carries the character types any letter.
    for (QChar c : text) {
        // Key code 0 names no key; the text alone carries the letter.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void WindowTest::typeAlias(const QString& alias) {
    QComboBox* box = find<QComboBox>("Alias");
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    typeText(box->lineEdit(), alias);
}

QString WindowTest::journalPath(const QString& logName) const {
    return folder.filePath(logName + ".log");
}

QByteArray WindowTest::journalBytes(const QString& logName) const {
    QFile file(journalPath(logName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {
// Keeps the order of showing: error A, message B, error C gives A, C for "error".
QStringList textsOfKind(const FakeBoxes& boxes, QLatin1String kind) {
    QStringList texts;
    for (const FakeBoxes::Shown& box : boxes.shown)
        if (box.kind == kind)
            texts << box.text;
    return texts;
}
} // namespace

QStringList WindowTest::messages() const {
    return textsOfKind(boxes, QLatin1String("message"));
}

QStringList WindowTest::errors() const {
    return textsOfKind(boxes, QLatin1String("error"));
}

// Settings store helpers.
TfmNasc& WindowTest::startWindowOn(RegistryBackend& backend) {
    // The old window closes before the new one is built, so a second start acts as a restart on
    // what the first left behind. References to the old window end here.
    closeWindow();
    window = makeWindow(backend);
    showAsAUserFindsIt(*window);
    return *window;
}

QString WindowTest::storePath() const {
    return registry->fileOf(RegistryRoot::LocalMachine);
}

QByteArray WindowTest::storeBytes() const {
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowTest::writeStore(const QByteArray& content) const {
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

void WindowTest::retype(const char* comboName, const QString& text) {
    QComboBox* box = find<QComboBox>(comboName);
    ASSERT_NE(box, nullptr);
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    typeText(box->lineEdit(), text);
}

QAbstractItemModel* WindowTest::journalTable() const {
    const QAbstractItemView* view = find<QAbstractItemView>("LogView");
    return view ? view->model() : nullptr;
}

// A missing view and a cell outside the table both read as empty.
QString WindowTest::cell(int row, int column) const {
    const QAbstractItemModel* model = journalTable();
    return model ? model->index(row, column).data().toString() : QString();
}

void WindowTest::selectJournalRow(int row) {
    QAbstractItemView* view = find<QAbstractItemView>("LogView");
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(row, 1);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    // visualRect is in viewport coordinates, so the row must be scrolled into view before its
    // centre can be clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

void WindowTest::writeJournal(const QString& logName, const std::vector<JournalRecord>& records) const {
    // appendRecord adds to what is there, so the old file goes first; an empty list therefore
    // leaves no file at all.
    QFile::remove(journalPath(logName));
    for (const JournalRecord& record : records)
        appendRecord(journalPath(logName), record);
}

std::vector<JournalRecord> WindowTest::journalRecords(const QString& logName) const {
    std::vector<JournalRecord> records;
    readRecords(journalPath(logName), records);
    return records;
}
