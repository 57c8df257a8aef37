#pragma once
// The services the window takes from the desktop, as one struct of interfaces. main() passes the real
// ones; tests pass fakes that record calls and answer boxes in advance.

#include "engine/DateValue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QUrl;
class QWidget;
class RegistryBackend;
class Shell;

// The modal boxes of the program. Every box blocks until the user closes it.
class ModalBoxes {
public:
    enum class DialogType { Confirmation, Warning, Information, Error };
    // The button that Enter presses: a question whose OK destroys something defaults to Cancel.
    enum class DefaultAnswer { Ok, Cancel };
    virtual ~ModalBoxes() = default;
    // A plain message with only OK.
    virtual void message(QWidget* parent, const QString& caption, const QString& text) = 0;
    // OK and Cancel (Esc), no close box; Enter presses the default answer's button; true for OK.
    virtual bool ConfirmBox(QWidget* parent, const QString& caption, const QString& text, DialogType type,
                            DefaultAnswer answer = DefaultAnswer::Ok) = 0;
    // The general error box that ends a failed user action; its caption is the application's name.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // The name of a file to write, chosen by the user; empty when cancelled. `filter` as Qt's file dialogs take it;
    // a name typed without an ending gets `defaultSuffix` (without the dot) before the dialog asks whether an
    // existing file may be replaced. Without a dialog of its own a box service answers "cancelled".
    virtual QString askSaveFileName(QWidget* /*parent*/, const QString& /*caption*/, const QString& /*suggested*/,
                                    const QString& /*filter*/, const QString& /*defaultSuffix*/) {
        return {};
    }
    // Asks for a mail recipient in an editable list of `entries` that starts with `editText`; the edited text
    // on OK, nothing on Cancel or Esc. Text for which `refusalOf` gives a reason is not taken: the prompt says the
    // reason and stays open with the text, to be corrected.
    using Refusal = std::function<QString(const QString&)>;
    virtual std::optional<QString> recipientBox(QWidget* parent, const QStringList& entries, const QString& editText,
                                                const Refusal& refusalOf) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateValue today() = 0;
    // The current date and time, for the title line of the exports and the time stamps of written files.
    virtual QDateTime now() = 0;
    // Reseeds from the clock, then draws uniformly from 0 to n - 1.
    virtual int randomBelow(int n) = 0;
};

// The desktop's mail program.
class MailClient {
public:
    struct Letter {
        QString from;
        QString to;
        QString subject;
        QString body;       // lines end with LF
        QString attachPath; // empty for none
    };
    virtual ~MailClient() = default;
    // The address of the mail program's default identity; empty when there is none.
    virtual QString senderAddress() = 0;
    // Shows the letter in the mail program's compose window: -1 when there is no way to hand it over, else the
    // hand-over's exit status (0 for success).
    virtual int send(const Letter& letter) = 0;
};

struct Desktop {
    RegistryBackend* registry = nullptr;
    Shell* shell = nullptr;
    ModalBoxes* boxes = nullptr;
    Clock* clock = nullptr;
    QString programDir; // ends with '/'
    MailClient* mail = nullptr;
};
