#include "platform/RegFile.h"

#include "platform/Cp1251.h"

#include <QSet>
#include <QtEndian>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace regfile {

namespace {

char16_t lowerAscii(char16_t c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView trimmed(QByteArrayView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 1 to maxDigits hex digits and nothing else.
std::optional<quint32> parseHexNumber(QByteArrayView text, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    quint32 number = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number * 16 + static_cast<quint32>(digit);
    }
    return number;
}

// `prefix` in small letters.
bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if ((text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] + ('a' - 'A')) : text[i]) != prefix[i])
            return false;
    return true;
}

// A quoted text starting at pos; \" and \\ are escapes, any other backslash stands for itself (hand-written
// paths). On success pos is past the closing quote. The text is a view into the line when it has no escapes, else into
// `unescaped`.
std::optional<QByteArrayView> parseQuoted(QByteArrayView line, qsizetype& pos, QByteArray& unescaped) {
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    ++pos;
    bool escapes = false;
    unescaped.clear();
    for (qsizetype run = pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c != '"' && c != '\\')
            continue;
        if (c == '"') {
            const QByteArrayView last = line.sliced(run, pos - run);
            ++pos;
            if (!escapes)
                return last;
            unescaped.append(last);
            return QByteArrayView(unescaped);
        }
        // A backslash before a quote or a backslash is left out; any other stays with the run.
        if (pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
            unescaped.append(line.sliced(run, pos - run));
            escapes = true;
            run = ++pos;
        }
    }
    return std::nullopt;
}

// "00,8a,ff" with blanks around items tolerated and one trailing comma allowed. A byte is always two digits,
// so a line cut inside its last byte is not taken for a shorter value.
std::optional<QByteArray> parseHexList(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size() / 3 + 1);
    for (qsizetype start = 0;;) {
        const qsizetype comma = text.indexOf(',', start);
        const bool last = comma < 0;
        const QByteArrayView item = trimmed(text.sliced(start, (last ? text.size() : comma) - start));
        if (item.isEmpty() && last)
            break;
        const auto byte = parseHexNumber(item, 2);
        if (!byte || item.size() != 2)
            return std::nullopt;
        out += static_cast<char>(*byte);
        if (last)
            break;
        start = comma + 1;
    }
    return out;
}

// A name the registry calls refuse (a line break or zero inside) could be read but never reached again.
bool reachableName(QByteArrayView name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// A key path whose parts are all named: an empty part (two backslashes in a row) reaches no key.
bool reachablePath(QByteArrayView path) {
    return reachableName(path) && !path.contains("\\\\");
}

// The lines of the text as views into it, without their LF.
QList<QByteArrayView> linesOf(QByteArrayView text) {
    QList<QByteArrayView> lines;
    lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            lines.append(text.sliced(start));
            return lines;
        }
        lines.append(text.sliced(start, end - start));
        start = end + 1;
    }
}

bool isValueLineStart(QByteArrayView line) {
    return line.isEmpty() || line[0] == '[' || line[0] == '"' || line[0] == '@';
}

// One value line, with the continuation lines of a long hex list; index is left on the last line used.
std::optional<Value> parseValue(const Document& document, const QList<QByteArrayView>& lines, qsizetype& index) {
    const QByteArrayView line = trimmed(lines[index]);
    Value value;
    qsizetype pos = 0;
    QByteArray unescaped;
    if (line.startsWith('@')) {
        pos = 1;
    } else {
        const auto name = parseQuoted(line, pos, unescaped);
        if (!name)
            return std::nullopt;
        if (!reachableName(*name))
            return std::nullopt;
        value.name = document.decode(*name);
    }
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    ++pos;
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    const QByteArrayView data = line.sliced(pos);

    if (data.startsWith('"')) {
        qsizetype textPos = 0;
        const auto text = parseQuoted(data, textPos, unescaped);
        if (!text || textPos != data.size())
            return std::nullopt;
        value.type = RegSz;
        value.data.reserve(text->size() + 1);
        value.data.append(*text);
        value.data += '\0';
        return value;
    }
    if (startsWithNoCase(data, "dword:")) {
        const auto number = parseHexNumber(trimmed(data.sliced(6)), 8);
        if (!number)
            return std::nullopt;
        value.type = RegDword;
        value.data = QByteArray(4, Qt::Uninitialized);
        qToLittleEndian(*number, value.data.data());
        return value;
    }
    if (!startsWithNoCase(data, "hex"))
        return std::nullopt;
    qsizetype colon = 3;
    value.type = RegBinary;
    if (data.size() > 3 && data[3] == '(') {
        const qsizetype close = data.indexOf(')', 4);
        if (close < 0)
            return std::nullopt;
        const auto type = parseHexNumber(data.sliced(4, close - 4), 8);
        if (!type)
            return std::nullopt;
        value.type = *type;
        colon = close + 1;
    }
    if (colon >= data.size() || data[colon] != ':')
        return std::nullopt;
    QByteArrayView list = data.sliced(colon + 1);
    QByteArray continued; // the lines of a continued list, when there are several
    while (list.endsWith('\\')) {
        if (continued.isEmpty())
            continued = list.toByteArray();
        continued.chop(1);
        // A continuation that runs into the next header or value, or off the end, means the value was cut.
        if (index + 1 >= lines.size())
            return std::nullopt;
        const QByteArrayView next = trimmed(lines[index + 1]);
        if (isValueLineStart(next))
            return std::nullopt;
        ++index;
        continued += next;
        list = continued;
    }
    const auto bytes = parseHexList(list);
    if (!bytes)
        return std::nullopt;
    value.data = *bytes;
    return value;
}

QByteArray escaped(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// REG_SZ data that the quoted form can carry: one terminating zero and no line breaks.
bool quotable(const QByteArray& data) {
    if (data.isEmpty() || data.back() != '\0')
        return false;
    for (qsizetype i = 0; i + 1 < data.size(); ++i)
        if (data[i] == '\0' || data[i] == '\r' || data[i] == '\n')
            return false;
    return true;
}

QByteArray hex2(quint32 byte) {
    return QByteArray::number(byte & 0xff, 16).rightJustified(2, '0');
}

// Lines of at most 80 characters, continued with a backslash and indented by two blanks, as regedit does.
void appendHexList(QByteArray& line, const QByteArray& data) {
    constexpr qsizetype width = 80;
    int itemsOnLine = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        QByteArray item = hex2(static_cast<unsigned char>(data[i]));
        if (i + 1 < data.size())
            item += ',';
        const qsizetype tail = line.lastIndexOf('\n') + 1;
        if (itemsOnLine > 0 && line.size() - tail + item.size() + 1 > width) {
            line += "\\\r\n  ";
            itemsOnLine = 0;
        }
        line += item;
        ++itemsOnLine;
    }
}

