#include "platform/Registry.h"

#include "platform/Cp1251.h"
#include "platform/RegFile.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <map>
#include <random>
#include <variant>
#include <vector>

namespace {

// The store as bytes in memory: what a file would hold, and whether saving works.
class MemoryBackend : public RegistryBackend {
public:
    std::map<RegistryRoot, QByteArray> files;
    bool failSaves = false;
    int saves = 0;
    int loads = 0;

    std::optional<QByteArray> load(RegistryRoot root) override {
        ++loads;
        const auto found = files.find(root);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool save(RegistryRoot root, const QByteArray& content) override {
        if (failSaves)
            return false;
        ++saves;
        files[root] = content;
        return true;
    }
};

// Hand-written text in the source's UTF-8, stored as Windows-1251 with CR LF line ends.
QByteArray storeText(const char* text) {
    return cp1251::encode(QString::fromUtf8(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

enum class Kind { Bool, Integer, String, Date };

// A read result as text: "fail" for a failed read, strings in brackets so that an empty one shows.
QString readAs(Registry& registry, Kind kind, const QString& name) {
    switch (kind) {
    case Kind::Bool: {
        const auto v = registry.readBool(name);
        return v ? (*v ? "true" : "false") : "fail";
    }
    case Kind::Integer: {
        const auto v = registry.readInteger(name);
        return v ? QString::number(*v) : "fail";
    }
    case Kind::String: {
        const auto v = registry.readString(name);
        return v ? '[' + *v + ']' : "fail";
    }
    case Kind::Date: {
        const auto v = registry.readDate(name);
        return v ? QString::number(*v, 'g', 17) : "fail";
    }
    }
    return {};
}

const char* const plodvexKey = "\\Software\\Temarko\\Plodvex";

const char* const handWritten = R"(REGEDIT4

; written by hand
[HKEY_LOCAL_MACHINE\Software\Temarko\Plodvex]
"SaveLog"=dword:00000001
"Start"=dword:00000000
"Picky"=dword:00000002
"BebiNum"=dword:0000001a
"Negative"=dword:ffffffff
"Short"=dword:7
"DateFater"=hex:00,00,00,00,80,af,da,40
"Seven"=hex:00,00,00,00,80,af,da
"Nine"=hex:00,00,00,00,80,af,da,40,00
"Zero"=hex:00,00,00,00,00,00,00,00
"Typed"=hex(3):00,00,00,00,00,00,f0,3f
"Long"=hex:00,00,00,00,\
  80,af,da,40
"Alias"="Маша и \"Петя\" C:\\Temp\\"
"Plain"="C:\Temp"
"Expand"=hex(2):25,54,45,4d,50,25,5c,ef,00
"Multi"=hex(7):61,00,62,00,00
"DwordAsText"="1"
"Broken"=dword:zz
"TooLong"=dword:000000001
"Unclosed"="abc
"BadHex"=hex:00,0g,00,00,00,00,00,00
this line means nothing
"After"=dword:00000005
"CutShort"=hex(2):41,42,\
"AfterCut"=dword:00000009
"Dup"=dword:00000001
"Dup"=dword:00000002
"Имя"="Ева"
@="по умолчанию"
"Empty"=""

[HKEY_LOCAL_MACHINE\Software\Damaged
"Hidden"=dword:00000001

[HKEY_LOCAL_MACHINE\Software\Other]
"SaveLog"=dword:00000000

[HKEY_CURRENT_USER\Software\Foreign]
"Foreign"=dword:00000001
)";

struct ReadRow {
    const char* key;
    const char* name;
    Kind kind;
    const char* expected;
};

const ReadRow readRows[] = {
    {plodvexKey, "SaveLog", Kind::Bool, "true"},
    {plodvexKey, "Start", Kind::Bool, "false"},
    {plodvexKey, "Picky", Kind::Bool, "true"},
    {plodvexKey, "BebiNum", Kind::Integer, "26"},
    {plodvexKey, "Negative", Kind::Integer, "-1"},
    {plodvexKey, "Short", Kind::Integer, "7"},
    {plodvexKey, "TooLong", Kind::Integer, "fail"},
    {plodvexKey, "DateFater", Kind::Date, "27326"},
    {plodvexKey, "Seven", Kind::Date, "fail"},
    {plodvexKey, "Nine", Kind::Date, "fail"},
    {plodvexKey, "Zero", Kind::Date, "0"},
    {plodvexKey, "Typed", Kind::Date, "1"},
    {plodvexKey, "Long", Kind::Date, "27326"},
    {plodvexKey, "BadHex", Kind::Date, "fail"},
    {plodvexKey, "Missing", Kind::Bool, "fail"},
    {plodvexKey, "Missing", Kind::Integer, "fail"},
    {plodvexKey, "Missing", Kind::Date, "fail"},
    {plodvexKey, "Missing", Kind::String, "[]"},
    {plodvexKey, "Alias", Kind::String, "[Маша и \"Петя\" C:\\Temp\\]"},
    {plodvexKey, "Plain", Kind::String, "[C:\\Temp]"},
    {plodvexKey, "Expand", Kind::String, "[%TEMP%\\п]"},
    {plodvexKey, "Multi", Kind::String, "fail"},
    {plodvexKey, "DateFater", Kind::String, "fail"},
    {plodvexKey, "SaveLog", Kind::String, "fail"},
    {plodvexKey, "DwordAsText", Kind::Integer, "fail"},
    {plodvexKey, "DwordAsText", Kind::Bool, "fail"},
    {plodvexKey, "SaveLog", Kind::Date, "fail"},
    {plodvexKey, "DateFater", Kind::Integer, "fail"},
    {plodvexKey, "Broken", Kind::Integer, "fail"},
    {plodvexKey, "Unclosed", Kind::String, "[]"},
    {plodvexKey, "After", Kind::Integer, "5"},
    {plodvexKey, "CutShort", Kind::String, "[]"},
    {plodvexKey, "AfterCut", Kind::Integer, "9"},
    {plodvexKey, "Dup", Kind::Integer, "2"},
    {plodvexKey, "Имя", Kind::String, "[Ева]"},
    {plodvexKey, "иМЯ", Kind::String, "[Ева]"},
    {plodvexKey, "", Kind::String, "[по умолчанию]"},
    {plodvexKey, "Empty", Kind::String, "[]"},
    {plodvexKey, "Hidden", Kind::Bool, "fail"},
    {plodvexKey, "savelog", Kind::Bool, "true"},
    {"software\\TEMARKO\\plodvex", "BebiNum", Kind::Integer, "26"},
    {"\\Software\\Temarko\\Plodvex\\", "BebiNum", Kind::Integer, "26"},
    {"\\Software\\Other", "SaveLog", Kind::Bool, "false"},
    {"\\Software\\Missing", "SaveLog", Kind::Bool, "fail"},
    {"\\Software\\Missing", "Alias", Kind::String, "fail"},
    {"\\Software\\Foreign", "Foreign", Kind::Integer, "fail"},
};

void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.key << " / " << row.name;
}

class RegistryReadTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(RegistryReadTest, ReadsTheHandWrittenStore) {
    const ReadRow& row = GetParam();
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.openKey(QString::fromUtf8(row.key), false);
    EXPECT_EQ(readAs(registry, row.kind, QString::fromUtf8(row.name)).toStdString(), row.expected);
    EXPECT_EQ(backend.saves, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistryReadTest, ::testing::ValuesIn(readRows));

TEST(RegistryKeys, ExistenceFollowsSectionsAndTheirParents) {
    const std::vector<std::pair<const char*, bool>> rows = {
        {plodvexKey, true},
        {"\\Software", true},
        {"\\Software\\Temarko", true},
        {"\\SOFTWARE\\temarko", true},
        {"", true},
        {"\\", true},
        {"\\Software\\Temark", false},
        {"\\Software\\Temarko\\Plodvex\\Sub", false},
        {"\\Software\\Damaged", false},
        {"\\Software\\Foreign", false},
        {"\\\\Software", false},
        {"\\Software\\\\Temarko", false},
    };
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    for (const auto& [key, exists] : rows) {
        EXPECT_EQ(registry.keyExists(key), exists) << key;
        EXPECT_EQ(registry.openKey(key, false), exists) << key;
    }
    EXPECT_EQ(backend.saves, 0);
}

// Asking after other keys between two values of the open key reads the second as well as the first: the reader keeps
// every key it was asked for, and the open key's place in it must not move.
TEST(RegistryKeys, OtherKeysAskedForBetweenValuesLeaveTheOpenKeyAsItWas) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    const std::optional<qint32> first = registry.readInteger("BebiNum");
    ASSERT_TRUE(first.has_value());
    for (int n = 0; n < 300; ++n)
        EXPECT_FALSE(registry.keyExists(QStringLiteral("\\Software\\Other%1").arg(n)));
    EXPECT_EQ(registry.readInteger("BebiNum"), first);
}

TEST(RegistryKeys, RootsAreSeparateFiles) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    EXPECT_FALSE(registry.keyExists(plodvexKey));
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_TRUE(registry.keyExists(plodvexKey));
}

TEST(RegistryFiles, OnlyARegedit4FileIsRead) {
    struct Row {
        const char* what;
        QByteArray content;
        bool readable;
    };
    const QByteArray body = "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"BebiNum\"=dword:0000001a\r\n";
    const std::vector<Row> rows = {
        {"export", "REGEDIT4\r\n\r\n" + body, true},
        {"line feeds only", QByteArray("REGEDIT4\n\n" + body).replace("\r", ""), true},
        {"blank lines first", "\r\n\r\nREGEDIT4\r\n" + body, true},
        {"no header", body, false},
        {"version 5 header", "Windows Registry Editor Version 5.00\r\n\r\n" + body, true},
        {"version 3 header", "REGEDIT\r\n\r\n" + body, false},
        {"empty", "", false},
        {"binary", QByteArray("\x00\xff\xfe\x01[]\"=\\", 10) + body, false},
    };
    for (const Row& row : rows) {
        MemoryBackend backend;
        backend.files[RegistryRoot::LocalMachine] = row.content;
        Registry registry(backend);
        registry.setRoot(RegistryRoot::LocalMachine);
        EXPECT_EQ(registry.openKey(plodvexKey, false), row.readable) << row.what;
        EXPECT_EQ(registry.readInteger("BebiNum"), row.readable ? std::optional(26) : std::nullopt) << row.what;
    }
}

// A file cut anywhere never breaks reading, and every value whose lines came through whole reads as before.
TEST(RegistryFiles, ATruncatedFileKeepsTheCompleteValues) {
    struct Line {
        const char* text;
        const char* name;
        Kind kind;
        const char* expected;
    };
    const std::vector<Line> lines = {
        {"\"SaveLog\"=dword:00000001", "SaveLog", Kind::Bool, "true"},
        {"\"Alias\"=\"Маша \\\"и\\\" Петя\"", "Alias", Kind::String, "[Маша \"и\" Петя]"},
        {"\"DateFater\"=hex:00,00,00,00,80,af,da,40", "DateFater", Kind::Date, "27326"},
        {"\"DateX\"=hex:00,00,00,00,\\\n  80,af,da,40", "DateX", Kind::Date, "27326"},
        {"\"Top\"=dword:fffffffb", "Top", Kind::Integer, "-5"},
        {"\"Path\"=hex(2):25,54,45,4d,50,25,\\\n  5c,ef,00", "Path", Kind::String, "[%TEMP%\\п]"},
    };
    QByteArray content = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n";
    std::vector<qsizetype> ends;
    for (const Line& line : lines) {
        content += storeText(line.text) + "\r\n";
        ends.push_back(content.size());
    }
    for (qsizetype cut = 0; cut <= content.size(); ++cut) {
        MemoryBackend backend;
        backend.files[RegistryRoot::LocalMachine] = content.left(cut);
        Registry registry(backend);
        registry.setRoot(RegistryRoot::LocalMachine);
        registry.openKey(plodvexKey, false);
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString result = readAs(registry, lines[i].kind, lines[i].name);
            if (ends[i] <= cut) {
                EXPECT_EQ(result.toStdString(), lines[i].expected) << "cut at " << cut;
            } else if (lines[i].kind == Kind::Date) {
                // A cut binary is never taken for a date.
                EXPECT_TRUE(result == "fail" || result == lines[i].expected) << "cut at " << cut;
            }
        }
    }
}

TEST(RegistryFiles, CyrillicTextRoundTripsByteForByte) {
    const QByteArray file = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n"
                            "\"Alias\"=\"\xcc\xe0\xf8\xe0 \xe8 \xcf\xe5\xf2\xff \xa8\xb8\"\r\n\r\n";
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = file;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    const auto alias = registry.readString("Alias");
    ASSERT_TRUE(alias);
    EXPECT_EQ(*alias, QStringLiteral("Маша и Петя Ёё"));
    ASSERT_TRUE(registry.writeString("Alias", *alias));
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine], file);
}

