#pragma once
// REGEDIT4 text, the format of a Windows registry export, read into sections of typed values and written back.
// Pure: bytes in, bytes out. Names and key paths are Windows-1251 in the file.
//
// Every value is kept as a registry keeps it: a type number and raw data bytes. "text" is REG_SZ with its
// terminating zero, dword: is REG_DWORD (4 bytes little-endian), hex: is REG_BINARY and hex(n): any type n.
// hex(2) (REG_EXPAND_SZ) holds Windows-1251 bytes ending with a zero, as a REGEDIT4 export writes it (the
// UTF-16 form belongs to the version 5 format, which this one does not read).
//
// A file that starts with a UTF-8 byte order mark is read as UTF-8 and written back with the mark.
//
// Reading is forgiving: a line that cannot be understood is skipped, a section header that cannot be
// understood hides the value lines below it up to the next header, and text that does not start with the
// line "REGEDIT4" reads as an empty document. Writing always gives a clean export, so whatever was skipped
// on reading is gone once the document is written back.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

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

struct Document {
    QList<Section> sections; // change only through section(), which keeps the indexes
    // The file began with a UTF-8 byte order mark: its texts are UTF-8, and the mark is written back.
    bool utf8 = false;

    // Paths compare without regard to letter case.
    Section* find(const QString& path);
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

// Reads single keys out of the text as parse() would, without parsing the rest: a big export pasted into a store
// costs one pass over its header lines for each key asked for, not a parse of every value. Each key asked for is
// read once and kept.
class KeyReader {
public:
    explicit KeyReader(QByteArray content);
    const QByteArray& content() const { return content_; }

    const Section* find(const QString& path) const;
    bool contains(const QString& path) const;
    QString decode(QByteArrayView bytes) const { return encoding_.decode(bytes); }

private:
    struct Key {
        std::optional<Section> section;
        bool hasSubkeys = false;
    };
    const Key& key(const QString& path) const;
    Key read(const QString& path) const;

    QByteArray content_;
    QByteArrayView lines_; // what follows the line "REGEDIT4"; empty when the text is no export
    Document encoding_;    // no sections: the file's encoding
    mutable QHash<QString, Key> keys_; // case-folded path -> what the text holds for it
};

} // namespace regfile