QByteArray formatValue(const Document& document, const Value& value) {
    QByteArray line = value.name.isEmpty() ? QByteArray("@") : '"' + escaped(document.encode(value.name)) + '"';
    line += '=';
    if (value.type == RegSz && quotable(value.data)) {
        line += '"' + escaped(value.data.chopped(1)) + '"';
    } else if (value.type == RegDword && value.data.size() == 4) {
        quint32 number = 0;
        for (int i = 3; i >= 0; --i)
            number = number << 8 | static_cast<unsigned char>(value.data[i]);
        line += "dword:" + QByteArray::number(number, 16).rightJustified(8, '0');
    } else {
        line += value.type == RegBinary ? QByteArray("hex:") : "hex(" + QByteArray::number(value.type, 16) + "):";
        appendHexList(line, value.data);
    }
    return line + "\r\n";
}

} // namespace

namespace {
// Key and value names are mostly ASCII, where folding is lowering the capitals; Qt's folding of any text costs a
// good part of a big store's parse.
QString folded(const QString& text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return text.toCaseFolded();
        *to++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
    }
    return out;
}
const QByteArray utf8Mark = "\xEF\xBB\xBF";
const QByteArray utf16LEMark = "\xFF\xFE";
const QByteArray utf16BEMark = "\xFE\xFF";
const QByteArray version4Header = "REGEDIT4";
const QByteArray version5Header = "Windows Registry Editor Version 5.00";

bool isUtf16(Encoding encoding) {
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}

// UTF-16 units in either byte order as UTF-8; an odd last byte, half a unit, is dropped.
QByteArray utf16AsUtf8(QByteArrayView raw, bool little) {
    const qsizetype units = raw.size() / 2;
    if (units == 0)
        return {};
    QString text(units, Qt::Uninitialized);
    if (little)
        qFromLittleEndian<char16_t>(raw.data(), units, text.data());
    else
        qFromBigEndian<char16_t>(raw.data(), units, text.data());
    return text.toUtf8();
}

// The text the reader works on: 8-bit text as the file has it after its mark, UTF-16 turned into UTF-8 (kept in
// `converted`; an odd last byte, half a character, is dropped).
QByteArrayView eightBitText(QByteArrayView content, Encoding& encoding, QByteArray& converted) {
    encoding = content.startsWith(utf8Mark)      ? Encoding::Utf8
               : content.startsWith(utf16LEMark) ? Encoding::Utf16LE
               : content.startsWith(utf16BEMark) ? Encoding::Utf16BE
                                                 : Encoding::Cp1251;
    if (encoding == Encoding::Cp1251)
        return content;
    if (encoding == Encoding::Utf8)
        return content.sliced(utf8Mark.size());
    converted = utf16AsUtf8(content.sliced(utf16LEMark.size()), encoding == Encoding::Utf16LE);
    return converted;
}

// UTF-8 text as UTF-16 with the mark.
QByteArray inUtf16(const QByteArray& eightBit, Encoding encoding) {
    const QString text = QString::fromUtf8(eightBit);
    QByteArray out = encoding == Encoding::Utf16LE ? utf16LEMark : utf16BEMark;
    const qsizetype from = out.size();
    out.resize(from + text.size() * 2);
    if (encoding == Encoding::Utf16LE)
        qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + from);
    else
        qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + from);
    return out;
}
} // namespace

namespace {
// Compared as folded() compares; names are mostly ASCII, where Qt's comparison of any text costs more than the walk.
bool sameName(const QString& a, const QString& b) {
    // Folding keeps the number of units (see folded()).
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return folded(a) == folded(b);
        if (x != y && lowerAscii(x) != lowerAscii(y))
            return false;
    }
    return true;
}
} // namespace

Value* Section::find(const QString& name) {
    if (index_.isEmpty()) {
        for (Value& value : values)
            if (sameName(value.name, name))
                return &value;
        return nullptr;
    }
    const auto at = index_.constFind(folded(name));
    return at == index_.cend() ? nullptr : &values[*at];
}

const Value* Section::find(const QString& name) const {
    return const_cast<Section*>(this)->find(name);
}

void Section::set(const Value& value) {
    const auto update = [&value](Value& existing) {
        existing.type = value.type;
        existing.data = value.data;
    };
    // Most keys hold a few values, where a walk costs less than a hash of their own.
    constexpr qsizetype indexedFrom = 32;
    if (index_.isEmpty()) {
        if (Value* existing = find(value.name))
            return update(*existing);
        values.append(value);
        if (values.size() == indexedFrom)
            for (qsizetype i = 0; i < values.size(); ++i)
                index_.insert(folded(values[i].name), i);
        return;
    }
    // The name is folded once, for the look-up and for the index.
    QString key = folded(value.name);
    const auto at = index_.constFind(key);
    if (at != index_.cend())
        return update(values[*at]);
    values.append(value);
    index_.insert(std::move(key), values.size() - 1);
}

Section* Document::find(const QString& path) {
    const auto at = index_.constFind(folded(path));
    return at == index_.cend() ? nullptr : &sections[*at];
}

const Section* Document::find(const QString& path) const {
    return const_cast<Document*>(this)->find(path);
}

Section& Document::section(const QString& path) {
    if (Section* existing = find(path))
        return *existing;
    index_.insert(folded(path), sections.size());
    sections.append(Section(path));
    return sections.back();
}

bool Document::contains(const QString& path) const {
    if (find(path))
        return true;
    const QString below = path + '\\';
    return std::any_of(sections.cbegin(), sections.cend(), [&below](const Section& section) {
        return section.path.startsWith(below, Qt::CaseInsensitive);
    });
}

QString Document::decode(QByteArrayView bytes) const {
    return encoding == Encoding::Cp1251 ? cp1251::decode(bytes.data(), bytes.size()) : QString::fromUtf8(bytes);
}

QByteArray Document::encode(const QString& text) const {
    return encoding == Encoding::Cp1251 ? cp1251::encode(text) : text.toUtf8();
}