struct WriteRow {
    const char* name;
    Kind kind;
    std::variant<bool, qint32, QString, DateValue> value;
    const char* expected;
};

TEST(RegistryWrites, EveryValueReadsBackAsWritten) {
    const std::vector<WriteRow> rows = {
        {"True", Kind::Bool, true, "true"},
        {"False", Kind::Bool, false, "false"},
        {"Zero", Kind::Integer, qint32(0), "0"},
        {"Min", Kind::Integer, qint32(INT_MIN), "-2147483648"},
        {"Max", Kind::Integer, qint32(INT_MAX), "2147483647"},
        {"Empty", Kind::String, QString(), "[]"},
        {"Quotes", Kind::String, QStringLiteral("\"Ева\" и C:\\"), "[\"Ева\" и C:\\]"},
        {"Lines", Kind::String, QStringLiteral("две\r\nстроки\n"), "[две\r\nстроки\n]"},
        {"Foreign", Kind::String, QStringLiteral("звезда ★"), "[звезда ?]"},
        {"Letter", Kind::String, QStringLiteral("Первая строка письма\r\nВторая строка письма\r\nТретья строка\r\n"),
         "[Первая строка письма\r\nВторая строка письма\r\nТретья строка\r\n]"},
        {"NoDate", Kind::Date, 0.0, "0"},
        {"Birth", Kind::Date, 27326.0, "27326"},
        {"WithTime", Kind::Date, -1.75, "-1.75"},
        {"Last", Kind::Date, 2958465.0, "2958465"},
        {"", Kind::String, QStringLiteral("default"), "[default]"},
    };
    MemoryBackend backend;
    {
        Registry registry(backend);
        registry.setRoot(RegistryRoot::CurrentUser);
        ASSERT_TRUE(registry.openKey("\\Software\\Проба", true));
        for (const WriteRow& row : rows) {
            bool written = false;
            switch (row.kind) {
            case Kind::Bool:
                written = registry.writeBool(row.name, std::get<bool>(row.value));
                break;
            case Kind::Integer:
                written = registry.writeInteger(row.name, std::get<qint32>(row.value));
                break;
            case Kind::String:
                written = registry.writeString(row.name, std::get<QString>(row.value));
                break;
            case Kind::Date:
                written = registry.writeDate(row.name, std::get<DateValue>(row.value));
                break;
            }
            EXPECT_TRUE(written) << row.name;
        }
    }
    // Read by a fresh object, so nothing can come from memory of the writes.
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    ASSERT_TRUE(registry.openKey("\\software\\ПРОБА", false));
    for (const WriteRow& row : rows)
        EXPECT_EQ(readAs(registry, row.kind, row.name).toStdString(), row.expected) << row.name;
    // Every line of the file fits 80 columns, long hex lists included.
    for (const QByteArray& line : backend.files[RegistryRoot::CurrentUser].split('\n'))
        EXPECT_LE(line.size(), 81) << line.toStdString();
}

