#include "output/CtrlToRTF.h"

#include "journal/JournalFile.h"
#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#if defined(__x86_64__)
#include <tmmintrin.h>
#endif
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

struct ExportText {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

namespace {
// The buffers of finished documents, kept for the next ones: a buffer taken anew from the system costs a page fault
// for every 4 KiB of it, which for a journal of ten thousand rows is more than writing both files. At most the two
// of one export are kept.
class SpareBuffers {
public:
    static QByteArray take(qsizetype size) {
        {
            const std::lock_guard lock(mutex());
            if (!spares().empty()) {
                QByteArray bytes = std::move(spares().back());
                spares().pop_back();
                return bytes;
            }
        }
        return QByteArray(size, Qt::Uninitialized);
    }
    static void give(QByteArray bytes, qsizetype size) {
        if (bytes.size() != size)
            return;
        const std::lock_guard lock(mutex());
        if (spares().size() < 2)
            spares().push_back(std::move(bytes));
    }

private:
    static std::mutex& mutex() {
        static std::mutex guard;
        return guard;
    }
    static std::vector<QByteArray>& spares() {
        static std::vector<QByteArray> kept;
        return kept;
    }
};

// The document as it is made, in a buffer of fixed size that goes to `sink` whenever it is full: a journal of any
// size costs the same memory, and the bytes reach the file while the next rows are formatted. Rows are written
// through a raw pointer into room reserved once per row: a journal of ten thousand rows is hundreds of thousands of
// short pieces, and a checked append for each would cost many times the writing of the file.
class DocumentBuffer {
public:
    // Takes the bytes in order; false when they could not be written.
    using Sink = std::function<bool(const char* data, qsizetype size)>;
    // Written in pieces this large, a document costs the system much less per byte than in pieces of 64 KiB.
    static constexpr qsizetype Capacity = 2 * 1024 * 1024;

    explicit DocumentBuffer(Sink sink) : sink_(std::move(sink)), bytes_(SpareBuffers::take(Capacity)) {}
    ~DocumentBuffer() { SpareBuffers::give(std::move(bytes_), Capacity); }
    DocumentBuffer(const DocumentBuffer&) = delete;
    DocumentBuffer& operator=(const DocumentBuffer&) = delete;

    // Room for at least `count` more bytes; `commit` then takes the end of what was written there.
    char* reserve(qsizetype count) {
        if (size_ + count > bytes_.size()) {
            flush();
            if (count > bytes_.size())
                bytes_.resize(count);
        }
        return bytes_.data() + size_;
    }
    void commit(const char* end) { size_ = end - bytes_.constData(); }