namespace {

// The first line of the text that is not blank, which an export's header must be, and the text after it.
struct Header {
    enum class Kind { Blank, Version4, Version5, Foreign } kind = Kind::Blank;
    QByteArrayView after; // empty unless the line is a header
};

Header headerOf(QByteArrayView text) {
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = trimmed(text.sliced(start, end - start));
        if (!line.isEmpty()) {
            Header header;
            header.kind = line == version4Header   ? Header::Kind::Version4
                          : line == version5Header ? Header::Kind::Version5
                                                   : Header::Kind::Foreign;
            if (header.kind != Header::Kind::Foreign && end < text.size())
                header.after = text.sliced(end + 1);
            return header;
        }
        start = end + 1;
    }
    return {};
}

bool startsLine(QByteArrayView text, qsizetype bracket, qsizetype& begin) {
    begin = bracket;
    while (begin > 0 && isBlank(text[begin - 1]))
        --begin;
    return begin == 0 || text[begin - 1] == '\n';
}

// Calls visit(begin, bracket) with where each line that starts, past blanks, with "[" begins and where its bracket
// is, in order.
template <typename Visit> void forEachHeaderLine(QByteArrayView text, Visit visit) {
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype bracket = text.indexOf('[', pos);
        if (bracket < 0)
            return;
        qsizetype begin = 0;
        if (startsLine(text, bracket, begin))
            visit(begin, bracket);
        pos = bracket + 1;
    }
}

qsizetype lineEnd(QByteArrayView text, qsizetype from) {
    const qsizetype end = text.indexOf('\n', from);
    return end < 0 ? text.size() : end;
}

// The key path of a header line in the form "[path]", without trailing backslashes; nothing for a line of
// another form or a "[-path]", which removes a key when imported and names nothing to read.
std::optional<QByteArrayView> headerShape(QByteArrayView headerLine) {
    const QByteArrayView line = trimmed(headerLine);
    if (line.size() < 3 || !line.endsWith(']') || line[1] == '-')
        return std::nullopt;
    QByteArrayView bytes = line.sliced(1, line.size() - 2);
    while (bytes.endsWith('\\'))
        bytes.chop(1);
    if (bytes.isEmpty() || bytes.startsWith('\\'))
        return std::nullopt;
    return bytes;
}

// The value lines between two headers, added to the section; lines that cannot be understood are skipped.
void readValues(const Document& encoding, QByteArrayView text, Section& section) {
    const QList<QByteArrayView> lines = linesOf(text);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArrayView line = trimmed(lines[index]);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (const auto value = parseValue(encoding, lines, index))
            section.set(*value);
    }
}

// The byte path of a header names the path (Same) or one of its subkeys (Below).
enum class Match { None, Same, Below };

// Compared as the document's folding compares. Most headers differ from the path within their first bytes, which
// are ASCII in both; only a header that agrees up to a character outside ASCII is decoded.
Match matchHeader(const Document& encoding, QByteArrayView bytes, const QString& path) {
    // A character takes at least one byte in either encoding, and folding keeps the number of characters.
    if (bytes.size() < path.size())
        return Match::None;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t wanted = path[i].unicode();
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 || wanted >= 0x80) {
            const QString decoded = encoding.decode(bytes);
            if (folded(decoded) == folded(path))
                return Match::Same;
            return decoded.startsWith(path + '\\', Qt::CaseInsensitive) ? Match::Below : Match::None;
        }
        if (lowerAscii(c) != lowerAscii(wanted))
            return Match::None;
    }
    if (bytes.size() == path.size())
        return Match::Same;
    return bytes[path.size()] == '\\' ? Match::Below : Match::None;
}

} // namespace

Document parse(const QByteArray& content) {
    Document document;
    QByteArray converted;
    const Header header = headerOf(eightBitText(content, document.encoding, converted));
    document.version5 = header.kind == Header::Kind::Version5;
    const QByteArrayView text = header.after;
    Section* current = nullptr;
    qsizetype valuesFrom = 0;
    const auto endSection = [&](qsizetype at) {
        if (current)
            readValues(document, text.sliced(valuesFrom, at - valuesFrom), *current);
    };
    forEachHeaderLine(text, [&](qsizetype begin, qsizetype bracket) {
        endSection(begin);
        const qsizetype end = lineEnd(text, bracket);
        const auto bytes = headerShape(text.sliced(begin, end - begin));
        current = bytes && reachablePath(*bytes) ? &document.section(document.decode(*bytes)) : nullptr;
        valuesFrom = std::min(end + 1, text.size());
    });
    endSection(text.size());
    return document;
}

bool isForeign(QByteArrayView content) {
    Encoding encoding{};
    QByteArray converted;
    return headerOf(eightBitText(content, encoding, converted)).kind == Header::Kind::Foreign;
}

namespace {

// The units of a text as the reader scans it: bytes of an 8-bit text, or 16-bit units of a UTF-16 one. A line break,
// a blank and a bracket are one unit in every encoding, and so is every character of a Windows-1251 text.
struct EightBit {
    static constexpr int width = 1;
    static char16_t at(const char* units, qsizetype i) { return static_cast<unsigned char>(units[i]); }
    static qsizetype find(const char* units, qsizetype from, qsizetype to, char c) {
        if (from >= to)
            return -1;
        const void* hit = std::memchr(units + from, c, std::size_t(to - from));
        return hit ? static_cast<const char*>(hit) - units : -1;
    }
    static QByteArray eightBit(QByteArrayView raw) { return raw.toByteArray(); }
};

template <bool isLittle> struct SixteenBit {
    static constexpr bool little = isLittle;
    static constexpr int width = 2;
    static constexpr qsizetype low = isLittle ? 0 : 1; // the byte of a unit that an ASCII character fills
    static char16_t at(const char* units, qsizetype i) {
        return little ? qFromLittleEndian<char16_t>(units + 2 * i) : qFromBigEndian<char16_t>(units + 2 * i);
    }
    static qsizetype find(const char* units, qsizetype from, qsizetype to, char c) {
        for (qsizetype byte = 2 * from + low; byte < 2 * to;) {
            const void* hit = std::memchr(units + byte, c, std::size_t(2 * to - byte));
            if (!hit)
                return -1;
            const qsizetype at = static_cast<const char*>(hit) - units;
            if ((at - low) % 2 == 0 && units[at - low + (1 - low)] == 0)
                return (at - low) / 2;
            byte = at + 1;
        }
        return -1;
    }
    static QByteArray eightBit(QByteArrayView raw) { return utf16AsUtf8(raw, little); }
};

std::atomic<VectorSearch> vectorSearch = VectorSearch::Widest;

// In Windows-1251, where a byte is a character, a header line of a path of `length` characters or of a subkey of it
// has "]" or a backslash `length` + 1 bytes after its "[", and at `at` bytes after it the path's letter there in
// either case: no byte of the code page outside ASCII folds to an ASCII letter. The letter is one that is rare in
// registry text, so that most steps look at one block of the text instead of two (see anchorOf()).
struct Anchor {
    qsizetype at = 0; // 0: the path has no ASCII letter
    char letter = 0;  // in small letters
};

// The path's ASCII letter that registry text holds least often, by a ranking of letters in English text with those
// of "HKEY", "SOFTWARE" and "dword", which nearly every header or value line has, put last.
Anchor anchorOf(const QString& path) {
    static constexpr QByteArrayView rareFirst = "qzjxvbpgmuclnisrotadfhkwye";
    Anchor anchor;
    qsizetype best = rareFirst.size();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = lowerAscii(path[i].unicode());
        if (c < 'a' || c > 'z')
            continue;
        const qsizetype rank = rareFirst.indexOf(char(c));
        if (rank < best) {
            best = rank;
            anchor = {i + 1, char(c)};
        }
    }
    return anchor;
}

