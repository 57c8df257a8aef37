// A second program working on a journal while a window shows it, as another Plodvex window would:
//   journal_editor remove FILE NUMBER     removes record NUMBER (from 1) as the file is now
//   journal_editor append FILE ALIAS      appends a record of ALIAS
// Exit status 0 when done, 1 when the record was not removed, 2 for a wrong call or a file error.
#include "journal/JournalFile.h"

#include <QByteArray>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QByteArray command = argv[1];
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    try {
        if (command == "remove") {
            QByteArray rows;
            const std::optional<JournalVersion> version = journalVersion(fileName);
            readJournalBytes(fileName, rows);
            return deleteShownRecord(fileName, {version, rows}, QByteArray(argv[3]).toLongLong() - 1).change.changed
                       ? 0
                       : 1;
        }
        if (command == "append") {
            appendRecord(fileName,
                         {QString::fromLocal8Bit(argv[3]), QStringLiteral("от другой программы"), 27000, 28000, 45000});
            return 0;
        }
    } catch (const JournalError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 2;
}
