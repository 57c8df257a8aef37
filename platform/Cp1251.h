#pragma once
// The one Windows-1251 codec: every byte the program stores, writes or reads passes here.

#include <QByteArray>
#include <QString>

namespace cp1251 {
// A character without a Windows-1251 byte becomes '?'.
QByteArray encode(const QString& text);
char encodeChar(QChar c);
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype length);
QChar decodeByte(unsigned char byte);
} // namespace cp1251