    DocumentBuffer& append(std::string_view ascii) {
        char* out = reserve(static_cast<qsizetype>(ascii.size()));
        std::memcpy(out, ascii.data(), ascii.size());
        commit(out + ascii.size());
        return *this;
    }
    // Hands over what is held. False once the sink has failed; what comes after a failure is dropped.
    bool flush() {
        if (ok_ && size_ > 0)
            ok_ = sink_(bytes_.constData(), size_);
        size_ = 0;
        return ok_;
    }

private:
    Sink sink_;
    QByteArray bytes_;
    qsizetype size_ = 0;
    bool ok_ = true;
};

template <size_t N> char* put(char* out, const char (&ascii)[N]) {
    std::memcpy(out, ascii, N - 1);
    return out + N - 1;
}

// A line break inside a text (an alias from the command line or a foreign journal) is a line break in the cell;
// CR LF counts once. Readers drop a raw one.
bool secondHalfOfCrLf(char byte, char previous) {
    return byte == '\n' && previous == '\r';
}

// The bytes that would end a tag, start an entity or close an attribute value, and line breaks.
constexpr qsizetype WidestHtmlEscape = 6;
struct HtmlEscape {
    char* operator()(char* out, char byte, char previous) const {
        switch (byte) {
        case '\r':
            return put(out, "<br>");
        case '\n':
            return secondHalfOfCrLf(byte, previous) ? out : put(out, "<br>");
        case '&':
            return put(out, "&amp;");
        case '<':
            return put(out, "&lt;");
        case '>':
            return put(out, "&gt;");
        case '"':
            return put(out, "&quot;");
        default:
            *out = byte;
            return out + 1;
        }
    }
} constexpr htmlEscaped;

// Braces open and close groups and a backslash starts a control word; a line break is the control word \line.
constexpr qsizetype WidestRtfEscape = 6;
struct RtfEscape {
    static constexpr std::string_view specials = "{}\\\r\n";
    char* operator()(char* out, char byte, char previous) const {
        if (byte == '\r' || byte == '\n')
            return secondHalfOfCrLf(byte, previous) ? out : put(out, "\\line ");
        if (specials.find(byte) != std::string_view::npos)
            *out++ = '\\';
        *out = byte;
        return out + 1;
    }
} constexpr rtfEscaped;

struct NoEscape {
    char* operator()(char* out, char byte, char) const {
        *out = byte;
        return out + 1;
    }
} constexpr unescaped;

// The Windows-1251 bytes of `text`, each through `escape`.
template <typename Escape> char* putText(char* out, const QString& text, Escape escape) {
    const QChar* end = text.constData() + text.size();
    char previous = 0;
    for (const QChar* c = text.constData(); c != end; ++c) {
        const char byte = cp1251::encodeChar(*c);
        out = escape(out, byte, previous);
        previous = byte;
    }
    return out;
}

// Cells are a few bytes each: two copies of a fixed size that overlap in the middle cost far less than a call.
Q_ALWAYS_INLINE char* putShort(char* out, std::string_view bytes) {
    const char* from = bytes.data();
    const size_t size = bytes.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (size_t i = 0; i < size; ++i)
            out[i] = from[i];
    } else {
        std::memcpy(out, from, size);
    }
    return out + size;
}

// Cell bytes, already Windows-1251; `escape` is left out when the table holds nothing to escape.
template <typename Escape> Q_ALWAYS_INLINE char* putBytes(char* out, std::string_view bytes, const Escape* escape) {
    if (!escape)
        return putShort(out, bytes);
    char previous = 0;
    for (const char byte : bytes) {
        out = (*escape)(out, byte, previous);
        previous = byte;
    }
    return out;
}

// What bytes hold that either format escapes.
struct Specials {
    bool html = false;
    bool rtf = false;
};

// The plain way, for the last bytes and for processors without SSSE3.
Specials specialsInBytes(const char* data, size_t size) {
    std::uint8_t html = 0;
    std::uint8_t rtf = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        const auto lineBreak = static_cast<std::uint8_t>((c == '\r') | (c == '\n'));
        html |= static_cast<std::uint8_t>(lineBreak | (c == '&') | (c == '<') | (c == '>') | (c == '"'));
        rtf |= static_cast<std::uint8_t>(lineBreak | (c == '{') | (c == '}') | (c == '\\'));
    }
    return {html != 0, rtf != 0};
}

#if defined(__x86_64__)
// Every special byte is told by its two halves: the high half picks one bit of a group (0x0_, 0x2_, 0x3_, 0x5_,
// 0x7_), the low half says in which groups it is special, so that a byte is special where both agree. Two table
// look-ups for sixteen bytes, in place of nine comparisons.
namespace nibbles {
constexpr char Controls = 1, Quotes = 2, Angles = 4, Backslash = 8, Braces = 16;
constexpr char HtmlGroups = Controls | Quotes | Angles;
constexpr char RtfGroups = Controls | Backslash | Braces;
} // namespace nibbles

