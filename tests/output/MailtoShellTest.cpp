// The "mailto:" address handed to a stub xdg-open: what the mail program gets back out of it is the letter.
#include "output/MailLetter.h"
#include "platform/Shell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/StubPath.h"

TEST(MailtoShell, RecipientSubjectAndBodyArriveIntact) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::optional<StubPath> stubPath(std::in_place, dir.path());
    const QByteArray record = QFile::encodeName(dir.filePath("record"));
    QFile stub(dir.filePath("xdg-open"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // The stub writes its argument to a .part file and renames it only when complete, so record
    // never exists half-written and the polling loop below may read it as soon as it appears. The
    // mv is named by full path and so does not depend on PATH.
    stub.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + record + ".part'\n/bin/mv '" + record + ".part' '" + record +
               "'\n");
    stub.close();
    ASSERT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString to = QStringLiteral("eva+x@example.ru");
    // A bare & would start a third query item and a bare # would cut the body off as a fragment,
    // so both have to arrive percent-encoded.
    const QString body = QStringLiteral("Здравствуйте eva !\rA & B #2 ?x=1 100%\r\r1 Адам-Ева   14.12.2026\rend.");
    XdgShell().open(mailtoAddress(to, MailSubject, body));

    QDeadlineTimer deadline(5000);
    while (!QFile::exists(dir.filePath("record")) && !deadline.hasExpired())
        QThread::msleep(20);
    stubPath.reset();
    QFile file(dir.filePath("record"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "xdg-open was not started";
    const QUrl url(QString::fromUtf8(file.readAll()), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(QUrl::FullyDecoded), to);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Plodvex");
    // Each lone \r arrives as \r\n, so the double \r before the numbered row comes back as two
    // line breaks.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QString(body).replace('\r', "\r\n"));
}
