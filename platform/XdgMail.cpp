#include "platform/XdgMail.h"

#include "platform/MailAccounts.h"
#include "platform/MailtoAddress.h"

#include <QProcess>
#include <QStandardPaths>

QString XdgMailClient::senderAddress() {
    return desktopMailAddress();
}

int XdgMailClient::send(const Letter& letter) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return -1;
    // The letter goes as a finished "mailto:" address, which xdg-email passes on unchanged: its own encoding of
    // --subject and --body runs them through the shell's echo, which takes backslashes in them for escapes.
    QStringList arguments = {QStringLiteral("--utf8")};
    if (!letter.attachPath.isEmpty())
        arguments << QStringLiteral("--attach") << letter.attachPath;
    arguments << mailtoAddress(letter.to, letter.subject, letter.body);

    // No parent: a hand-over still running when the program ends must not be killed with it.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return -1;
    }
    if (!process->waitForFinished(waitMilliseconds_)) {
        // Still running: it goes on without us and tidies up after itself.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return 0;
    }
    const int status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    delete process;
    return status;
}
