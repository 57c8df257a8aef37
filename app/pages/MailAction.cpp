#include "app/pages/MailAction.h"

#include "app/Settings.h"
#include "output/AddressList.h"
#include "output/ExportTable.h"
#include "output/MailLetter.h"
#include "platform/Desktop.h"
#include "platform/ListFile.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

namespace {
const QString AccountManagerKey = QStringLiteral("\\Software\\Microsoft\\Internet Account Manager");
const QString AccountsKey = AccountManagerKey + QStringLiteral("\\Accounts\\");
const QString MailDocument = QStringLiteral("Plodvex.rtf");

// The busy pointer for as long as the window waits for the desktop.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// What the user reads when the mail program did not take the letter; `status` is xdg-email's exit status, -1 when
// it could not be started.
QString mailFailureText(int status) {
    QString reason;
    switch (status) {
    case -1:
        reason = MailAction::tr("не удалось запустить xdg-email (пакет xdg-utils)");
        break;
    case 3:
        reason = MailAction::tr("не найдена почтовая программа для писем");
        break;
    case 2:
    case 5:
        reason = MailAction::tr("не удалось прочитать файл вложения");
        break;
    default:
        reason = MailAction::tr("почтовая программа не приняла письмо");
        break;
    }
    return MailAction::tr("Письмо не передано почтовой программе: %1 (xdg-email, код %2). Ничего не отправлено.")
        .arg(reason)
        .arg(status);
}

// The recipient's addresses as typed after its "mailto:" prefix; empty when the user cancelled or typed none. The
// typed entry is remembered in the address list; text that is no list of addresses is refused in the prompt.
QString AskRecipient(ModalBoxes& boxes, QWidget* parent) {
    const ListFileRead read = readListFile(AddressListFile);
    QStringList entries = read.list.lines;
    // An empty line (kept from older versions) is no recipient to offer.
    entries.removeAll(QString());
    const QString start =
        read.status == ListFileRead::Status::Read && !entries.isEmpty() ? entries.first() : QStringLiteral("mailto:");
    const std::optional<QString> typed =
        boxes.recipientBox(parent, entries, start, [](const QString& text) { return cleanRecipient(text).refusal; });
    if (!typed)
        return {};
    const Recipient recipient = cleanRecipient(*typed);
    if (!recipient.refusal.isEmpty())
        return {};
    if (recipient.address.isEmpty())
        return {};
    addToAddressList(AddressListFile, recipient.entry);
    return recipient.address;
}
} // namespace

void MailAction::btMailClick() {
    const QString ToAddr = AskRecipient(*host_.desktop().boxes, host_.window());
    QString FromAddr;
    CheckAccount(FromAddr);
    if (ToAddr.isEmpty())
        return;
    QString Body;
    Mailbody(FromAddr, ToAddr, Body);
    bool attach = host_.settings().isOn(Settings::AttachTable);
    // A table too long for the hand-over goes as the attached document instead of being lost.
    if (!attach && !fitsMailto(ToAddr, MailSubject, Body)) {
        Body = letterWithNotice(FromAddr, ToAddr, tableAttachedNotice(MailDocument));
        attach = true;
    }
    QString AttachPath;
    if (attach) {
        host_.writeJournalDocument();
        AttachPath = host_.programFolder() + MailDocument;
    }
    reportMailFailure(SendMailAuto(FromAddr, ToAddr, MailSubject, Body, AttachPath, true));
}

void MailAction::reportMailFailure(int status) {
    if (status == 0)
        return;
    host_.showMessage(mailFailureText(status));
}

void MailAction::CheckAccount(QString& address) {
    address.clear();
    // A user can name the address in the per-user store; otherwise the mail program's default identity counts.
    Registry registry(*host_.desktop().registry);
    registry.setRoot(RegistryRoot::CurrentUser);
    if (registry.keyExists(AccountManagerKey) && registry.openKey(AccountManagerKey, false)) {
        const QString account = registry.readString(QStringLiteral("Default Mail Account")).value_or(QString());
        registry.closeKey();
        if (registry.openKey(AccountsKey + account, false)) {
            address = registry.readString(QStringLiteral("SMTP Email Address")).value_or(QString());
            registry.closeKey();
        }
    }
    if (address.isEmpty() && host_.desktop().mail)
        address = host_.desktop().mail->senderAddress();
}

void MailAction::Mailbody(const QString& FromAddr, const QString& ToAddr, QString& Body) {
    if (host_.settings().isOn(Settings::AttachTable)) {
        Body = letterText(FromAddr, ToAddr, nullptr);
        return;
    }
    const ExportTable table = host_.journalTable();
    Body = letterText(FromAddr, ToAddr, &table);
}

int MailAction::SendMailAuto(const QString& FromAddr, const QString& ToAddr, const QString& Subject,
                             const QString& Body, const QString& AttachPath, bool ShowDialog) {
    // The desktop's mail programs always show the letter in their compose window.
    Q_UNUSED(ShowDialog);
    if (!host_.desktop().mail)
        return -1;
    BusyPointer busy;
    return host_.desktop().mail->send({FromAddr, ToAddr, Subject, withDesktopLineEnds(Body), AttachPath});
}