// The groups in which each of sixteen bytes is special, added to `found`.
__attribute__((target("ssse3"))) inline __m128i withSpecialsOf(__m128i found, const char* at) {
    using namespace nibbles;
    // Low halves: 0x0A and 0x0D; '"' 0x22 and '&' 0x26; '<' 0x3C and '>' 0x3E; '\\' 0x5C; '{' 0x7B and '}' 0x7D.
    const __m128i byLow = _mm_setr_epi8(0, 0, Quotes, 0, 0, 0, Quotes, 0, 0, 0, Controls, Braces, Angles | Backslash,
                                        Controls | Braces, Angles, 0);
    const __m128i byHigh = _mm_setr_epi8(Controls, 0, Quotes, Angles, 0, Backslash, 0, Braces, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i lowHalf = _mm_set1_epi8(0x0F);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i low = _mm_shuffle_epi8(byLow, _mm_and_si128(block, lowHalf));
    const __m128i high = _mm_shuffle_epi8(byHigh, _mm_and_si128(_mm_srli_epi16(block, 4), lowHalf));
    return _mm_or_si128(found, _mm_and_si128(low, high));
}

inline bool inGroups(__m128i found, char groups) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(found, _mm_set1_epi8(groups)), _mm_setzero_si128())) !=
           0xFFFF;
}

// At least sixteen bytes.
__attribute__((target("ssse3"))) Specials specialsInSsse3(const char* data, size_t size) {
    __m128i found = _mm_setzero_si128();
    // Sixteen bytes at a time; the last sixteen may overlap the ones before.
    for (size_t at = 0; at + 16 <= size; at += 16)
        found = withSpecialsOf(found, data + at);
    if (size % 16 != 0)
        found = withSpecialsOf(found, data + size - 16);
    return {inGroups(found, nibbles::HtmlGroups), inGroups(found, nibbles::RtfGroups)};
}
#endif

// Whether bytes hold anything either format escapes. Most journals hold none, and their cells are then copied
// whole.
Specials specialsIn(std::string_view bytes) {
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3 && bytes.size() >= 16)
        return specialsInSsse3(bytes.data(), bytes.size());
#endif
    return specialsInBytes(bytes.data(), bytes.size());
}

// Whether a row's cells need escaping: asked once of a table that holds its rows, once a block of a row source and
// then, where the block holds anything to escape, row by row.
class EscapeChoice {
public:
    explicit EscapeChoice(const ExportTable& table)
        : table_(table), whole_(table.holdsRows() ? specialsIn(table.allCells()) : Specials()) {}
    // `row` the row read from the table last.
    Specials forRow(const ExportTable::Row& row) {
        if (table_.holdsRows())
            return whole_;
        if (table_.blockFirstRow() != block_) {
            block_ = table_.blockFirstRow();
            const Specials inBlock = specialsIn(table_.blockCells());
            blockPlain_ = !inBlock.html && !inBlock.rtf;
        }
        return blockPlain_ ? Specials() : specialsIn(row.allBytes());
    }
    static const HtmlEscape* html(Specials specials) { return specials.html ? &htmlEscaped : nullptr; }
    static const RtfEscape* rtf(Specials specials) { return specials.rtf ? &rtfEscaped : nullptr; }

private:
    const ExportTable& table_;
    Specials whole_;
    int block_ = -1;
    bool blockPlain_ = false;
};

// Rows between two reports to a progress: a few milliseconds of writing.
constexpr int ProgressRows = 4096;

void reportRows(const WorkProgress& progress, int row, int rows) {
    if (progress && row % ProgressRows == 0 && !progress(row, rows))
        throw WorkCancelled();
}

// A text that needs no room of its own reckoning.
template <typename Escape>
void appendText(DocumentBuffer& buffer, const QString& text, qsizetype widest, Escape escape) {
    buffer.commit(putText(buffer.reserve(text.size() * widest), text, escape));
}

void appendHtmlEscaped(DocumentBuffer& out, const QString& text) {
    appendText(out, text, WidestHtmlEscape, htmlEscaped);
}

