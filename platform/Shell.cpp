#include "platform/Shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// xdg-open and lp would take a leading "-" for an option of their own.
QString asArgument(const QString& target) {
    return target.startsWith('-') ? "./" + target : target;
}

// The started program is not waited for and its result is not looked at: a missing program or printer
// simply does nothing, as the callers expect.
void start(const QString& program, const QStringList& arguments) {
    QProcess::startDetached(program, arguments);
}

} // namespace

void XdgShell::open(const QString& target) {
    start(QStringLiteral("xdg-open"), {asArgument(target)});
}

void XdgShell::print(const QString& file) {
    // CUPS prints plain text and PDF itself but not RTF; an office suite that prints from the command line
    // renders it when one is installed.
    if (file.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
        for (const char* office : {"soffice", "libreoffice"}) {
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(office));
            if (!program.isEmpty()) {
                start(program, {QStringLiteral("--headless"), QStringLiteral("-p"), asArgument(file)});
                return;
            }
        }
    }
    start(QStringLiteral("lp"), {asArgument(file)});
}
