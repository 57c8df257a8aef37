#pragma once
// Sending the forecasts by mail: the recipient is asked for and remembered, the letter is built from the journal
// table and handed to the desktop's mail program, which keeps it until it can be sent. The user's own address, when
// one is known, only signs the letter.

#include "app/pages/PageHost.h"

#include <QCoreApplication>
#include <QString>

class ExportTable;
class QWidget;

// What the mail action asks of the window beyond any page's host.
class MailHost : public virtual PageHost {
public:
    // The parent of the recipient prompt.
    virtual QWidget* window() = 0;
    // The folder of the program's own files and exports; ends with '/'.
    virtual QString programFolder() const = 0;
    // The journal table as shown, whole.
    virtual ExportTable journalTable() = 0;
    // The journal written as the document that goes with the letter.
    virtual void writeJournalDocument() = 0;
};

class MailAction {
    Q_DECLARE_TR_FUNCTIONS(MailAction)

public:
    explicit MailAction(MailHost& host) : host_(host) {}

    void btMailClick();
    void CheckAccount(QString& address);
    void Mailbody(const QString& FromAddr, const QString& ToAddr, QString& Body);
    int SendMailAuto(const QString& FromAddr, const QString& ToAddr, const QString& Subject, const QString& Body,
                     const QString& AttachPath, bool ShowDialog);

private:
    void reportMailFailure(int status);

    MailHost& host_;
};