void appendRtfEscaped(DocumentBuffer& out, const QString& text) {
    appendText(out, text, WidestRtfEscape, rtfEscaped);
}

// Bytes a row takes at most: `fixed` for the markup of each cell, `widest` for each byte of text.
qsizetype rowBound(const ExportTable& table, const ExportTable::Row& row, qsizetype fixed, qsizetype widest) {
    return (static_cast<qsizetype>(table.columns.size()) + 1) * fixed + static_cast<qsizetype>(row.bytes()) * widest;
}

constexpr std::string_view LineEnd = "\r\n";

using TitlePieces = std::array<QString, 6>;

// The fixed words go out as they are; the program's name, the date and the time are texts like any other.
template <typename Escape> void appendTitleLine(DocumentBuffer& out, const TitlePieces& pieces, Escape appendEscaped) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0)
            appendText(out, pieces[i], 1, unescaped);
        else
            appendEscaped(out, pieces[i]);
    }
}

// A first guess of a document's size held in memory, from the journal's rows.
qsizetype expectedSize(const ExportTable& table) {
    return 4096 + static_cast<qsizetype>(table.rowCount()) * 192;
}

// A document takes the place of the old file whole, so a failed export leaves the old one as it was. The old
// content goes on a worker thread: freeing a large file can cost more than writing the new one. No sync: these are
// copies made anew at each export.
class DocumentFile {
public:
    explicit DocumentFile(const QString& fileName, OldContentBatch* oldContents = nullptr)
        : replacement_(fileName, systemFileSteps(), FileReplacement::Durability::Disposable) {
        replacement_.freeOldContentLater(oldContents);
    }
    bool open() { return replacement_.open(); }
    DocumentBuffer::Sink sink() {
        return [this](const char* data, qsizetype size) { return replacement_.write(data, size); };
    }
    bool commit() { return replacement_.commit(); }
    QString errorString() const { return replacement_.errorString(); }

private:
    FileReplacement replacement_;
};

void appendHtmlCells(DocumentBuffer& out, const ExportTable& table, bool centerCaptions) {
    for (const ExportColumn& column : table.columns) {
        out.append(centerCaptions ? "<td><b><center>" : "<td><b>");
        appendHtmlEscaped(out, column.caption);
        out.append(centerCaptions ? "</center></b></td>" : "</b></td>").append(LineEnd);
    }
    out.append("</tr>").append(LineEnd);
}

void appendHtmlRow(DocumentBuffer& buffer, const ExportTable& table, const ExportTable::Row& row,
                   const HtmlEscape* escape) {
    const int cells = static_cast<int>(table.columns.size());
    char* out = buffer.reserve(rowBound(table, row, 16, WidestHtmlEscape));
    out = put(out, "<tr>\r\n<td>");
    out = putBytes(out, row.cell(0), escape);
    out = put(out, "</td>\r\n");
    for (int cell = 1; cell < cells; ++cell) {
        const std::string_view text = row.cell(cell);
        if (text.empty()) {
            out = put(out, "<td>-</td>");
        } else {
            out = put(out, "<td>");
            out = putBytes(out, text, escape);
            out = put(out, "</td>");
        }
    }
    buffer.commit(put(out, "</tr>"));
}

// The font table names the font of the whole text: with none, readers pick a wide sans font of their own and the
// dates wrap in their cells.
const char* const RtfHeader[] = {
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deftab720\\deflang1049",
    "{\\fonttbl",
    "{\\f0\\froman\\fcharset204 Times New Roman;}",
    "}",
    "{\\colortbl",
    "\\red0\\green0\\blue0;",
    "}",
    "\\viewkind4\\uc1\\qc\\f0\\fs20",
};

