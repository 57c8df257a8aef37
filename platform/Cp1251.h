#pragma once
// The one Windows-1251 codec: every byte the program stores, writes or reads passes here.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string_view>

namespace cp1251 {
// A character without a Windows-1251 byte becomes '?'.
QByteArray encode(const QString& text);
// The byte of a character outside ASCII and the Cyrillic А..я.
char encodeRare(char16_t u);
// Inline, as writers of large files encode character by character.
inline char encodeChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<char>(u);
    // Cyrillic А..я is one contiguous run in both encodings.
    if (u >= 0x0410 && u <= 0x044F)
        return static_cast<char>(0xC0 + (u - 0x0410));
    return encodeRare(u);
}
// The characters of `text` that Windows-1251 has no byte for, each once, in the order they first appear; a
// character outside the Basic Multilingual Plane stays whole.
QStringList unencodable(const QString& text);
// The characters as a reader can tell them apart: "ë" (U+00EB), "ú" (U+00FA).
QString described(const QStringList& characters);
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype length);
inline QString decode(std::string_view bytes) {
    return decode(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QChar decodeByte(unsigned char byte);
} // namespace cp1251