#if defined(__GNUC__) && defined(__x86_64__)
// A store of many keys has a header line every hundred bytes or so, and stopping at each costs more than reading the
// file: this looks at 64 bytes a step. The first "[" in [from, to) that can start a header of the path, which must
// have `length` + 1 bytes after it; -1 when there is none.
__attribute__((target("avx2"))) inline quint32 possibleHeaders(const char* units, qsizetype at, qsizetype length) {
    const __m256i open = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at));
    const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + length + 1));
    // "]" and a backslash are 0x5d and 0x5c: the only bytes that give 0x5d with the lowest bit set.
    const __m256i ends = _mm256_cmpeq_epi8(_mm256_or_si256(after, _mm256_set1_epi8(1)), _mm256_set1_epi8(']'));
    return quint32(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(open, _mm256_set1_epi8('[')), ends)));
}

// Bytes that may be the anchor's letter, in either case (0x20 is the bit between them).
__attribute__((target("avx2"))) inline __m256i anchorBytes(const char* units, qsizetype at, Anchor anchor) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + anchor.at));
    return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, _mm256_set1_epi8(0x20)), _mm256_set1_epi8(anchor.letter));
}

bool possibleHeaderAt(const char* units, qsizetype i, qsizetype length, Anchor anchor) {
    return units[i] == '[' && (units[i + length + 1] | 1) == ']' &&
           (anchor.at == 0 || (units[i + anchor.at] | 0x20) == anchor.letter);
}

__attribute__((target("avx2"))) qsizetype findPossibleHeaderAvx2(const char* units, qsizetype from, qsizetype to,
                                                                 qsizetype length, Anchor anchor) {
    qsizetype i = from;
    for (; i + 64 <= to; i += 64) {
        if (anchor.at) {
            const __m256i letters = _mm256_or_si256(anchorBytes(units, i, anchor), anchorBytes(units, i + 32, anchor));
            if (_mm256_testz_si256(letters, letters))
                continue;
        }
        const quint64 found = possibleHeaders(units, i, length) | quint64(possibleHeaders(units, i + 32, length)) << 32;
        if (found)
            return i + std::countr_zero(found);
    }
    for (; i < to; ++i)
        if (possibleHeaderAt(units, i, length, anchor))
            return i;
    return -1;
}

// The same, 64 bytes a vector.
__attribute__((target("avx512f,avx512bw"))) inline __mmask64 anchorBytes512(const char* units, qsizetype at,
                                                                            Anchor anchor) {
    const __m512i bytes = _mm512_loadu_si512(units + at + anchor.at);
    return _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes, _mm512_set1_epi8(0x20)), _mm512_set1_epi8(anchor.letter));
}

__attribute__((target("avx512f,avx512bw"))) inline __mmask64 possibleHeaders512(const char* units, qsizetype at,
                                                                                qsizetype length, __mmask64 among) {
    const __mmask64 open = _mm512_mask_cmpeq_epi8_mask(among, _mm512_loadu_si512(units + at), _mm512_set1_epi8('['));
    const __m512i after = _mm512_or_si512(_mm512_loadu_si512(units + at + length + 1), _mm512_set1_epi8(1));
    return _mm512_mask_cmpeq_epi8_mask(open, after, _mm512_set1_epi8(']'));
}

__attribute__((target("avx512f,avx512bw"))) qsizetype
findPossibleHeaderAvx512(const char* units, qsizetype from, qsizetype to, qsizetype length, Anchor anchor) {
    qsizetype i = from;
    for (; i + 128 <= to; i += 128) {
        __mmask64 first = ~__mmask64(0);
        __mmask64 second = ~__mmask64(0);
        if (anchor.at) {
            first = anchorBytes512(units, i, anchor);
            second = anchorBytes512(units, i + 64, anchor);
            if ((first | second) == 0)
                continue;
        }
        const quint64 found = possibleHeaders512(units, i, length, first);
        if (found)
            return i + std::countr_zero(found);
        const quint64 later = possibleHeaders512(units, i + 64, length, second);
        if (later)
            return i + 64 + std::countr_zero(later);
    }
    return findPossibleHeaderAvx2(units, i, to, length, anchor);
}

qsizetype findPossibleHeader(const char* units, qsizetype from, qsizetype to, qsizetype length, Anchor anchor) {
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return avx512 && vectorSearch == VectorSearch::Widest ? findPossibleHeaderAvx512(units, from, to, length, anchor)
                                                          : findPossibleHeaderAvx2(units, from, to, length, anchor);
}