const char* const RtfRowDefinition[] = {
    "\\par\\par",
    "\\trowd",
    "\\trgaph108",
    "\\trleft90",
    "\\trqc\\trbrdrt\\brdrs\\brdrw10 ",
    "\\trbrdrl\\brdrs\\brdrw10 ",
    "\\trbrdrb\\brdrs\\brdrw10 ",
    "\\trbrdrr\\brdrs\\brdrw10 ",
    "\\clbrdrt\\brdrw15\\brdrs  ",
    "\\clbrdrl\\brdrw15\\brdrs ",
    "\\clbrdrb\\brdrw15\\brdrs ",
    "\\clbrdrr\\brdrw15\\brdrs ",
};

// The longest row caption (the running number) in characters, and at least one.
int widestRowCaption(const ExportTable& table) {
    if (const std::optional<size_t> known = table.widestFirstCell())
        return static_cast<int>(std::clamp<size_t>(*known, 1, 100));
    qsizetype widest = 1;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.cellCount(row) > 0)
            widest = std::max<qsizetype>(widest, static_cast<qsizetype>(table.row(row).cell(0).size()));
    return static_cast<int>(std::min<qsizetype>(widest, 100));
}

void appendRtfCellBoundaries(DocumentBuffer& out, const ExportTable& table, double logicalDpi) {
    const int count = static_cast<int>(table.columns.size());
    const qint64 firstAtLeast = rtfFirstCellBoundaryAtLeast(widestRowCaption(table));
    for (int column = 0; column < count; ++column) {
        qint64 position = rtfCellBoundary(column, table.columns[0].width, logicalDpi);
        if (column == 0)
            position = std::max(position, firstAtLeast);
        const QByteArray boundary = QByteArray::number(position);
        out.append("\\cellx").append(std::string_view(boundary.constData(), static_cast<size_t>(boundary.size())));
        out.append(LineEnd);
        out.append(column + 1 < count ? "\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs"
                                        "\\clbrdrr\\brdrw15\\brdrs "
                                      : "\\pard\\intbl\\nowidctlpar");
        out.append(LineEnd);
    }
}

void appendRtfCell(DocumentBuffer& out, const QString& text) {
    appendRtfEscaped(out, text);
    out.append("\\cell ").append(LineEnd);
}

void appendRtfRow(DocumentBuffer& buffer, const ExportTable& table, const ExportTable::Row& row,
                  const RtfEscape* escape) {
    const int cells = static_cast<int>(table.columns.size());
    char* out = buffer.reserve(rowBound(table, row, 16, WidestRtfEscape));
    out = put(out, "\\intbl ");
    out = putBytes(out, row.cell(0), escape);
    out = put(out, "\\cell \r\n");
    for (int cell = 1; cell < cells; ++cell) {
        out = putBytes(out, row.cell(cell), escape);
        out = put(out, "\\cell \r\n");
    }
    buffer.commit(put(out, "\\row\r\n"));
}

[[noreturn]] void failShortRow(int row) {
    throw JournalError(ExportText::tr("В строке %1 таблицы журнала меньше ячеек, чем столбцов.").arg(row + 1));
}

void appendRtfHead(DocumentBuffer& out, const ExportTable& View, const TitlePieces& title, double logicalDpi) {
    for (const char* line : RtfHeader)
        out.append(line).append(LineEnd);
    appendTitleLine(out, title, appendRtfEscaped);
    out.append(".").append(LineEnd);
    for (const char* line : RtfRowDefinition)
        out.append(line).append(LineEnd);
    if (!View.columns.empty())
        appendRtfCellBoundaries(out, View, logicalDpi);
    for (const ExportColumn& column : View.columns)
        appendRtfCell(out, column.caption);
    out.append("\\row").append(LineEnd);
}

void appendRtfTail(DocumentBuffer& out) {
    out.append("\\pard\\nowidctlpar\\par}").append(LineEnd);
}

