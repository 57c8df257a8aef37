// Files that another program may replace at any moment: a name that becomes a FIFO between a look at it and its
// opening must never hold the reader, which would otherwise wait for a writer for ever. A thread swaps the name
// between a regular file and a FIFO while a child process reads it in a loop; the child has an alarm, so a
// reader that waits ends the test instead of hanging it.
#include "journal/JournalFile.h"
#include "output/ReadableHelp.h"
#include "platform/ListFile.h"
#include "platform/Registry.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

struct Reader {
    const char* what;
    const char* fileName;
    QByteArray content;
    std::function<void(const QString& folder, const QString& path)> read;
};

const Reader readers[] = {
    {"journal read whole", "Default.log", encodeRecord({QStringLiteral("A"), QStringLiteral("R"), 27000, 28000, 45000}),
     [](const QString&, const QString& path) {
         std::vector<JournalRecord> records;
         readRecords(path, records);
     }},
    {"journal loaded in slices", "Default.log",
     encodeRecord({QStringLiteral("A"), QStringLiteral("R"), 27000, 28000, 45000}),
     [](const QString&, const QString& path) {
         QByteArray bytes;
         readJournalBytes(path, bytes);
     }},
    {"settings store", "HKEY_LOCAL_MACHINE.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\"A\"=\"b\"\r\n",
     [](const QString& folder, const QString&) { FileRegistryBackend(folder).load(RegistryRoot::LocalMachine); }},
    {"name list", "MX", "Иван\r\n", [](const QString&, const QString& path) { readListFile(path); }},
    {"list lines", "DX", "Мария\r\n",
     [](const QString&, const QString& path) {
         QStringList lines;
         LoadFileLines(path, lines);
     }},
    {"help text", "Help.txt", "\xd1\xef\xf0\xe0\xe2\xea\xe0\r\n",
     [](const QString& folder, const QString& path) { readableHelpFile(path, folder + '/'); }},
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.what;
}

class SwappedNameTest : public ::testing::TestWithParam<Reader> {};

// Swaps `name` between the two entries as fast as it can: a hard link of one is renamed over the name.
void swapUntil(const std::atomic<bool>& stop, const QString& name, const QString& regular, const QString& fifo) {
    const QByteArray target = encoded(name);
    const QByteArray spare = encoded(name + QStringLiteral(".swap"));
    const QByteArray sources[] = {encoded(fifo), encoded(regular)};
    for (int n = 0; !stop.load(); ++n) {
        ::unlink(spare.constData());
        if (::link(sources[n % 2].constData(), spare.constData()) == 0)
            ::rename(spare.constData(), target.constData());
    }
}

TEST_P(SwappedNameTest, AReaderNeverWaitsForAFifoPutUnderTheName) {
    const Reader& reader = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QString::fromLatin1(reader.fileName));
    const QString regular = name + QStringLiteral(".regular");
    const QString fifo = name + QStringLiteral(".fifo");
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(reader.content) == reader.content.size());
    file.close();
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0666), 0);
    ASSERT_EQ(::link(encoded(regular).constData(), encoded(name).constData()), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A reader that hangs is ended by the alarm; a reader that never does finishes long before it.
        ::alarm(20);
        const auto end = std::chrono::steady_clock::now() + 2s;
        for (int n = 0; n < 4000 && std::chrono::steady_clock::now() < end; ++n) {
            try {
                reader.read(dir.path(), name);
            } catch (const std::exception&) {
                // A FIFO found under the name is refused with a message; that is what a reader should do.
            }
        }
        ::_exit(0);
    }
    std::atomic<bool> stop = false;
    std::thread swapper(swapUntil, std::cref(stop), name, regular, fifo);
    int status = 0;
    const pid_t waited = ::waitpid(child, &status, 0);
    stop = true;
    swapper.join();
    ASSERT_EQ(waited, child);
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the reader waited on the FIFO";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

INSTANTIATE_TEST_SUITE_P(Readers, SwappedNameTest, ::testing::ValuesIn(readers),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
} // namespace
