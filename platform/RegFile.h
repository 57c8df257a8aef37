#pragma once
// REGEDIT4 text, the format of a Windows registry export, read into sections of typed values and written back.
// Pure: bytes in, bytes out. Names and key paths are Windows-1251 in the file.
//
// Every value is kept as a registry keeps it: a type number and raw data bytes. "text" is REG_SZ with its
// terminating zero, dword: is REG_DWORD (4 bytes little-endian), hex: is REG_BINARY and hex(n): any type n.
// hex(2) (REG_EXPAND_SZ) holds Windows-1251 bytes ending with a zero, as a REGEDIT4 export writes it, and
// UTF-16LE in an export with the version 5 header (see KeyReader::decodeData()).
//
// A file that starts with a byte order mark is read in its encoding (UTF-8, or UTF-16 as Windows editors save
// "Unicode" text) and written back in it, mark included. The first line may also be the header of the later
// format, "Windows Registry Editor Version 5.00", which is written back as it came; its values are kept as
// their bytes, as every other value.
//
// Reading is forgiving: a line that cannot be understood is skipped, and a section header that cannot be
// understood hides the value lines below it up to the next header. Writing always gives a clean export, so
// whatever was skipped on reading is gone once the document is written back. Text whose first line that is not
// blank is no export header is foreign (see isForeign()) and reads as an empty document.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

#include <functional>
#include <optional>

namespace regfile {

enum : quint32 { RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4 };

struct Value {
    QString name; // empty for the default value "@"
    quint32 type = RegBinary;
    QByteArray data;
};

struct Section {
    explicit Section(QString fullPath = {}) : path(std::move(fullPath)) {}

    QString path;        // full path with the root, as in the header: HKEY_CURRENT_USER\Software\...
    QList<Value> values; // change only through set(), which keeps the index

    // Names compare without regard to letter case.
    Value* find(const QString& name);
    const Value* find(const QString& name) const;
    // Gives the value of that name the type and data, appending it when the section has none.
    void set(const Value& value);

private:
    QHash<QString, qsizetype> index_; // case-folded name -> place in values, once there are many
};

// The encoding of a file as its byte order mark says; Windows-1251 without one.
enum class Encoding { Cp1251, Utf8, Utf16LE, Utf16BE };

struct Document {
    QList<Section> sections; // change only through section(), which keeps the indexes
    // Names, paths and the data of string values are Windows-1251 in a Windows-1251 file and UTF-8 in any other:
    // a UTF-16 file is read as UTF-8 and turned back into UTF-16 when it is written.
    Encoding encoding = Encoding::Cp1251;
    bool version5 = false; // the header is "Windows Registry Editor Version 5.00", not "REGEDIT4"

    // Paths compare without regard to letter case.
    Section* find(const QString& path);
    // What find() and contains() answer stays valid for the reader's life, whatever else is asked for later.
    const Section* find(const QString& path) const;
    // The section of that path, appended when there is none.
    Section& section(const QString& path);
    // True when the path has a section of its own or is a parent of one: an export need not list the
    // sections of parent keys that hold no values.
    bool contains(const QString& path) const;

    // Texts of names, paths and string values in the file's own encoding.
    QString decode(QByteArrayView bytes) const;
    QByteArray encode(const QString& text) const;

private:
    QHash<QString, qsizetype> index_; // case-folded path -> place in sections
};

Document parse(const QByteArray& content);
QByteArray format(const Document& document);
// Changes the sections of `paths` and leaves every other byte of the text as it is, so that a store with a big
// export in it is not parsed whole for a save. `edit` gets a document of the file's encoding that holds the
// sections of those paths as parse() reads them (all sections of one path as one); each goes back in place of the
// first section of its path (later ones of that path go), and sections the edit adds go at the end. Text that is
// no export is replaced by a new export of the edited document.
QByteArray editSections(const QByteArray& content, const QStringList& paths,
                        const std::function<void(Document&)>& edit);
// The text holds something that is not an export: its first line that is not blank is no export header. Such a
// file is not a store, and writing a store over it would lose it. Empty or blank text is no foreign text.
bool isForeign(QByteArrayView content);

// The vector instructions that KeyReader's search for header lines may use: the widest the processor has, unless a
// test asks for narrower ones (or none) to check each way against the others.
enum class VectorSearch { Widest, Avx2, Bytes };
void setVectorSearch(VectorSearch search);

// Reads single keys out of the text as parse() would, without parsing the rest: each key asked for costs one
// pass over the text that looks only at the lines starting with "[", and only the lines of that key are kept.
// Each key asked for is read once and kept.
class KeyReader {
public:
    // Reads `size` bytes at `offset` into `into`: how many it read, fewer only at the end; below zero on an error,
    // which ends the text there.
    using ReadAt = std::function<qsizetype(qint64 offset, char* into, qsizetype size)>;
    static constexpr qsizetype defaultPieceSize = 128 * 1024;
    // A text of this size or more is read in parts at once (see scanFor() in RegFile.cpp).
    static constexpr qint64 defaultRegionSize = 8 << 20;

    // The text of `size` bytes is read through buffers of `pieceSize` bytes, never whole, each time a key is asked for
    // first; its first piece is read now, with the header, and kept only for the first key's pass. A size that changes
    // meanwhile is no fault (the text ends where reading ends).
    KeyReader(ReadAt read, qint64 size, qsizetype pieceSize = defaultPieceSize, qint64 regionSize = defaultRegionSize);
    // Content read in pieces and parts of those sizes, as a file would be.
    explicit KeyReader(QByteArray content, qsizetype pieceSize = defaultPieceSize,
                       qint64 regionSize = defaultRegionSize);
    // The text given as bytes; empty for a reader of a file.
    const QByteArray& content() const { return content_; }
    bool foreign() const { return foreign_; }

    // What find() and contains() answer stays valid for the reader's life, whatever else is asked for later.
    const Section* find(const QString& path) const;
    bool contains(const QString& path) const;
    QString decode(QByteArrayView bytes) const { return encoding_.decode(bytes); }
    // The text of a string value's data: hex(2) data of a version 5 export is UTF-16LE, any other in the file's
    // encoding (see Document::encoding); it ends at its terminating zero, and data without one is taken whole.
    QString decodeData(const Value& value) const;

    struct Key {
        std::optional<Section> section;
        bool hasSubkeys = false;
    };

private:
    const Key& key(const QString& path) const;
    Key read(const QString& path) const;
    void readHeader();

    QByteArray content_;
    ReadAt read_;
    qint64 size_ = 0;
    qsizetype pieceSize_ = defaultPieceSize;
    qint64 regionSize_ = defaultRegionSize;
    qint64 linesFrom_ = -1; // where the lines after the header line start; none when the text is no export
    Document encoding_;     // no sections: the file's encoding
    // The text's first piece, read with the header and given to the first scan; the whole text when `startIsWhole_`.
    mutable QByteArray start_;
    mutable bool startIsWhole_ = false;
    bool foreign_ = false;
    // case-folded path -> what the text holds for it; a map, whose entries never move when another key is added
    mutable std::map<QString, Key> keys_;
};

} // namespace regfile