TEST(RegistryWrites, AValueTakesTheTypeOfItsLastWrite) {
    MemoryBackend backend;
    Registry registry(backend);
    ASSERT_TRUE(registry.openKey("Key", true));
    ASSERT_TRUE(registry.writeInteger("Value", 5));
    ASSERT_TRUE(registry.writeString("VALUE", "5"));
    EXPECT_EQ(registry.readInteger("Value"), std::nullopt);
    EXPECT_EQ(registry.readString("value"), QStringLiteral("5"));
    ASSERT_TRUE(registry.writeDate("Value", 1.0));
    EXPECT_EQ(registry.readString("Value"), std::nullopt);
    EXPECT_EQ(registry.readDate("Value"), 1.0);
}

TEST(RegistryWrites, TheFileIsAPlainExport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileRegistryBackend backend(dir.filePath("Temarko"));
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(plodvexKey, true));
    ASSERT_TRUE(registry.writeBool("SaveLog", true));
    ASSERT_TRUE(registry.writeInteger("BebiNum", 26));
    ASSERT_TRUE(registry.writeInteger("Top", -5));
    ASSERT_TRUE(registry.writeString("Alias", QStringLiteral("Маша \"и\" C:\\Temp")));
    ASSERT_TRUE(registry.writeDate("DateFater", 27326.0));
    ASSERT_TRUE(registry.writeString("Note", QStringLiteral("да\r\nнет")));
    ASSERT_TRUE(registry.writeBool("savelog", false));
    registry.closeKey();

    QFile file(dir.filePath("Temarko/HKEY_LOCAL_MACHINE.reg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), QByteArray("REGEDIT4\r\n"
                                                       "\r\n"
                                                       "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n"
                                                       "\"SaveLog\"=dword:00000000\r\n"
                                                       "\"BebiNum\"=dword:0000001a\r\n"
                                                       "\"Top\"=dword:fffffffb\r\n"
                                                       "\"Alias\"=\"\xcc\xe0\xf8\xe0 \\\"\xe8\\\" C:\\\\Temp\"\r\n"
                                                       "\"DateFater\"=hex:00,00,00,00,80,af,da,40\r\n"
                                                       "\"Note\"=hex(1):e4,e0,0d,0a,ed,e5,f2,00\r\n"
                                                       "\r\n")
                                                .toStdString());
}

// Writing one value keeps everything else of the root, in its place; only what could not be understood
// (comments, damaged lines) is dropped when the file is written anew.
TEST(RegistryWrites, OtherKeysAndValuesOfTheRootStay) {
    const QByteArray before = storeText(R"(REGEDIT4

; a comment
[HKEY_CURRENT_USER\Software\Microsoft\Notepad]
"lfFaceName"="Lucida Console"
"iPointSize"=dword:00000064
garbage
"iWindowPosX"=dword:00000010

[HKEY_CURRENT_USER\Software\Microsoft\Internet Account Manager]
"Default Mail Account"="00000001"

[HKEY_LOCAL_MACHINE\Software\Stray]
"Kept"=hex(7):61,00,00
)");
    // The changed key is written clean; every other line stays as it was.
    const QByteArray after = storeText(R"(REGEDIT4

; a comment
[HKEY_CURRENT_USER\Software\Microsoft\Notepad]
"lfFaceName"="Lucida Console"
"iPointSize"=dword:00000078
"iWindowPosX"=dword:00000010

[HKEY_CURRENT_USER\Software\Microsoft\Internet Account Manager]
"Default Mail Account"="00000001"

[HKEY_LOCAL_MACHINE\Software\Stray]
"Kept"=hex(7):61,00,00
)");
    MemoryBackend backend;
    backend.files[RegistryRoot::CurrentUser] = before;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    ASSERT_TRUE(registry.openKey("software\\microsoft\\NOTEPAD", false));
    ASSERT_TRUE(registry.writeInteger("IPOINTSIZE", 120));
    EXPECT_EQ(backend.files[RegistryRoot::CurrentUser].toStdString(), after.toStdString());
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine], storeText(handWritten));
}

QByteArray inUtf16(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        bytes += littleEndian ? QByteArray{&low, 1} + high : QByteArray{&high, 1} + low;
    }
    return bytes;
}

// A big store made of another program's keys, as a pasted registry export gives it.
QByteArray bigStore(int keys) {
    QByteArray text = storeText(handWritten);
    for (int i = 0; i < keys; ++i)
        text += "[HKEY_LOCAL_MACHINE\\Software\\Other\\Key" + QByteArray::number(i) +
                "]\r\n\"Value\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n\r\n";
    return text;
}

// Each look-up once walked the whole file again: a start read the store 17 times over.
TEST(RegistryReads, OneObjectReadsTheStoreOnceAndEqualBytesAreParsedOnce) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = bigStore(3000);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.keyExists(plodvexKey));
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    for (const char* name : {"SaveLog", "Start", "BebiNum", "Negative", "Short"})
        EXPECT_TRUE(registry.readInteger(name).has_value()) << name;
    EXPECT_EQ(registry.readString("Missing"), QString());
    EXPECT_EQ(backend.loads, 1);
    const auto first = backend.reader(RegistryRoot::LocalMachine);
    EXPECT_EQ(backend.reader(RegistryRoot::LocalMachine), first);
    ASSERT_TRUE(registry.openKey("\\Software\\Other\\Key2999", false));
    EXPECT_EQ(registry.readInteger("value"), 2999);
}

// A start reads its few keys out of a big store without parsing the rest; what it reads must be what a parse of the
// whole text holds, for every key, in every shape of text the parse takes or skips, also when the text comes in
// pieces as a file does (a line, a mark or a UTF-16 unit cut between two pieces) and in parts read apart.
void expectReaderAgrees(const regfile::KeyReader& reader, const regfile::Document& parsed,
                        const QStringList& askedPaths) {
    for (const QString& path : askedPaths) {
        SCOPED_TRACE(path.toStdString());
        const regfile::Section* expected = parsed.find(path);
        const regfile::Section* read = reader.find(path);
        ASSERT_EQ(read != nullptr, expected != nullptr);
        EXPECT_EQ(reader.contains(path), parsed.contains(path));
        if (!expected)
            continue;
        EXPECT_EQ(read->path, expected->path);
        ASSERT_EQ(read->values.size(), expected->values.size());
        for (qsizetype i = 0; i < read->values.size(); ++i) {
            EXPECT_EQ(read->values[i].name, expected->values[i].name);
            EXPECT_EQ(read->values[i].type, expected->values[i].type);
            EXPECT_EQ(read->values[i].data, expected->values[i].data);
        }
    }
}

