#pragma once
// The remembered recipients, "Emails.txt" in the working folder: one entry a line as it was typed ("mailto:"
// included), Windows-1251, every line ended by CR LF. New entries go first; nothing is ever removed.

#include <QString>
#include <QStringList>

inline const QString AddressListFile = QStringLiteral("Emails.txt");

// Puts `entry` first unless an entry of the same text, letter case aside, is already listed.
void rememberAddress(QStringList& entries, const QString& entry);

// Replaces the file by the entries; throws JournalError with a message for the user when it cannot.
void writeAddressList(const QString& fileName, const QStringList& entries);

// The address in an entry: what follows its first ":", or the whole entry when it holds none.
QString addressOf(const QString& entry);
