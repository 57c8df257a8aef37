// Sending the forecasts by mail: the recipient is asked for and remembered, the letter is built from the journal
// table and handed to the desktop's mail program, which keeps it until it can be sent. The user's own address, when
// one is known, only signs the letter.
#include "app/UNasc.h"

#include "app/ViewTable.h"
#include "journal/HeldJournal.h"
#include "output/AddressList.h"
#include "output/MailLetter.h"
#include "platform/ListFile.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui_JournalPanel.h"
#include "ui_UNasc.h"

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
        reason = QStringLiteral("не удалось запустить xdg-email (пакет xdg-utils)");
        break;
    case 3:
        reason = QStringLiteral("не найдена почтовая программа для писем");
        break;
    case 2:
    case 5:
        reason = QStringLiteral("не удалось прочитать файл вложения");
        break;
    default:
        reason = QStringLiteral("почтовая программа не приняла письмо");
        break;
    }
    return QStringLiteral("Письмо не передано почтовой программе: %1 (xdg-email, код %2). Ничего не отправлено.")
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

void TfmNasc::connectMailHandlers() {
    connect(panel_->btMail, &QPushButton::clicked, this, userAction(&TfmNasc::btMailClick));
}

void TfmNasc::btMailClick() {
    const QString ToAddr = AskRecipient(*desktop_.boxes, this);
    QString FromAddr;
    CheckAccount(FromAddr);
    if (ToAddr.isEmpty())
        return;
    QString Body;
    Mailbody(FromAddr, ToAddr, Body);
    bool attach = settings_.isOn(Settings::AttachTable);
    // A table too long for the hand-over goes as the attached document instead of being lost.
    if (!attach && !fitsMailto(ToAddr, MailSubject, Body)) {
        Body = letterWithNotice(FromAddr, ToAddr, tableAttachedNotice(MailDocument));
        attach = true;
    }
    QString AttachPath;
    if (attach) {
        OpenPrintLog(false, true);
        AttachPath = programFolder() + MailDocument;
    }
    reportMailFailure(SendMailAuto(FromAddr, ToAddr, MailSubject, Body, AttachPath, true));
}

void TfmNasc::reportMailFailure(int status) {
    if (status == 0)
        return;
    showMessage(mailFailureText(status));
}

void TfmNasc::CheckAccount(QString& address) {
    address.clear();
    // A user can name the address in the per-user store; otherwise the mail program's default identity counts.
    Registry registry(*desktop_.registry);
    registry.setRoot(RegistryRoot::CurrentUser);
    if (registry.keyExists(AccountManagerKey) && registry.openKey(AccountManagerKey, false)) {
        const QString account = registry.readString(QStringLiteral("Default Mail Account")).value_or(QString());
        registry.closeKey();
        if (registry.openKey(AccountsKey + account, false)) {
            address = registry.readString(QStringLiteral("SMTP Email Address")).value_or(QString());
            registry.closeKey();
        }
    }
    if (address.isEmpty() && desktop_.mail)
        address = desktop_.mail->senderAddress();
}

void TfmNasc::Mailbody(const QString& FromAddr, const QString& ToAddr, QString& Body) {
    if (settings_.isOn(Settings::AttachTable)) {
        Body = letterText(FromAddr, ToAddr, nullptr);
        return;
    }
    heldJournal_->finishLoading();
    const ExportTable table = tableOfView(*panel_->LogView);
    Body = letterText(FromAddr, ToAddr, &table);
}

int TfmNasc::SendMailAuto(const QString& FromAddr, const QString& ToAddr, const QString& Subject, const QString& Body,
                          const QString& AttachPath, bool ShowDialog) {
    // The desktop's mail programs always show the letter in their compose window.
    Q_UNUSED(ShowDialog);
    if (!desktop_.mail)
        return -1;
    BusyPointer busy;
    return desktop_.mail->send({FromAddr, ToAddr, Subject, withDesktopLineEnds(Body), AttachPath});
}