void appendHtmlHead(DocumentBuffer& out, const ExportTable& View, bool centerCaptions, const TitlePieces& title) {
    out.append("<html>\r\n<head>\r\n<title>");
    appendTitleLine(out, title, appendHtmlEscaped);
    out.append(".</title>\r\n"
               "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
               "<meta http-equiv=\"Content-Language\" content=\"ru\">\r\n"
               "<META content=\"MSHTML 6.00.2900.3059\" name=GENERATOR>\r\n"
               "</head>\r\n"
               "<table border=\"1\" bordercolor=\"#000000\">\r\n"
               "<tr>\r\n");
    appendHtmlCells(out, View, centerCaptions);
}

void appendHtmlTail(DocumentBuffer& out) {
    out.append("</table>\r\n</html>\r\n");
}

// Each row of the table, made once, goes to `write` with what its cells need escaped; a row with fewer cells than
// columns goes to `shortRow`, which ends the pass by throwing.
template <typename WriteRow, typename ShortRow>
void passRows(const ExportTable& View, const WorkProgress& progress, WriteRow write, ShortRow shortRow) {
    EscapeChoice escape(View);
    const int rows = View.rowCount();
    const int columns = static_cast<int>(View.columns.size());
    for (int row = 0; row < rows; ++row) {
        reportRows(progress, row, rows);
        const ExportTable::Row cells = View.row(row);
        if (cells.cellCount() < columns)
            shortRow(row);
        write(cells, escape.forRow(cells));
    }
}

// The page as it is written: a page that cannot be made or written is given up without a word, as the page is a
// by-product left for the user.
class HtmlPage {
public:
    explicit HtmlPage(OldContentBatch* oldContents = nullptr) : oldContents_(oldContents) {}
    bool open(const QString& fileName) {
        if (fileName.isEmpty())
            return false;
        file_.emplace(fileName, oldContents_);
        // The folder is made when the page cannot be made without it, not looked for at every export.
        if (!file_->open()) {
            if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
                return false;
            file_.emplace(fileName, oldContents_);
            if (!file_->open())
                return false;
        }
        out_.emplace(file_->sink());
        return true;
    }
    DocumentBuffer& out() { return *out_; }
    bool finish() {
        appendHtmlTail(*out_);
        return out_->flush() && file_->commit();
    }
    // A row with too few cells ends the page there, and what was written before it stays.
    void keepWritten() {
        if (out_->flush())
            file_->commit();
    }

private:
    OldContentBatch* oldContents_;
    std::optional<DocumentFile> file_;
    std::optional<DocumentBuffer> out_;
};

void appendRtfDocument(DocumentBuffer& out, const ExportTable& View, const DocumentTitle& title, double logicalDpi) {
    appendRtfHead(out, View, titlePieces(title, title.now()), logicalDpi);
    passRows(
        View, {},
        [&](const ExportTable::Row& cells, Specials specials) {
            appendRtfRow(out, View, cells, EscapeChoice::rtf(specials));
        },
        failShortRow);
    appendRtfTail(out);
}

QString writeStep() {
    return ExportText::tr("Не удалось записать файл %1");
}

void saveDocument(const QString& fileName, const QByteArray& text) {
    DocumentFile file(fileName);
    if (!file.open() || !file.sink()(text.constData(), text.size()) || !file.commit())
        throwFileError(writeStep(), fileName, file.errorString());
}
} // namespace

QString longTimeText(const QLocale& locale, const QTime& time) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return locale.toString(time, format.trimmed());
}

std::array<QString, 6> titlePieces(const DocumentTitle& title, const QDateTime& moment) {
    // One sentence for the translation; the document shows its arguments in a font of their own.
    const QString line = ExportText::tr("ПРОГНОЗ.   Программа:  < %1 >.   Дата:  %2.   Время:  %3");
    const qsizetype program = line.indexOf(QStringLiteral("%1"));
    const qsizetype date = line.indexOf(QStringLiteral("%2"));
    const qsizetype time = line.indexOf(QStringLiteral("%3"));
    return {line.left(program),
            title.program,
            line.mid(program + 2, date - program - 2),
            title.locale.toString(moment.date(), QLocale::ShortFormat),
            line.mid(date + 2, time - date - 2),
            longTimeText(title.locale, moment.time())};
}