void expectReaderAgreesWithParse(const QByteArray& text, const QStringList& askedPaths) {
    struct Reading {
        qsizetype pieceSize;
        qint64 partSize;
    };
    const regfile::Document parsed = regfile::parse(text);
    // Each way of searching that a processor may offer.
    for (const auto search :
         {regfile::VectorSearch::Widest, regfile::VectorSearch::Avx2, regfile::VectorSearch::Bytes}) {
        SCOPED_TRACE(int(search));
        regfile::setVectorSearch(search);
        for (const Reading& reading :
             {Reading{0, 0}, Reading{2, 5}, Reading{3, 1000}, Reading{7, 40}, Reading{64, 11}}) {
            SCOPED_TRACE(reading.pieceSize);
            SCOPED_TRACE(reading.partSize);
            const regfile::KeyReader reader = reading.pieceSize == 0
                                                  ? regfile::KeyReader(text)
                                                  : regfile::KeyReader(text, reading.pieceSize, reading.partSize);
            EXPECT_EQ(reader.foreign(), regfile::isForeign(text));
            expectReaderAgrees(reader, parsed, askedPaths);
        }
    }
    regfile::setVectorSearch(regfile::VectorSearch::Widest);
}

TEST(RegistryReads, TheKeyReaderFindsWhatTheParseHas) {
    const QByteArray cp1251Text = storeText(R"(
  REGEDIT4
"Early"=dword:00000001
[HKEY_LOCAL_MACHINE\Software\A]
"x"=dword:00000001
; a comment [HKEY_LOCAL_MACHINE\Software\Hidden]
  	[HKEY_LOCAL_MACHINE\software\a\\]
"x"=dword:00000002
"y"=hex:01,02,\
  03,04
[-HKEY_LOCAL_MACHINE\Software\B]
"z"=dword:00000003
[HKEY_LOCAL_MACHINE\Software\\Bad]
"z"=dword:00000004
"text"="[HKEY_LOCAL_MACHINE\Software\C]"
[HKEY_LOCAL_MACHINE\Software\Ключ]
"имя"="Адам"
[HKEY_LOCAL_MACHINE\Software\КЛЮЧ\Ниже]
"cut"=hex:01,\
[HKEY_LOCAL_MACHINE\Software\D]
"d"=dword:00000005
[HKEY_LOCAL_MACHINE\Software\E]x
"e"=dword:00000006
[HKEY_LOCAL_MACHINE\Software\F])");
    const QStringList asked = {"HKEY_LOCAL_MACHINE\\Software\\A",
                               "HKEY_LOCAL_MACHINE\\SOFTWARE\\a",
                               "HKEY_LOCAL_MACHINE\\Software\\B",
                               "HKEY_LOCAL_MACHINE\\Software\\Bad",
                               "HKEY_LOCAL_MACHINE\\Software\\Hidden",
                               "HKEY_LOCAL_MACHINE\\Software\\C",
                               "HKEY_LOCAL_MACHINE\\Software\\ключ",
                               "HKEY_LOCAL_MACHINE\\Software\\Ключ\\ниже",
                               "HKEY_LOCAL_MACHINE\\Software\\D",
                               "HKEY_LOCAL_MACHINE\\Software\\E",
                               "HKEY_LOCAL_MACHINE\\Software\\F",
                               "HKEY_LOCAL_MACHINE\\Software",
                               "HKEY_LOCAL_MACHINE\\Soft",
                               "HKEY_LOCAL_MACHINE"};
    expectReaderAgreesWithParse(cp1251Text, asked);
    expectReaderAgreesWithParse(
        "\xEF\xBB\xBFREGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87]\r\n"
        "\"v\"=\"\xD0\xB5\"\r\n",
        asked);
    expectReaderAgreesWithParse("[HKEY_LOCAL_MACHINE\\Software\\A]\r\n\"x\"=dword:00000001\r\nREGEDIT4\r\n", asked);
    expectReaderAgreesWithParse("REGEDIT4", asked);
    // A byte order mark right after "[" is no part of the path once decoded.
    for (const bool littleEndian : {true, false})
        expectReaderAgreesWithParse(
            inUtf16(QStringLiteral("REGEDIT4\r\n[\uFEFFHKEY_LOCAL_MACHINE\\Software\\A]\r\n"
                                   "\"x\"=dword:00000001\r\n[\uFEFFHKEY_LOCAL_MACHINE\\Software\\D\\E]\r\n"),
                    littleEndian),
            asked);
}

const QList<QByteArray> storePieces = {"[HKEY_LOCAL_MACHINE\\K]",
                                       "[hkey_local_machine\\k\\Sub]",
                                       "[HKEY_LOCAL_MACHINE\\K\\\\]",
                                       "[HKEY_LOCAL_MACHINE\\\xca\xeb\xfe\xf7]",
                                       "[-HKEY_LOCAL_MACHINE\\K]",
                                       "[]",
                                       "[\\K]",
                                       " [HKEY_LOCAL_MACHINE\\L] ",
                                       "\"a\"=dword:00000001",
                                       "\"A\"=\"[x]\"",
                                       "@=hex:01,\\",
                                       "  02,03",
                                       "\"b\"=hex(2):41,00",
                                       "; comment",
                                       "",
                                       "\t\r",
                                       "\"bad\"=",
                                       "garbage [HKEY_LOCAL_MACHINE\\L]"};

// A random store of those pieces, its header line cut off now and then.
QByteArray randomStore(std::mt19937& random, int round) {
    QByteArray text = round % 7 == 0 ? "REGEDIT4" : "REGEDIT4\r\n";
    const int lines = int(random() % 24);
    for (int i = 0; i < lines; ++i)
        text += storePieces[qsizetype(random() % storePieces.size())] + (random() % 5 == 0 ? "\n" : "\r\n");
    return text;
}

TEST(RegistryReads, TheKeyReaderAgreesWithTheParseOnRandomStores) {
    const QStringList asked = {"HKEY_LOCAL_MACHINE\\K", "HKEY_LOCAL_MACHINE\\k\\sub",
                               "HKEY_LOCAL_MACHINE\\L", "HKEY_LOCAL_MACHINE\\\u043a\u043b\u044e\u0447",
                               "HKEY_LOCAL_MACHINE",    "HKEY_LOCAL"};
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        const QByteArray text = randomStore(random, round);
        SCOPED_TRACE(text.toStdString());
        expectReaderAgreesWithParse(text, asked);
        // The same lines as a Windows editor saves them in "Unicode", either byte order.
        const QString decoded = cp1251::decode(text.constData(), text.size());
        expectReaderAgreesWithParse(inUtf16(decoded, round % 2 == 0), asked);
    }
}

