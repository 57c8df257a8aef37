#pragma once
// The remembered recipients, "Emails.txt" in the working folder: one entry a line as it was typed ("mailto:"
// included), every line ended by CR LF; Windows-1251, or UTF-8 or UTF-16 with a byte order mark (see
// platform/ListFile.h). New entries go first; nothing is ever removed.

#include <QString>
#include <QStringList>

inline const QString AddressListFile = QStringLiteral("Emails.txt");

// Puts `entry` first unless an entry of the same text, letter case aside, is already listed.
void rememberAddress(QStringList& entries, const QString& entry);

// Adds `entry` to the list as the file holds it now (read anew under the list's lock, so that an entry another
// window added meanwhile stays) and writes it back in its encoding; an entry that encoding cannot carry is left
// out. Throws JournalError with a message for the user when the file cannot be read whole, locked or written.
void addToAddressList(const QString& fileName, const QString& entry);

// The address in an entry: what follows its first ":", or the whole entry when it holds none.
QString addressOf(const QString& entry);

// What the user typed as recipient, made fit for the letter and the list.
struct Recipient {
    QString entry;   // the typed text without the blanks around it: what the list remembers
    QString address; // the addresses of the entry joined by ","; empty when there are none
    QString refusal; // why the entry cannot be a recipient, for the user; empty when it can
};

// Only one or more addresses "local@domain", separated by commas or semicolons (blanks around them allowed), are
// taken: no quotes, blanks, control characters or characters with a meaning in a "mailto:" address inside. A mail
// program must never read a part of the recipient as a field of its own (a planted "',attachment='...").
Recipient cleanRecipient(const QString& typed);