// The same in UTF-16, where a unit is a character as folding sees it (it keeps the number of units), in the byte
// order of the text; in units. The units up to to + length + 1 must be there.
template <bool little>
__attribute__((target("avx2"))) inline quint32 possibleHeaders16(const char* units, qsizetype at, qsizetype length) {
    const auto lane = [](quint16 unit) { return short(little ? unit : quint16(unit << 8 | unit >> 8)); };
    const __m256i open = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + 2 * at));
    const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + 2 * (at + length + 1)));
    const __m256i ends =
        _mm256_cmpeq_epi16(_mm256_or_si256(after, _mm256_set1_epi16(lane(1))), _mm256_set1_epi16(lane(']')));
    // The decoding of a header drops a byte order mark right after its "[": such a header is one unit longer.
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + 2 * (at + 1)));
    const __m256i marked = _mm256_cmpeq_epi16(next, _mm256_set1_epi16(lane(0xfeff)));
    const __m256i both =
        _mm256_and_si256(_mm256_cmpeq_epi16(open, _mm256_set1_epi16(lane('['))), _mm256_or_si256(ends, marked));
    return quint32(_mm256_movemask_epi8(both)) & 0x55555555u; // one bit for each unit
}

template <bool little>
__attribute__((target("avx2"))) qsizetype findPossibleHeader16(const char* units, qsizetype from, qsizetype to,
                                                               qsizetype length) {
    qsizetype i = from;
    for (; i + 32 <= to; i += 32) {
        const quint64 found = possibleHeaders16<little>(units, i, length) |
                              quint64(possibleHeaders16<little>(units, i + 16, length)) << 32;
        if (found)
            return i + std::countr_zero(found) / 2;
    }
    for (; i < to; ++i)
        if (SixteenBit<little>::at(units, i) == '[' && ((SixteenBit<little>::at(units, i + length + 1) | 1) == ']' ||
                                                        SixteenBit<little>::at(units, i + 1) == 0xfeff))
            return i;
    return -1;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && vectorSearch != VectorSearch::Bytes;
}
#else
template <bool little>
[[maybe_unused]] qsizetype findPossibleHeader16(const char* units, qsizetype from, qsizetype to, qsizetype) {
    return SixteenBit<little>::find(units, from, to, '[');
}

[[maybe_unused]] qsizetype findPossibleHeader(const char* units, qsizetype from, qsizetype to, qsizetype, Anchor) {
    return EightBit::find(units, from, to, '[');
}

bool hasAvx2() {
    return false;
}
#endif

bool isBlankUnit(char16_t c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Calls `take(units, count)` with the text from `from` up to `to` (to its end when -1) in pieces of whole units,
// until it answers false or the text ends; an odd last byte of a UTF-16 text, half a unit, is left out.
// `reuse`, when it is of the buffer's size, is the buffer.
template <typename Units, typename Take>
void forEachPiece(const KeyReader::ReadAt& read, qint64 from, qint64 to, qsizetype pieceSize, Take take,
                  QByteArray* reuse = nullptr) {
    QByteArray own;
    if (!reuse || reuse->size() != pieceSize - pieceSize % Units::width) {
        own = QByteArray(pieceSize - pieceSize % Units::width, Qt::Uninitialized);
        reuse = &own;
    }
    QByteArray& buffer = *reuse;
    for (qint64 offset = from; to < 0 || offset < to;) {
        // The pieces after the first start at multiples of the buffer's size, so that each takes whole pages of the
        // file; the units stay whole, as `from` and the size are multiples of their width.
        const qsizetype whole = buffer.size() - (offset == from ? qsizetype(from % buffer.size()) : 0);
        const qsizetype wanted = to < 0 ? whole : qsizetype(std::min<qint64>(whole, to - offset));
        qsizetype filled = 0;
        while (filled < wanted) {
            const qsizetype got = read(offset + filled, buffer.data() + filled, wanted - filled);
            if (got <= 0)
                break;
            filled += got;
        }
        const qsizetype units = filled / Units::width;
        if (units > 0 && !take(buffer.constData(), units))
            return;
        if (filled < wanted)
            return;
        offset += filled;
    }
}

// The first line of the text that is not blank, as headerOf() finds it, read unit by unit: how far the blank lines
// before it go is not known in advance, and a header is short. `after` is where the next line starts, none when
// the line ends the text.
struct StreamedHeader {
    Header::Kind kind = Header::Kind::Blank;
    qint64 after = -1;
};

template <typename Units>
StreamedHeader readHeaderLine(const KeyReader::ReadAt& read, qint64 from, qsizetype pieceSize) {
    // The header line is short: a piece of the size the keys are read in would mostly be read for nothing.
    pieceSize = std::min<qsizetype>(pieceSize, 512);
    constexpr qsizetype longest = 36; // "Windows Registry Editor Version 5.00"
    StreamedHeader header;
    QByteArray word;             // the line from its first character that is not blank, up to its last one so far
    qsizetype pendingBlanks = 0; // blanks after `word`, kept only while they could still be inside a header
    QByteArray blanks;
    qint64 offset = from;
    bool decided = false;
    const auto endLine = [&] {
        header.kind = word == version4Header   ? Header::Kind::Version4
                      : word == version5Header ? Header::Kind::Version5
                                               : Header::Kind::Foreign;
        decided = true;
    };
    forEachPiece<Units>(read, from, -1, pieceSize, [&](const char* units, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = Units::at(units, i);
            if (c == '\n') {
                if (word.isEmpty()) {
                    blanks.clear();
                    pendingBlanks = 0;
                    continue;
                }
                endLine();
                if (header.kind != Header::Kind::Foreign)
                    header.after = offset + (i + 1) * Units::width;
                return false;
            }
            if (isBlankUnit(c)) {
                if (!word.isEmpty() && ++pendingBlanks <= longest)
                    blanks += char(c);
                continue;
            }
            if (c >= 0x80 || pendingBlanks > longest || word.size() + blanks.size() >= longest) {
                header.kind = Header::Kind::Foreign;
                decided = true;
                return false;
            }
            word += blanks;
            word += char(c);
            blanks.clear();
            pendingBlanks = 0;
        }
        offset += count * Units::width;
        return true;
    });
    if (!decided && !word.isEmpty())
        endLine();
    return header;
}