// The search for the key's header lines looks for a rare letter of the path at its place ("x" of "Plodvex") before it
// looks for the brackets. Text full of that letter, and near misses of the header with one character changed in every
// place, not at the start of a line or with another end, read as the parse reads them.
TEST(RegistryReads, TheKeyReaderAgreesWithTheParseOnNearMissesOfTheHeader) {
    const QByteArray path = "HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex";
    QByteArray text = "REGEDIT4\r\n" + QByteArray(300, 'x') + "\r\n";
    for (qsizetype i = 0; i < path.size(); ++i) {
        QByteArray miss = path;
        miss[i] = miss[i] == 'x' ? 'y' : 'x';
        text += "[" + miss + "]\r\n\"Miss\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n";
        text += "X[" + path + "]\r\n\"NotAtStart\"=dword:00000001\r\n" + QByteArray(int(i), 'X') + "\r\n";
    }
    text += "[" + path + "x]\r\n\"Longer\"=dword:00000001\r\n";
    text += "[" + path + "]x\r\n\"Trailing\"=dword:00000001\r\n";
    text += "\t [" + path.toUpper() + "]\r\n\"Upper\"=dword:00000002\r\n";
    text += "[" + path.toLower() + "\\Sub]\r\n\"Below\"=dword:00000003\r\n";
    text += "[" + path + "]\r\n\"Own\"=dword:00000004\r\n" + QByteArray(200, 'x');
    const QStringList asked = {QString::fromLatin1(path), QString::fromLatin1(path) + "\\Sub",
                               "HKEY_LOCAL_MACHINE\\Software\\Temarko", QString::fromLatin1(path).chopped(1)};
    expectReaderAgreesWithParse(text, asked);
    const regfile::KeyReader reader(text);
    ASSERT_NE(reader.find(asked[0]), nullptr);
    EXPECT_EQ(reader.find(asked[0])->values.size(), 2); // "Upper" and "Own"
}

// A store file's size is taken when it is opened and may be out of date when a key is read: the text ends where reading
// ends. A store smaller than the read buffer is read once, its header and keys together.
TEST(RegistryReads, AStoreReadsAsItIsWhenItsSizeChangedAfterTheOpen) {
    const QStringList asked = {"HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex",
                               "HKEY_LOCAL_MACHINE\\Software\\Other\\Key2999", "HKEY_LOCAL_MACHINE\\Software"};
    for (const QByteArray& content : {storeText(handWritten), bigStore(3000)}) {
        const regfile::Document parsed = regfile::parse(content);
        for (const qint64 size : {qint64(0), content.size() / 2, content.size(), content.size() * 2}) {
            SCOPED_TRACE(size);
            int reads = 0;
            const auto read = [&](qint64 offset, char* into, qsizetype count) -> qsizetype {
                ++reads;
                if (offset >= content.size())
                    return 0;
                const qsizetype got = qsizetype(std::min<qint64>(count, content.size() - offset));
                std::memcpy(into, content.constData() + offset, std::size_t(got));
                return got;
            };
            const regfile::KeyReader reader(read, size);
            reader.find(asked[0]);
            if (size == content.size() && size < regfile::KeyReader::defaultPieceSize) {
                EXPECT_EQ(reads, 1);
            }
            expectReaderAgrees(reader, parsed, asked);
        }
    }
}

// A big store is read in parts at once, on threads of their own. A section that runs over the edge of a part, and
// sections of one key in several parts, read as one pass over the whole text reads them.
TEST(RegistryReads, AStoreReadInPartsAtOnceReadsAsAWhole) {
    QString text = QStringLiteral("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n"
                                  "\"Same\"=dword:00000001\r\n\"First\"=\"один\"\r\n");
    const auto filler = [](int from, int count) {
        QString keys;
        for (int i = from; i < from + count; ++i)
            keys += QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Other\\Key%1]\r\n\"Value\"=dword:%2\r\n\r\n")
                        .arg(i)
                        .arg(i, 8, 16, QChar('0'));
        return keys;
    };
    text += filler(0, 10000);
    // About 1.3 MB of one section: it crosses at least one edge of the parts.
    text += QStringLiteral("[hkey_local_machine\\software\\temarko\\plodvex]\r\n");
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("\"N%1\"=dword:%2\r\n").arg(i).arg(i, 8, 16, QChar('0'));
    for (int round = 0; round < 3; ++round) {
        text += filler(10000 + round * 10000, 10000);
        text += QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Temarko\\Plodvex]\r\n\"Same\"=dword:0000000%1\r\n"
                               "\"N7\"=\"later %1\"\r\n\"Added%1\"=dword:00000000\r\n")
                    .arg(round + 2);
    }
    text += QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex\\Sub]\r\n");
    const QStringList asked = {"HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex",
                               "HKEY_LOCAL_MACHINE\\Software\\Temarko", "HKEY_LOCAL_MACHINE\\Software\\Other\\Key25000",
                               "HKEY_LOCAL_MACHINE\\Software\\Missing"};
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16);
        const QByteArray bytes = utf16 ? inUtf16(text, true) : cp1251::encode(text);
        ASSERT_GT(bytes.size(), 3 << 20); // three parts at least, each on a thread of its own
        const regfile::Document parsed = regfile::parse(bytes);
        const regfile::KeyReader reader(bytes, regfile::KeyReader::defaultPieceSize, 1 << 20);
        expectReaderAgrees(reader, parsed, asked);
        const regfile::Section* own = reader.find(asked[0]);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->values.size(), 40000 + 5);
        EXPECT_EQ(own->find("Same")->data, QByteArray("\x04\0\0\0", 4));
    }
}

// A store file is read through a buffer, never whole. The program's key read from the file is what a parse of the
// whole file gives, wherever the buffer's edge falls: in its header line, in a value line, in a header written as a
// value's text, with the key first or last or missing, with CR LF or LF, in Windows-1251 or UTF-16.
TEST(RegistryReads, AKeyCutByTheEdgeOfTheReadBufferReadsWhole) {
    const QString own = QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\n"
                                       "\"Alias\"=\"Адам\"\n\"BebiNum\"=dword:00000007\n\n");
    const QString decoy = QStringLiteral("\"Text\"=\"[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\"\n");
    const QString later = QStringLiteral("[hkey_local_machine\\software\\temarko\\plodvex]\n\"Top\"=dword:00000005\n");
    const QString other = QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Other]\n");
    const QString sub =
        QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex\\Sub]\n\"BebiNum\"=dword:00000009\n");
    struct Row {
        const char* what;
        bool first, last, present, lf, utf16;
    };
    const Row rows[] = {
        {"last, CR LF", false, true, true, false, false},     {"first, LF", true, false, true, true, false},
        {"both ends, CR LF", true, true, true, false, false}, {"missing", false, false, false, false, false},
        {"last, UTF-16", false, true, true, false, true},     {"first, UTF-16 LF", true, false, true, true, true}};
    const qsizetype edge = regfile::KeyReader::defaultPieceSize;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto lines = [&row](QString text) {
            return row.lf ? text : text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        };
        const QString blank = lines(QStringLiteral("\n"));
        const QString middle = lines(other + decoy + sub);
        // The buffer's edge falls where the pieces of the lines after the header line meet: the filler comment puts
        // the program's key from a hundred characters before it to a little after.
        for (qsizetype shift = -100; shift <= 10; ++shift) {
            SCOPED_TRACE(shift);
            const qsizetype ownAt = edge / (row.utf16 ? 2 : 1) + shift;
            const qsizetype pad = ownAt - blank.size() - 1 - blank.size() - (row.first ? 0 : middle.size());
            QString text = lines(QStringLiteral("REGEDIT4\n")) + blank + ';' + QString(pad, 'x') + blank;
            if (row.first && row.present)
                text += lines(own + decoy);
            if (!row.first)
                text += middle;
            else
                text += lines(other + decoy);
            if (row.last && row.present)
                text += lines(own + decoy + later);
            const QByteArray bytes = row.utf16 ? inUtf16(text, true) : cp1251::encode(text);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            FileRegistryBackend backend(dir.path());
            ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, bytes));
            const regfile::Document parsed = regfile::parse(bytes);
            const regfile::Section* expected = parsed.find("HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex");
            ASSERT_EQ(expected != nullptr, row.present);
            Registry registry(backend);
            registry.setRoot(RegistryRoot::LocalMachine);
            EXPECT_TRUE(registry.keyExists(plodvexKey));
            ASSERT_TRUE(registry.openKey(plodvexKey, false));
            EXPECT_EQ(registry.readString("Alias"), row.present ? QStringLiteral("Адам") : QString());
            EXPECT_EQ(registry.readInteger("BebiNum"), row.present ? std::optional(7) : std::nullopt);
            EXPECT_EQ(registry.readInteger("Top"), row.present && row.last ? std::optional(5) : std::nullopt);
            EXPECT_EQ(registry.readString("Text"),
                      row.present ? QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]") : QString());
            EXPECT_EQ(registry.readString("Pad"), QString());
        }
    }
}

