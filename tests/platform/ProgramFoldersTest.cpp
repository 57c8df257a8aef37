/*
 * Builds small folder trees in temporary directories and checks which folders and help file the
 * program would use there. Each row of Layouts lists what exists on disk and the expected answers;
 * the fixture turns its relative paths into absolute ones and feeds them to decideProgramFolders,
 * whose result goes on to helpFilePath. Further tests hand ready-made ProgramFolders to
 * enterProgramFolder and watch the working folder, which belongs to the whole process. The last
 * test compares plain path lists and needs no files.
 */
#include "platform/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct LayoutCase {
    const char* name;
    const char* executableDir; // under the temporary root
    // Must include the parent folder of each entry in files, since opening a file for writing
    // makes no folders.
    std::vector<const char*> folders;
    std::vector<const char*> files;
    bool installed;
    // Expected folders end in a slash, because the results do and the comparison is of plain text.
    const char* programDir;    // under the root; "@" stands for the per-user folder
    const char* installedData; // under the root, "" for none
    const char* helpFile;      // under the root or "@"
    const char* englishHelp;   // the same in English
};

// An executable in usr/bin counts as installed when the folder usr/share/plodvex exists, even an
// empty one, as the row with another prefix shows. The help is looked for in the program folder
// first, then in the installed data. If the English file is in neither, an existing Russian one is
// taken; if there is no help at all, the path in the asked language is still returned.
const LayoutCase Layouts[] = {
    {"portable folder",
     "Plodvex",
     {"Plodvex"},
     {"Plodvex/Help.txt", "Plodvex/Help.en.txt"},
     false,
     "Plodvex/",
     "",
     "Plodvex/Help.txt",
     "Plodvex/Help.en.txt"},
    // A folder laid out before the English help existed shows the Russian one rather than none.
    {"portable folder without the English help",
     "Plodvex",
     {"Plodvex"},
     {"Plodvex/Help.txt"},
     false,
     "Plodvex/",
     "",
     "Plodvex/Help.txt",
     "Plodvex/Help.txt"},
    {"portable folder without its help",
     "Plodvex",
     {"Plodvex"},
     {},
     false,
     "Plodvex/",
     "",
     "Plodvex/Help.txt",
     "Plodvex/Help.en.txt"},
    {"install layout",
     "usr/bin",
     {"usr/bin", "usr/share/plodvex"},
     {"usr/share/plodvex/Help.txt", "usr/share/plodvex/Help.en.txt"},
     true,
     "@",
     "usr/share/plodvex/",
     "usr/share/plodvex/Help.txt",
     "usr/share/plodvex/Help.en.txt"},
    // The user's own help of one language leaves the other language's installed one in place.
    {"install layout with a per-user help",
     "usr/bin",
     {"usr/bin", "usr/share/plodvex", "home"},
     {"usr/share/plodvex/Help.txt", "usr/share/plodvex/Help.en.txt", "home/Help.txt"},
     true,
     "@",
     "usr/share/plodvex/",
     "@Help.txt",
     "usr/share/plodvex/Help.en.txt"},
    {"install layout with a per-user English help",
     "usr/bin",
     {"usr/bin", "usr/share/plodvex", "home"},
     {"usr/share/plodvex/Help.txt", "usr/share/plodvex/Help.en.txt", "home/Help.en.txt"},
     true,
     "@",
     "usr/share/plodvex/",
     "usr/share/plodvex/Help.txt",
     "@Help.en.txt"},
    {"install layout without the English help",
     "usr/bin",
     {"usr/bin", "usr/share/plodvex"},
     {"usr/share/plodvex/Help.txt"},
     true,
     "@",
     "usr/share/plodvex/",
     "usr/share/plodvex/Help.txt",
     "usr/share/plodvex/Help.txt"},
    {"install layout in another prefix",
     "opt/p/bin",
     {"opt/p/bin", "opt/p/share/plodvex"},
     {},
     true,
     "@",
     "opt/p/share/plodvex/",
     "opt/p/share/plodvex/Help.txt",
     "opt/p/share/plodvex/Help.en.txt"},
    // A folder called bin is not enough, and neither is a file where the data folder belongs.
    {"bin without installed data",
     "usr/bin",
     {"usr/bin", "usr/share"},
     {},
     false,
     "usr/bin/",
     "",
     "usr/bin/Help.txt",
     "usr/bin/Help.en.txt"},
    {"data folder that is a file",
     "usr/bin",
     {"usr/bin", "usr/share"},
     {"usr/share/plodvex"},
     false,
     "usr/bin/",
     "",
     "usr/bin/Help.txt",
     "usr/bin/Help.en.txt"},
    {"data folder beside a folder not named bin",
     "usr/games",
     {"usr/games", "usr/share/plodvex"},
     {},
     false,
     "usr/games/",
     "",
     "usr/games/Help.txt",
     "usr/games/Help.en.txt"},
};