// One pass over the lines after the header for the sections of one path, as parse() would find them: a line that
// starts, past blanks, with "[" is a header line, and the value lines of a section run up to the next one.
template <typename Units> class KeyScan {
public:
    KeyScan(const Document& encoding, const QString& path, KeyReader::Key& key)
        : encoding_(encoding), path_(path), key_(key), anchor_(anchorOf(path)) {}

    bool take(const char* units, qsizetype count) {
        qsizetype pos = 0;
        bool startHere = lineStart_; // only blanks since the last line break, up to pos
        qsizetype sectionFrom = 0;
        if (collecting_) {
            const qsizetype end = Units::find(units, 0, count, '\n');
            headerLine_.append(units, (end < 0 ? count : end) * Units::width);
            if (end < 0) {
                if (!rejected(headerLine_.constData() + Units::width, headerLine_.size() / Units::width - 1))
                    return true;
                collecting_ = false;
                headerLine_.clear();
                pos = count;
                startHere = false;
            } else {
                collecting_ = false;
                header(headerLine_);
                headerLine_.clear();
                pos = sectionFrom = end + 1;
                startHere = true;
            }
        }
        // Outside a section of the path only the header lines that can name it matter; in UTF-8 a character of
        // the header can take several bytes.
        const bool filtered = (!std::is_same_v<Units, EightBit> || encoding_.encoding == Encoding::Cp1251) && hasAvx2();
        for (qsizetype searchFrom = pos;;) {
            qsizetype bracket = -1;
            const qsizetype last = count - path_.size() - 1;
            if (filtered && !inSection_ && searchFrom < last) {
                if constexpr (std::is_same_v<Units, EightBit>)
                    bracket = findPossibleHeader(units, searchFrom, last, path_.size(), anchor_);
                else
                    bracket = findPossibleHeader16<Units::little>(units, searchFrom, last, path_.size());
                if (bracket < 0)
                    bracket = Units::find(units, last, count, '[');
            } else {
                bracket = Units::find(units, searchFrom, count, '[');
            }
            if (bracket < 0)
                break;
            qsizetype begin = bracket;
            while (begin > pos && isBlankUnit(Units::at(units, begin - 1)))
                --begin;
            const bool atLineStart = begin > pos ? Units::at(units, begin - 1) == '\n' : startHere;
            pos = searchFrom = bracket + 1;
            startHere = false;
            if (!atLineStart)
                continue;
            if (inSection_) {
                // Blanks of the header line that came in the piece before make a blank line of the section, which
                // reads as nothing.
                section_.append(units + sectionFrom * Units::width, (begin - sectionFrom) * Units::width);
                endSection();
                if (stopAtSectionEnd_)
                    return false;
            }
            if (rejected(units + pos * Units::width, count - pos))
                continue;
            const qsizetype end = Units::find(units, bracket, count, '\n');
            if (end < 0) {
                collecting_ = true;
                headerLine_ = QByteArray(units + bracket * Units::width, (count - bracket) * Units::width);
                return true;
            }
            header(QByteArray(units + bracket * Units::width, (end - bracket) * Units::width));
            pos = searchFrom = sectionFrom = end + 1;
            startHere = true;
        }
        if (inSection_)
            section_.append(units + sectionFrom * Units::width, (count - sectionFrom) * Units::width);
        qsizetype begin = count;
        while (begin > pos && isBlankUnit(Units::at(units, begin - 1)))
            --begin;
        lineStart_ = begin > pos ? Units::at(units, begin - 1) == '\n' : startHere;
        return true;
    }

    void finish() {
        if (collecting_)
            header(headerLine_);
        endSection();
    }

    // A section or header line of the path runs on past the end of the part of the text given so far.
    bool open() const { return inSection_ || collecting_; }
    // From now on the scan ends with the section: what follows is another scan's.
    void stopAtSectionEnd() { stopAtSectionEnd_ = true; }

private:
    // A header line that cannot be the path or a subkey of it, told from its first units after "[" (`count` of
    // them, or more; the line may end among them). False when that needs the whole line.
    bool rejected(const char* units, qsizetype count) const {
        const qsizetype length = path_.size();
        if (count <= length)
            return false;
        // In Windows-1251 a byte is a character: the path or a subkey of it ends with "]" or a backslash.
        const char16_t after = Units::at(units, length);
        const bool ends = after == ']' || after == '\\';
        if (encoding_.encoding == Encoding::Cp1251 && !ends)
            return true;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t wanted = path_[i].unicode();
            const char16_t c = Units::at(units, i);
            if (c >= 0x80 || wanted >= 0x80)
                return false;
            if (lowerAscii(c) != lowerAscii(wanted))
                return true;
        }
        return !ends;
    }

    void header(const QByteArray& raw) {
        const QByteArray line = Units::eightBit(raw);
        const auto bytes = headerShape(line);
        if (!bytes)
            return;
        const Match matched = matchHeader(encoding_, *bytes, path_);
        if (matched == Match::None || !reachablePath(*bytes))
            return;
        if (matched == Match::Below) {
            key_.hasSubkeys = true;
            return;
        }
        if (!key_.section)
            key_.section.emplace(encoding_.decode(*bytes));
        inSection_ = true;
    }

    void endSection() {
        if (inSection_)
            readValues(encoding_, Units::eightBit(section_), *key_.section);
        inSection_ = false;
        section_.clear();
    }

    const Document& encoding_;
    const QString& path_;
    KeyReader::Key& key_;
    const Anchor anchor_;
    bool lineStart_ = true;
    bool collecting_ = false; // a header line runs on into the next piece
    QByteArray headerLine_;   // its units so far, from "["
    bool inSection_ = false;
    QByteArray section_; // the units of the section's value lines so far
    bool stopAtSectionEnd_ = false;
};

KeyReader::ReadAt readerOf(const QByteArray& content) {
    return [content](qint64 offset, char* into, qsizetype size) -> qsizetype {
        if (offset >= content.size())
            return 0;
        const qsizetype count = std::min<qint64>(size, content.size() - offset);
        std::memcpy(into, content.constData() + offset, std::size_t(count));
        return count;
    };
}

} // namespace

KeyReader::KeyReader(QByteArray content, qsizetype pieceSize, qint64 regionSize)
    : content_(std::move(content)), read_(readerOf(content_)), size_(content_.size()),
      pieceSize_(std::max<qsizetype>(pieceSize, 2)), regionSize_(regionSize) {
    readHeader();
}

KeyReader::KeyReader(ReadAt read, qint64 size, qsizetype pieceSize, qint64 regionSize)
    : read_(std::move(read)), size_(size), pieceSize_(std::max<qsizetype>(pieceSize, 2)), regionSize_(regionSize) {
    readHeader();
}