// A save of many values is one replacement: until it is stored nothing of it is there, then all of it.
void expectSameDocument(const regfile::Document& actual, const regfile::Document& expected) {
    ASSERT_EQ(actual.sections.size(), expected.sections.size());
    for (qsizetype i = 0; i < actual.sections.size(); ++i) {
        const regfile::Section& a = actual.sections[i];
        const regfile::Section& e = expected.sections[i];
        EXPECT_EQ(a.path, e.path);
        ASSERT_EQ(a.values.size(), e.values.size()) << a.path.toStdString();
        for (qsizetype j = 0; j < a.values.size(); ++j) {
            EXPECT_EQ(a.values[j].name, e.values[j].name);
            EXPECT_EQ(a.values[j].type, e.values[j].type);
            EXPECT_EQ(a.values[j].data, e.values[j].data);
        }
    }
}

// A save edits only the sections it changes: the result reads as the whole store parsed and changed would.
TEST(RegistryWrites, AnEditOfSomeSectionsReadsAsTheWholeStoreChanged) {
    const QList<QStringList> pathSets = {{"HKEY_LOCAL_MACHINE\\K"},
                                         {"hkey_local_machine\\K\\SUB", "HKEY_LOCAL_MACHINE\\L"},
                                         {"HKEY_LOCAL_MACHINE\\\u043a\u043b\u044e\u0447"},
                                         {"HKEY_LOCAL_MACHINE\\New", "HKEY_LOCAL_MACHINE\\K"}};
    const auto edit = [](const QStringList& paths) {
        return [paths](regfile::Document& document) {
            for (const QString& path : paths) {
                regfile::Section& section = document.section(path);
                section.set({"a", regfile::RegDword, QByteArray("\x07\0\0\0", 4)});
                section.set({"Новое", regfile::RegSz, document.encode("значение") + '\0'});
            }
        };
    };
    std::mt19937 random(20261215);
    for (int round = 0; round < 400; ++round) {
        QByteArray text = randomStore(random, round);
        if (round % 5 == 1)
            text = "\xEF\xBB\xBF" + text;
        const QStringList& paths = pathSets[round % pathSets.size()];
        SCOPED_TRACE(text.toStdString());
        regfile::Document expected = regfile::parse(text);
        edit(paths)(expected);
        const QByteArray edited = regfile::editSections(text, paths, edit(paths));
        SCOPED_TRACE(edited.toStdString());
        expectSameDocument(regfile::parse(edited), expected);
        EXPECT_EQ(edited.startsWith("\xEF\xBB\xBF"), round % 5 == 1);
    }
}

// Lines the reader skips, outside the sections a save changes, stay as they were.
TEST(RegistryWrites, ASaveKeepsEveryByteOutsideTheKeyItChanges) {
    const QByteArray before = "REGEDIT4\r\n; a comment\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                              "\"Odd\"  =  dword:1\r\nnot a value\r\n\r\n";
    const QByteArray own = "[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"BebiNum\"=dword:00000001\r\n\r\n";
    const QByteArray after = "[HKEY_LOCAL_MACHINE\\Software\\Third]\n\"Cut\"=hex:01,\\\n";
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = before + own + after;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    ASSERT_TRUE(registry.writeInteger("BebiNum", 2));
    QByteArray changed = own;
    changed.replace("dword:00000001", "dword:00000002");
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine].toStdString(), (before + changed + after).toStdString());
    ASSERT_TRUE(registry.openKey("\\Software\\New", true));
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine].toStdString(),
              (before + changed + after + "[HKEY_LOCAL_MACHINE\\Software\\New]\r\n\r\n").toStdString());
}

TEST(RegistryWrites, GatheredWritesAreStoredInOneSave) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.gatherWrites();
    ASSERT_TRUE(registry.openKey("\\Software\\Temarko\\New", true));
    ASSERT_TRUE(registry.writeInteger("One", 1));
    ASSERT_TRUE(registry.writeString("Two", QStringLiteral("два")));
    ASSERT_TRUE(registry.writeDate("Three", 3.0));
    EXPECT_EQ(backend.saves, 0);
    // Meanwhile another program changes its own value; it stays.
    backend.files[RegistryRoot::LocalMachine].replace("\"Short\"=dword:7", "\"Short\"=dword:8");
    ASSERT_TRUE(registry.storeGathered());
    EXPECT_EQ(backend.saves, 1);
    Registry reader(backend);
    reader.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(reader.openKey("\\Software\\Temarko\\New", false));
    EXPECT_EQ(reader.readInteger("One"), 1);
    EXPECT_EQ(reader.readString("Two"), QStringLiteral("два"));
    EXPECT_EQ(reader.readDate("Three"), 3.0);
    ASSERT_TRUE(reader.openKey(plodvexKey, false));
    EXPECT_EQ(reader.readInteger("Short"), 8);

    backend.failSaves = true;
    registry.gatherWrites();
    ASSERT_TRUE(registry.openKey("\\Software\\Temarko\\New", true));
    ASSERT_TRUE(registry.writeInteger("One", 5));
    EXPECT_FALSE(registry.storeGathered());
}

// Windows editors save text with a UTF-8 mark; the store then reads as UTF-8 and keeps the mark and every key.
TEST(RegistryFiles, AUtf8MarkIsReadAndKept) {
    const QByteArray marked = "\xEF\xBB\xBF" + QString::fromUtf8(R"(REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Temarko\Plodvex]
"Alias"="Адам-Ева"
"BebiNum"=dword:00000003

[HKEY_LOCAL_MACHINE\Software\Другая программа]
"Имя"="значение"
)")
                                                   .replace("\n", "\r\n")
                                                   .toUtf8();
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = marked;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    EXPECT_EQ(registry.readString("Alias"), QStringLiteral("Адам-Ева"));
    EXPECT_EQ(registry.readInteger("BebiNum"), 3);
    ASSERT_TRUE(registry.writeString("Default", QStringLiteral("Журнал")));
    const QByteArray after = backend.files[RegistryRoot::LocalMachine];
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBFREGEDIT4\r\n")) << after.left(20).toHex().toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("\"Default\"=\"Журнал\"").toUtf8()));
    EXPECT_TRUE(after.contains(
        QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Другая программа]\r\n\"Имя\"=\"значение\"").toUtf8()));
    EXPECT_TRUE(after.contains(QStringLiteral("\"Alias\"=\"Адам-Ева\"").toUtf8()));
}

