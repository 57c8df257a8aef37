#pragma once
// The desktop's mail program through xdg-email, and the sender address from its own configuration.

#include "platform/Desktop.h"

class XdgMailClient : public MailClient {
public:
    // How long a hand-over is waited for; some mail programs keep xdg-email running while their compose
    // window is open, and the window must not wait for the user to finish the letter.
    explicit XdgMailClient(int waitMilliseconds = 5000) : waitMilliseconds_(waitMilliseconds) {}
    QString senderAddress() override;
    // xdg-email's exit status; -1 when xdg-email is missing, cannot be started or crashes. A hand-over still
    // running after the wait is left running and counts as done (0). The letter should fit MailtoLimit.
    int send(const Letter& letter) override;

private:
    int waitMilliseconds_;
};