namespace {
// Reads through `read`, the text's first bytes from `start` in memory; past them the text ends when `whole`.
KeyReader::ReadAt startingWith(const KeyReader::ReadAt& read, const QByteArray& start, bool whole) {
    return [&read, &start, whole](qint64 offset, char* into, qsizetype size) -> qsizetype {
        if (offset >= start.size())
            return whole ? 0 : read(offset, into, size);
        const qsizetype count = std::min<qint64>(size, start.size() - offset);
        std::memcpy(into, start.constData() + offset, std::size_t(count));
        return count;
    };
}
} // namespace

void KeyReader::readHeader() {
    // The mark and the header line come from one read of the file's start, which is also the first piece of the first
    // key's scan. A text shorter than a piece is then read whole, and its end is known. An even size keeps the units of
    // a UTF-16 text whole in the pieces after it.
    // The mark takes up to three bytes.
    const qint64 head = std::max<qint64>(std::min<qint64>((size_ / 2 + 1) * 2, pieceSize_ - pieceSize_ % 2), 4);
    start_ = QByteArray(qsizetype(head), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < start_.size()) {
        const qsizetype got = read_(filled, start_.data() + filled, start_.size() - filled);
        if (got <= 0)
            break;
        filled += got;
        // A read that stops short at the size the text had when it was opened ends it, as a read of nothing would.
        if (filled < start_.size() && filled >= size_)
            break;
    }
    startIsWhole_ = filled < start_.size();
    start_.truncate(filled);
    const ReadAt readHead = startingWith(read_, start_, startIsWhole_);
    const QByteArrayView start(start_.constData(), std::min<qsizetype>(start_.size(), 3));
    Encoding& encoding = encoding_.encoding;
    encoding = start.startsWith(utf8Mark)      ? Encoding::Utf8
               : start.startsWith(utf16LEMark) ? Encoding::Utf16LE
               : start.startsWith(utf16BEMark) ? Encoding::Utf16BE
                                               : Encoding::Cp1251;
    const qint64 from = encoding == Encoding::Cp1251 ? 0 : encoding == Encoding::Utf8 ? utf8Mark.size() : 2;
    const StreamedHeader header =
        encoding == Encoding::Utf16LE   ? readHeaderLine<SixteenBit<true>>(readHead, from, pieceSize_)
        : encoding == Encoding::Utf16BE ? readHeaderLine<SixteenBit<false>>(readHead, from, pieceSize_)
                                        : readHeaderLine<EightBit>(readHead, from, pieceSize_);
    foreign_ = header.kind == Header::Kind::Foreign;
    encoding_.version5 = header.kind == Header::Kind::Version5;
    linesFrom_ = header.after;
}

void setVectorSearch(VectorSearch search) {
    vectorSearch = search;
}