// Windows editors save "Unicode" text as UTF-16 with a mark, and the registry editor exports in that form with the
// later header. Such a store reads, and a save writes it back in its encoding, header and mark, every other byte
// as it was.
TEST(RegistryFiles, AUtf16StoreIsReadAndWrittenBackInItsEncoding) {
    const QString foreignKey = QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Другая программа\\Ключ]\r\n"
                                              "\"Имя\"=\"значение \\\"в кавычках\\\"\"\r\n"
                                              "\"Путь\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n"
                                              "\"Флаги\"=dword:0000002a\r\n\r\n");
    const QString ownKey = QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n"
                                          "\"Alias\"=\"Адам-Ева\"\r\n"
                                          "\"BebiNum\"=dword:00000003\r\n");
    const QString added = QStringLiteral("\"Default\"=\"Журнал\"\r\n");
    struct Row {
        const char* header;
        bool littleEndian;
    };
    for (const Row& row : {Row{"Windows Registry Editor Version 5.00", true}, Row{"REGEDIT4", true},
                           Row{"Windows Registry Editor Version 5.00", false}}) {
        SCOPED_TRACE(row.header);
        SCOPED_TRACE(row.littleEndian);
        const QString before = QString::fromLatin1(row.header) + "\r\n\r\n" + foreignKey + ownKey + "\r\n";
        const QString after = QString::fromLatin1(row.header) + "\r\n\r\n" + foreignKey + ownKey + added + "\r\n";
        MemoryBackend backend;
        backend.files[RegistryRoot::LocalMachine] = inUtf16(before, row.littleEndian);
        Registry registry(backend);
        registry.setRoot(RegistryRoot::LocalMachine);
        EXPECT_FALSE(registry.rootIsForeign());
        EXPECT_TRUE(registry.keyExists("\\Software\\Другая программа"));
        // An expandable string is UTF-16 in a version 5 export and 8-bit text in a REGEDIT4 one.
        ASSERT_TRUE(registry.openKey("\\Software\\Другая программа\\Ключ", false));
        EXPECT_EQ(registry.readString("Путь"), QString(row.header[0] == 'W' ? "%TEMP%" : "%"));
        EXPECT_EQ(registry.readString("Имя"), QStringLiteral("значение \"в кавычках\""));
        ASSERT_TRUE(registry.openKey(plodvexKey, false));
        EXPECT_EQ(registry.readString("Alias"), QStringLiteral("Адам-Ева"));
        EXPECT_EQ(registry.readInteger("BebiNum"), 3);
        ASSERT_TRUE(registry.writeString("Default", QStringLiteral("Журнал")));
        EXPECT_EQ(backend.files[RegistryRoot::LocalMachine].toHex(' ').toStdString(),
                  inUtf16(after, row.littleEndian).toHex(' ').toStdString());
        EXPECT_EQ(registry.readString("Default"), QStringLiteral("Журнал"));
    }
}

TEST(RegistryFiles, OnlyTextWhoseFirstLineIsNoHeaderIsForeign) {
    struct Row {
        const char* what;
        QByteArray content;
        bool foreign;
    };
    const std::vector<Row> rows = {
        {"empty", "", false},
        {"blank lines", "\r\n \t\r\n", false},
        {"an export with damaged lines", "REGEDIT4\r\n\x01\x02garbage\r\n[broken\r\n", false},
        {"the later header", "\r\nWindows Registry Editor Version 5.00\r\n", false},
        {"UTF-8 mark only", "\xEF\xBB\xBF", false},
        {"UTF-16 blank", inUtf16(QStringLiteral("\r\n"), true), false},
        {"UTF-16 export", inUtf16(QStringLiteral("REGEDIT4\r\n"), true), false},
        {"plain text", "Список покупок\r\nREGEDIT4\r\n", true},
        {"an older header", "REGEDIT\r\n", true},
        {"zeros", QByteArray(512, '\0'), true},
        {"UTF-16 without a mark", inUtf16(QStringLiteral("REGEDIT4\r\n"), true).sliced(2), true},
        {"UTF-16 text", inUtf16(QStringLiteral("Письмо\r\n"), false), true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(regfile::isForeign(row.content), row.foreign) << row.what;
        EXPECT_EQ(regfile::KeyReader(row.content).foreign(), row.foreign) << row.what;
    }
}

// A backend that cannot move foreign bytes away never writes over them.
TEST(RegistryWrites, ForeignBytesThatCannotBeMovedAreNeverWrittenOver) {
    const QByteArray foreign = "Заметки\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n";
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = foreign;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_TRUE(registry.rootIsForeign());
    EXPECT_FALSE(registry.keyExists(plodvexKey));
    EXPECT_FALSE(registry.openKey(plodvexKey, true));
    EXPECT_EQ(backend.saves, 0);
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine], foreign);
    const auto setAside = backend.setAsideForeign(RegistryRoot::LocalMachine);
    ASSERT_TRUE(setAside);
    EXPECT_EQ(setAside->file, "HKEY_LOCAL_MACHINE.reg");
    EXPECT_TRUE(setAside->keptAs.isEmpty());
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine], foreign);
}

TEST(RegistryWrites, OpeningWithCreateMakesTheKeyOnce) {
    MemoryBackend backend;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_FALSE(registry.openKey(plodvexKey, false));
    EXPECT_EQ(backend.saves, 0);
    ASSERT_TRUE(registry.openKey(plodvexKey, true));
    EXPECT_EQ(backend.saves, 1);
    EXPECT_TRUE(registry.keyExists("\\Software\\Temarko"));
    EXPECT_TRUE(registry.openKey("\\SOFTWARE\\TEMARKO\\PLODVEX", true));
    EXPECT_EQ(backend.saves, 1);
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine],
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\r\n");
}

TEST(RegistryFailures, NothingIsReadOrWrittenWithoutAnOpenKey) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    auto expectClosed = [&](const char* when) {
        EXPECT_EQ(registry.readBool("SaveLog"), std::nullopt) << when;
        EXPECT_EQ(registry.readInteger("BebiNum"), std::nullopt) << when;
        EXPECT_EQ(registry.readString("Alias"), std::nullopt) << when;
        EXPECT_EQ(registry.readDate("DateFater"), std::nullopt) << when;
        EXPECT_FALSE(registry.writeBool("SaveLog", true)) << when;
        EXPECT_FALSE(registry.writeInteger("BebiNum", 1)) << when;
        EXPECT_FALSE(registry.writeString("Alias", "x")) << when;
        EXPECT_FALSE(registry.writeDate("DateFater", 1.0)) << when;
    };
    expectClosed("never opened");
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    registry.closeKey();
    expectClosed("closed");
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    registry.setRoot(RegistryRoot::LocalMachine);
    expectClosed("root set again");
    ASSERT_TRUE(registry.openKey(plodvexKey, false));
    EXPECT_FALSE(registry.openKey("\\Software\\Missing", false));
    expectClosed("failed open");
    EXPECT_EQ(backend.saves, 0);
}

