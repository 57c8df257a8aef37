#pragma once
// The help file as the desktop's text viewers and the printing system read it: UTF-8.

#include <QString>

// `helpFile` itself when it is UTF-8 (the installed Help.txt is). A copy of the user's own that is not, read as
// Windows-1251, is written as UTF-8 to "Help.utf8.txt" in `programFolder` and that copy is named instead; when
// the copy cannot be written the file itself is.
QString readableHelpFile(const QString& helpFile, const QString& programFolder);
