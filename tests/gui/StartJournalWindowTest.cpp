// The journal named on the command line (plodvex --journal NAME) at start-up.
#include "WindowFixture.h"

#include <QApplication>

namespace {

class StartJournalTest : public WindowTest {
protected:
    // Takes the place of startWindow(), which makes and shows the window in one call and leaves no
    // moment to name a journal. The Desktop holds plain pointers to members of the fixture, so the
    // fixture keeps owning the fakes and the store.
    TfmNasc& startWindowWithJournal(const QString& name) {
        closeWindow();
        Desktop desktop{registry.get(), &shell, &boxes, &clock, folder.path() + QLatin1Char('/'), &mail};
        window = std::make_unique<TfmNasc>(desktop);
        // Has to come after the constructor and before the first show, so that the window already
        // knows the name when it starts up.
        window->setStartJournal(name);
        showAsAUserFindsIt(*window);
        return *window;
    }
};

TEST_F(StartJournalTest, NamedJournalReplacesTheStoredOneAndShowsItsPairs) {
    writeJournal("Pairs", {{QStringLiteral("Ивановы"), QStringLiteral("мальчик"), dateOf("24.10.1974"),
                            dateOf("19.11.1976"), dateOf("01.06.2027")}});
    startWindow(); // a first run: the store keeps "Default" from now on
    closeWindow();

    startWindowWithJournal(QStringLiteral("Pairs"));

    EXPECT_EQ(window->logName(), QStringLiteral("Pairs"));
    EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), QStringLiteral("Pairs"));
    EXPECT_EQ(find<QComboBox>("Alias")->findText(QStringLiteral("Ивановы")), 0);
}

TEST_F(StartJournalTest, WithoutANameTheStoredJournalStays) {
    startWindow();
    // A name other than the first run's "Default", so that falling back to the default would fail
    // the check at the end.
    find<QComboBox>("DefLog")->setEditText(QStringLiteral("Kept"));
    window->DefLogChange();
    closeWindow();

    startWindowWithJournal(QString());

    EXPECT_EQ(window->logName(), QStringLiteral("Kept"));
}

} // namespace