// GoogleTest finds this by overload and prints the row's name in failure messages instead of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramFoldersTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    // GoogleTest makes a new fixture for each row, so no row sees another's files.
    QTemporaryDir root;
    // Only a path: the folder exists just in the rows that list "home", so the other installed
    // rows show that the decision does not depend on it.
    QString userDir() const { return root.filePath(QStringLiteral("home")); }
    QString under(const char* relative) const {
        const QString text = QString::fromLatin1(relative);
        // "@Help.txt" becomes <root>/home/Help.txt and "@" alone <root>/home/, while "usr/bin/"
        // becomes <root>/usr/bin/.
        if (text.startsWith(QLatin1Char('@')))
            return userDir() + QLatin1Char('/') + text.mid(1);
        return root.path() + QLatin1Char('/') + text;
    }
};

TEST_P(ProgramFoldersTest, LayoutDecidesFoldersAndHelpFile) {
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(root.isValid());
    for (const char* folder : c.folders)
        ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
    for (const char* file : c.files) {
        // Opening for writing creates the file, and the destructor closes it, leaving it empty;
        // only its presence counts.
        QFile f(under(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file;
    }

    const ProgramFolders folders = decideProgramFolders(under(c.executableDir), userDir());

    EXPECT_EQ(folders.installed(), c.installed);
    EXPECT_EQ(folders.programDir, under(c.programDir));
    // An empty entry is compared with an empty string, since under("") would give the root folder
    // itself.
    EXPECT_EQ(folders.installedDataDir, *c.installedData ? under(c.installedData) : QString());
    EXPECT_EQ(helpFilePath(folders.programDir, folders.installedDataDir, InterfaceLanguage::Russian),
              under(c.helpFile));
    EXPECT_EQ(helpFilePath(folders.programDir, folders.installedDataDir, InterfaceLanguage::English),
              under(c.englishHelp));
}

// Test names may hold only letters, digits and underscores and must differ within the suite, so
// "install layout" becomes "install_layout". Row names must therefore still differ after this
// replacement.
INSTANTIATE_TEST_SUITE_P(Layouts, ProgramFoldersTest, ::testing::ValuesIn(Layouts), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(ProgramFolders, InstalledModeMakesThePerUserFolderAndWorksThere) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString before = QDir::currentPath();
    // Three nested folders that do not exist yet, so the call has to make the whole path. The
    // second field, the installed data folder, is not empty, which is what selects installed mode.
    const ProgramFolders folders{root.filePath(QStringLiteral("data/Temarko/Plodvex")) + QLatin1Char('/'),
                                 root.path() + QLatin1Char('/')};

    ASSERT_TRUE(enterProgramFolder(folders));
    // Noted before going back, and compared only afterwards, so a mismatch cannot leave later
    // tests inside a temporary folder that is about to be deleted.
    const QString now = QDir::currentPath() + QLatin1Char('/');
    QDir::setCurrent(before);
    EXPECT_EQ(now, folders.programDir);
}

TEST(ProgramFolders, PortableModeKeepsTheWorkingFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString before = QDir::currentPath();
    // The empty second field means portable mode: the working folder stays put although the
    // program folder exists and could be entered.
    ASSERT_TRUE(enterProgramFolder({root.path() + QLatin1Char('/'), QString()}));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(ProgramFolders, PerUserFolderThatCannotBeMadeIsReported) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A plain file where a parent folder would have to be, so "file/Plodvex/" cannot be made,
    // whatever rights the test runs with.
    QFile blocker(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString before = QDir::currentPath();
    EXPECT_FALSE(enterProgramFolder({root.filePath(QStringLiteral("file/Plodvex/")), root.path() + QLatin1Char('/')}));
    EXPECT_EQ(QDir::currentPath(), before);
}

} // namespace

TEST(ProgramFolders, ModulesBesideTheExecutableFirstThenInTheInstalledLibraryFolder) {
    // The second path is built from the executable's folder: /usr/bin leads to
    // /usr/lib/plodvex/modules. The order matters, as the copy beside the executable is to come
    // first.
    EXPECT_EQ(moduleFilePaths(QStringLiteral("/usr/bin"), QStringLiteral("plodvex-yearprint.so")),
              (QStringList{QStringLiteral("/usr/bin/plodvex-yearprint.so"),
                           QStringLiteral("/usr/lib/plodvex/modules/plodvex-yearprint.so")}));
}