QString titleLine(const DocumentTitle& title, const QDateTime& moment) {
    QString line;
    for (const QString& piece : titlePieces(title, moment))
        line += piece;
    return line;
}

qint64 rtfCellBoundary(int column, int firstColumnWidth, double logicalDpi) {
    // The first boundary follows the first column; the others lie on a fixed grid tuned to the journal table.
    const qint64 width = column == 0 ? firstColumnWidth : column == 5 ? 108 : 80;
    const double pixels = static_cast<double>((column + 1) * width);
    const double dpi = std::isfinite(logicalDpi) && logicalDpi > 0 ? logicalDpi : 96.0;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<qint64>(std::nearbyint(pixels / dpi * 1440.0 + 108.0));
}

qint64 rtfFirstCellBoundaryAtLeast(int digits) {
    // The row's left indent and the cell's two gaps take about 360 twips; a digit of 10-point Times is 100 twips
    // (half an em), and LibreOffice wraps a number that lacks room for its last digit.
    return 360 + 100 * static_cast<qint64>(std::max(digits, 1));
}

bool ListViewToHTML(const ExportTable& View, const QString& FileName, bool CenterCaptions, const DocumentTitle& title,
                    const WorkProgress& progress) {
    try {
        HtmlPage page;
        if (!page.open(FileName))
            return false;
        appendHtmlHead(page.out(), View, CenterCaptions, titlePieces(title, title.now()));
        passRows(
            View, progress,
            [&](const ExportTable::Row& cells, Specials specials) {
                appendHtmlRow(page.out(), View, cells, EscapeChoice::html(specials));
            },
            [&](int row) {
                page.keepWritten();
                failShortRow(row);
            });
        return page.finish();
    } catch (const WorkCancelled&) {
        throw;
    } catch (...) {
        return false;
    }
}

void ListViewToRTF(const ExportTable& View, const QString& FileName, QByteArray& Text, const DocumentTitle& title,
                   double logicalDpi) {
    QByteArray text;
    text.reserve(expectedSize(View));
    DocumentBuffer out([&text](const char* data, qsizetype size) {
        text.append(data, size);
        return true;
    });
    appendRtfDocument(out, View, title, logicalDpi);
    out.flush();
    Text = std::move(text);
    if (!FileName.isEmpty())
        saveDocument(FileName, Text);
}

bool writeJournalExport(const ExportTable& View, const QString& PageName, bool CenterCaptions,
                        const QString& DocumentName, const DocumentTitle& title, double logicalDpi,
                        const WorkProgress& progress) {
    // Gone last, when both files are done.
    OldContentBatch oldContents;
    HtmlPage page(&oldContents);
    bool pageWritten = page.open(PageName);
    DocumentFile file(DocumentName, &oldContents);
    if (!file.open())
        throwFileError(writeStep(), DocumentName, file.errorString());
    DocumentBuffer document(file.sink());
    // Both files carry the same moment.
    const TitlePieces pieces = titlePieces(title, title.now());
    if (pageWritten)
        appendHtmlHead(page.out(), View, CenterCaptions, pieces);
    appendRtfHead(document, View, pieces, logicalDpi);
    passRows(
        View, progress,
        [&](const ExportTable::Row& cells, Specials specials) {
            if (pageWritten)
                appendHtmlRow(page.out(), View, cells, EscapeChoice::html(specials));
            appendRtfRow(document, View, cells, EscapeChoice::rtf(specials));
        },
        [&](int row) {
            if (pageWritten)
                page.keepWritten();
            failShortRow(row);
        });
    pageWritten = pageWritten && page.finish();
    appendRtfTail(document);
    if (!document.flush() || !file.commit())
        throwFileError(writeStep(), DocumentName, file.errorString());
    return pageWritten;
}
