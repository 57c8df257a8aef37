#include "platform/Shell.h"

#include <QProcess>
#include <QRegularExpression>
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

QString officeSuite() {
    for (const char* office : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(office));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

} // namespace

void XdgShell::open(const QString& target) {
    start(QStringLiteral("xdg-open"), {asArgument(target)});
}

void XdgShell::print(const QString& file) {
    // CUPS prints plain text and PDF itself but not RTF; an office suite that prints from the command line
    // renders it when one is installed.
    if (file.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
        const QString office = officeSuite();
        if (!office.isEmpty()) {
            start(office, {QStringLiteral("--headless"), QStringLiteral("-p"), asArgument(file)});
            return;
        }
    }
    start(QStringLiteral("lp"), {asArgument(file)});
}

QString XdgShell::defaultPrinter() {
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        return {};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The answer is read, not shown: in English, whatever the user's language settings say.
    for (const char* language : {"LANGUAGE", "LANG", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(language));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(lpstat, {QStringLiteral("-d")});
    // A scheduler that does not answer counts as no printer; the window must not hang on it.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    static const QRegularExpression named(QStringLiteral("^system default destination: (\\S+)"),
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::CaseInsensitiveOption);
    return named.match(QString::fromLocal8Bit(process.readAllStandardOutput())).captured(1);
}
