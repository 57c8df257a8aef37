#pragma once
// The "mailto:" address that carries a letter to the desktop's mail program (RFC 6068).

#include <QString>

// The longest address the program hands over. Linux takes at most 128 KiB in one command-line argument, and the
// desktop's scripts pass the address on to the mail program, some after adding to it.
inline constexpr qsizetype MailtoLimit = 64 * 1024;

// Recipient, subject and body percent-encoded as UTF-8, every line break as %0D%0A: "&", "#", "?", "\" and line
// ends inside them stay theirs, and the address is plain ASCII that no shell's echo can change.
QString mailtoAddress(const QString& ToAddr, const QString& Subject, const QString& Body);

// How long a text is once percent-encoded as in mailtoAddress.
qsizetype mailtoEncodedLength(const QString& text);