QString KeyReader::decodeData(const Value& value) const {
    if (value.type == RegExpandSz && encoding_.version5) {
        const qsizetype units = value.data.size() / 2;
        QString text(units, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(value.data.constData(), units, text.data());
        const qsizetype end = text.indexOf(QChar(0));
        return end < 0 ? text : text.left(end);
    }
    const qsizetype end = value.data.indexOf('\0');
    return decode(end < 0 ? value.data : value.data.left(end));
}

const Section* KeyReader::find(const QString& path) const {
    const Key& found = key(path);
    return found.section ? &*found.section : nullptr;
}

bool KeyReader::contains(const QString& path) const {
    const Key& found = key(path);
    return found.section || found.hasSubkeys;
}

const KeyReader::Key& KeyReader::key(const QString& path) const {
    const QString name = folded(path);
    auto at = keys_.find(name);
    if (at == keys_.end())
        at = keys_.emplace(name, read(path)).first;
    return at->second;
}

namespace {
// Where the line after the first line break at or after `at` starts, looking no further than `limit`; -1 when there
// is none.
template <typename Units> qint64 nextLineStart(const KeyReader::ReadAt& read, qint64 at, qint64 limit) {
    qint64 found = -1;
    qint64 offset = at;
    forEachPiece<Units>(read, at, limit, 16 * 1024, [&](const char* units, qsizetype count) {
        const qsizetype end = Units::find(units, 0, count, '\n');
        if (end >= 0) {
            found = offset + (end + 1) * Units::width;
            return false;
        }
        offset += count * Units::width;
        return true;
    });
    return found;
}

// Merges what a later part of the text holds for the path into what the parts before it hold, as if one scan had
// read both: the section's values are set in the order the later part has them.
void addLater(KeyReader::Key& key, KeyReader::Key&& later) {
    key.hasSubkeys = key.hasSubkeys || later.hasSubkeys;
    if (!later.section)
        return;
    if (!key.section) {
        key.section = std::move(later.section);
        return;
    }
    for (const Value& value : later.section->values)
        key.section->set(value);
}

// A big text is read in up to four parts at once, each from the start of a line: one processor cannot copy a file
// out of the system's cache as fast as several can. A scan goes past the end of its part only to finish a section of
// the path; the next part's scan starts outside any section and ends that section at its first header line.
template <typename Units>
void scanFor(const KeyReader::ReadAt& read, qint64 from, qint64 size, qsizetype pieceSize, qint64 regionSize,
             const Document& encoding, const QString& path, KeyReader::Key& key, QByteArray& held, bool heldWhole) {
    constexpr qint64 mostParts = 4;
    constexpr qint64 threadedFrom = 1 << 20; // smaller parts are read one after another
    constexpr qint64 lineSearch = 1 << 20;
    std::vector<qint64> starts = {from};
    if (size > from && regionSize > 0) {
        const qint64 parts = std::clamp<qint64>((size - from) / regionSize, 1, mostParts);
        const qint64 length = (size - from) / parts / Units::width * Units::width;
        for (qint64 part = 1; part < parts; ++part) {
            // A line break far from where a part would start leaves the part to the one before.
            const qint64 at = nextLineStart<Units>(read, from + part * length, from + part * length + lineSearch);
            if (at > starts.back() && at < size)
                starts.push_back(at);
        }
    }
    // The text's first bytes held in memory (all of it when `heldWhole`) are scanned where they are, as one piece; a
    // scan of one part then reads the rest into their buffer, which nothing else reads from any more.
    const auto eachPiece = [&](qint64 start, qint64 end, const auto& take) {
        if (!held.isNull() && start < held.size()) {
            const qint64 stop = end < 0 ? held.size() : std::min<qint64>(end, held.size());
            if (stop - start >= Units::width && !take(held.constData() + start, qsizetype(stop - start) / Units::width))
                return;
            if (heldWhole || (end >= 0 && end <= held.size()))
                return;
            start = held.size();
        }
        forEachPiece<Units>(read, start, end, pieceSize, take, starts.size() == 1 ? &held : nullptr);
    };
    std::vector<KeyReader::Key> found(starts.size());
    const auto scanPart = [&](std::size_t part) {
        KeyScan<Units> scan(encoding, path, found[part]);
        const auto take = [&scan](const char* units, qsizetype count) { return scan.take(units, count); };
        const bool last = part + 1 == starts.size();
        eachPiece(starts[part], last ? -1 : starts[part + 1], take);
        if (!last && scan.open()) {
            scan.stopAtSectionEnd();
            eachPiece(starts[part + 1], -1, take);
        }
        scan.finish();
    };
    std::vector<std::thread> threads;
    std::size_t inline_ = 1;
    if (starts.size() > 1 && starts[1] - starts[0] >= threadedFrom) {
        try {
            for (std::size_t part = 1; part < starts.size(); ++part, ++inline_)
                threads.emplace_back(scanPart, part);
        } catch (const std::system_error&) {
            // No more threads: the parts left are read here.
        }
    }
    scanPart(0);
    for (std::size_t part = inline_; part < starts.size(); ++part)
        scanPart(part);
    for (std::thread& thread : threads)
        thread.join();
    for (KeyReader::Key& part : found)
        addLater(key, std::move(part));
}
} // namespace

KeyReader::Key KeyReader::read(const QString& path) const {
    Key key;
    // Only the first scan takes its first piece from the read of the header: the reader keeps no bytes of the text.
    QByteArray start = std::exchange(start_, QByteArray());
    const bool whole = std::exchange(startIsWhole_, false);
    if (linesFrom_ < 0)
        return key;
    const ReadAt reading = startingWith(read_, start, whole);
    QByteArray& held = start;
    switch (encoding_.encoding) {
    case Encoding::Utf16LE:
        scanFor<SixteenBit<true>>(reading, linesFrom_, size_, pieceSize_, regionSize_, encoding_, path, key, held,
                                  whole);
        break;
    case Encoding::Utf16BE:
        scanFor<SixteenBit<false>>(reading, linesFrom_, size_, pieceSize_, regionSize_, encoding_, path, key, held,
                                   whole);
        break;
    default:
        scanFor<EightBit>(reading, linesFrom_, size_, pieceSize_, regionSize_, encoding_, path, key, held, whole);
    }
    return key;
}

namespace {
void appendSection(QByteArray& out, const Document& document, const Section& section) {
    out += '[' + document.encode(section.path) + "]\r\n";
    for (const Value& value : section.values)
        out += formatValue(document, value);
    out += "\r\n";
}

QByteArray inFileEncoding(const QByteArray& eightBit, Encoding encoding) {
    if (isUtf16(encoding))
        return inUtf16(eightBit, encoding);
    return encoding == Encoding::Utf8 ? utf8Mark + eightBit : eightBit;
}
} // namespace

QByteArray format(const Document& document) {
    QByteArray out = (document.version5 ? version5Header : version4Header) + "\r\n\r\n";
    for (const Section& section : document.sections)
        appendSection(out, document, section);
    return inFileEncoding(out, document.encoding);
}

QByteArray editSections(const QByteArray& content, const QStringList& paths,
                        const std::function<void(Document&)>& edit) {
    Document document;
    QByteArray converted;
    const QByteArrayView text = eightBitText(content, document.encoding, converted);
    const Header header = headerOf(text);
    if (header.kind != Header::Kind::Version4 && header.kind != Header::Kind::Version5) {
        edit(document);
        return format(document);
    }
    document.version5 = header.kind == Header::Kind::Version5;
    const QByteArrayView lines = header.after;
    const qsizetype linesFrom = lines.data() ? lines.data() - text.data() : text.size();

    // Where each section of the paths is in `lines`, from its header line to the next header line, and the
    // folded path it belongs to.
    struct Place {
        qsizetype begin = 0;
        qsizetype end = 0;
        QString key;
    };
    QList<Place> places;
    qsizetype valuesFrom = 0;
    Section* current = nullptr;
    const auto endSection = [&](qsizetype at) {
        if (current) {
            readValues(document, lines.sliced(valuesFrom, at - valuesFrom), *current);
            places.back().end = at;
        }
        current = nullptr;
    };
    // In Windows-1251 a byte is a character: a header of a path ends with "]" or a backslash after it.
    const auto mayMatch = [&](qsizetype bracket) {
        if (document.encoding != Encoding::Cp1251)
            return true;
        return std::any_of(paths.cbegin(), paths.cend(), [&](const QString& path) {
            const qsizetype after = bracket + 1 + path.size();
            return after < lines.size() && (lines[after] == ']' || lines[after] == '\\');
        });
    };
    forEachHeaderLine(lines, [&](qsizetype begin, qsizetype bracket) {
        endSection(begin);
        if (!mayMatch(bracket))
            return;
        const qsizetype end = lineEnd(lines, bracket);
        const auto bytes = headerShape(lines.sliced(begin, end - begin));
        if (!bytes || !reachablePath(*bytes))
            return;
        for (const QString& path : paths) {
            if (matchHeader(document, *bytes, path) != Match::Same)
                continue;
            current = &document.section(document.decode(*bytes));
            places.append({begin, 0, folded(current->path)});
            valuesFrom = std::min(end + 1, lines.size());
            return;
        }
    });
    endSection(lines.size());

    const qsizetype known = document.sections.size();
    edit(document);
    QSet<QString> written;
    QByteArray out;
    out.reserve(text.size() + 4096);
    out += text.first(linesFrom);
    qsizetype copied = 0;
    for (const Place& place : places) {
        out += lines.sliced(copied, place.begin - copied);
        copied = place.end;
        const Section* section = document.find(place.key);
        if (section && !written.contains(place.key)) {
            written.insert(place.key);
            appendSection(out, document, *section);
        }
    }
    out += lines.sliced(copied);
    for (qsizetype i = known; i < document.sections.size(); ++i) {
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += "\r\n";
        appendSection(out, document, document.sections[i]);
    }
    return inFileEncoding(out, document.encoding);
}

} // namespace regfile