TEST(RegistryFailures, AWriteFailsWhenTheStoreCannotBeSaved) {
    MemoryBackend backend;
    backend.files[RegistryRoot::LocalMachine] = storeText(handWritten);
    backend.failSaves = true;
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_FALSE(registry.openKey("\\Software\\New", true));
    EXPECT_FALSE(registry.writeInteger("BebiNum", 1));
    ASSERT_TRUE(registry.openKey(plodvexKey, true));
    EXPECT_FALSE(registry.writeInteger("BebiNum", 1));
    EXPECT_EQ(registry.readInteger("BebiNum"), 26);
    EXPECT_EQ(backend.files[RegistryRoot::LocalMachine], storeText(handWritten));
}

TEST(RegistryFailures, NamesAndPathsAFileCannotCarryAreRefused) {
    MemoryBackend backend;
    Registry registry(backend);
    EXPECT_FALSE(registry.openKey("Software\\\\Empty part", true));
    EXPECT_FALSE(registry.openKey("Software\nTemarko", true));
    EXPECT_EQ(backend.saves, 0);
    ASSERT_TRUE(registry.openKey("Software", true));
    EXPECT_FALSE(registry.writeInteger("two\r\nlines", 1));
    EXPECT_EQ(backend.saves, 1);
}

class FileBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
};

TEST_F(FileBackendTest, SavesCreateTheFolderAndLeaveNoTemporaryFiles) {
    const QString folder = dir.filePath("a/b/Temarko");
    FileRegistryBackend backend(folder);
    EXPECT_EQ(backend.load(RegistryRoot::CurrentUser), std::nullopt);
    Registry registry(backend);
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        registry.setRoot(root);
        ASSERT_TRUE(registry.openKey(plodvexKey, true));
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(registry.writeInteger("BebiNum", i));
    }
    // Beside each store its lock file, which the saves of all processes take in turn.
    EXPECT_EQ(entries(folder), QStringList({"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock",
                                            "HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"}));
    EXPECT_EQ(registry.readInteger("BebiNum"), 4);
}

TEST_F(FileBackendTest, SaveReplacesTheWholeFile) {
    FileRegistryBackend backend(dir.path());
    const QByteArray longer(5000, 'x');
    const QByteArray shorter = "REGEDIT4\r\n\xff\x00\r\n";
    ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, longer));
    ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, shorter));
    EXPECT_EQ(backend.load(RegistryRoot::LocalMachine), shorter);
    EXPECT_EQ(backend.fileOf(RegistryRoot::LocalMachine), dir.filePath("HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(FileBackendTest, WritesFailWhenTheFolderCannotBeMade) {
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FileRegistryBackend backend(dir.filePath("blocker/Temarko"));
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_FALSE(registry.openKey(plodvexKey, true));
    EXPECT_FALSE(registry.writeBool("SaveLog", true));
    EXPECT_FALSE(registry.keyExists(plodvexKey));
    EXPECT_FALSE(backend.save(RegistryRoot::LocalMachine, "REGEDIT4\r\n"));
}

TEST_F(FileBackendTest, AFailedSaveLeavesNoTemporaryFile) {
    // A folder where the file should be: the new content cannot be renamed over it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("HKEY_CURRENT_USER.reg"));
    FileRegistryBackend backend(dir.path());
    EXPECT_FALSE(backend.save(RegistryRoot::CurrentUser, "REGEDIT4\r\n"));
    EXPECT_EQ(entries(dir.path()), QStringList({"HKEY_CURRENT_USER.reg"}));
    EXPECT_EQ(backend.load(RegistryRoot::CurrentUser), std::nullopt);
}

// A file that is no store is kept whole under a new name beside it, and the save writes a new store.
TEST_F(FileBackendTest, AFileThatIsNoStoreIsKeptBesideTheNewStore) {
    FileRegistryBackend backend(dir.path());
    const QString file = backend.fileOf(RegistryRoot::LocalMachine);
    const QString kept = file + ".unreadable-" + QDate::currentDate().toString(Qt::ISODate);
    const QByteArray contents[] = {"Список дел\r\n", inUtf16(QStringLiteral("Письмо\r\n"), true)};
    for (const QByteArray& content : contents) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        Registry registry(backend);
        registry.setRoot(RegistryRoot::LocalMachine);
        ASSERT_TRUE(registry.openKey(plodvexKey, true));
        ASSERT_TRUE(registry.writeInteger("BebiNum", 5));
        EXPECT_EQ(registry.readInteger("BebiNum"), 5);
        EXPECT_FALSE(regfile::isForeign(*backend.load(RegistryRoot::LocalMachine)));
    }
    EXPECT_EQ(entries(dir.path()), QStringList({"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock",
                                                QFileInfo(kept).fileName(), QFileInfo(kept).fileName() + "-2"}));
    QFile first(kept), second(kept + "-2");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), contents[0]);
    EXPECT_EQ(second.readAll(), contents[1]);
    // A store is never moved.
    EXPECT_EQ(backend.setAsideForeign(RegistryRoot::LocalMachine), std::nullopt);
    EXPECT_EQ(entries(dir.path()).size(), 4);
}

// The reader of a start is kept while the file stays the same; a file changed in place, even to the same size, or
// replaced is read anew.
TEST_F(FileBackendTest, AChangedStoreIsReadAnew) {
    FileRegistryBackend backend(dir.path());
    const QString file = backend.fileOf(RegistryRoot::LocalMachine);
    const auto storeWith = [](char digit) {
        return "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"BebiNum\"=dword:0000000" +
               QByteArray(1, digit) + "\r\n\r\n";
    };
    const auto bebiNum = [&backend] {
        Registry registry(backend);
        registry.setRoot(RegistryRoot::LocalMachine);
        return registry.openKey(plodvexKey, false) ? registry.readInteger("BebiNum") : std::nullopt;
    };
    for (char digit : {'1', '2', '3'}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadWrite)); // in place: the same file, the same size
        out.write(storeWith(digit));
        out.close();
        EXPECT_EQ(bebiNum(), digit - '0');
        EXPECT_EQ(bebiNum(), digit - '0');
    }
    ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, storeWith('4')));
    EXPECT_EQ(bebiNum(), 4);
}

TEST(FileBackendFolder, ComesFromTheEnvironment) {
    struct Row {
        const char* own;
        const char* config;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"/own/store", "/config", "/own/store"},
        {"", "/config", "/config/Temarko"},
        {nullptr, "/config", "/config/Temarko"},
        {nullptr, "", "/home/someone/.config/Temarko"},
        {nullptr, nullptr, "/home/someone/.config/Temarko"},
    };
    const char* names[] = {"PLODVEX_REGISTRY", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::optional<QByteArray>> saved;
    for (const char* name : names)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    auto set = [](const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    set("HOME", "/home/someone");
    for (const Row& row : rows) {
        set("PLODVEX_REGISTRY", row.own);
        set("XDG_CONFIG_HOME", row.config);
        EXPECT_EQ(FileRegistryBackend::defaultFolder().toStdString(), row.expected);
    }
    for (size_t i = 0; i < saved.size(); ++i)
        set(names[i], saved[i] ? saved[i]->constData() : nullptr);
}

} // namespace
