// The Internet probe against a loopback HTTP server: any answer counts, silence and a closed port do not.
#include "platform/LoadedInternetProbe.h"
#include "platform/QtInternetProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Answers every request with the given status line, or not at all when it is empty. Records the requests.
class LoopbackServer : public QTcpServer {
public:
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    explicit LoopbackServer(QByteArray statusLine) : statusLine_(std::move(statusLine)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so they are joined until the blank line that
                    // ends the headers is there. The buffer is never cleared and is shared by the
                    // server's connections, which lets a test count how many requests came in.
                    requests += socket->readAll();
                    if (!statusLine_.isEmpty() && requests.contains("\r\n\r\n")) {
                        // The status line comes without its own line end, so a row can append a
                        // whole header to it, as the 301 row does with Location.
                        socket->write(statusLine_ + "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
                        // Data already written is still sent before the connection closes.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        // No port is named, so the system picks a free one and url() reads it back.
        listen(QHostAddress::LocalHost);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }
    QByteArray requests;

private:
    QByteArray statusLine_;
};

class InternetProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback server is asked directly, whatever proxy the machine names.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
};

TEST_F(InternetProbeTest, AnyHttpAnswerCounts) {
    // The 301 row points to another port. The redirect itself is the answer, and the probe does
    // not have to reach its target.
    for (const QByteArray status : {"HTTP/1.1 200 OK", "HTTP/1.1 404 Not Found", "HTTP/1.1 500 Internal Error",
                                    "HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.1:1/"}) {
        LoopbackServer server(status);
        ASSERT_TRUE(server.isListening());
        // Server and probe share this thread, so the server can only reply while answers() lets
        // events run.
        EXPECT_TRUE(QtInternetProbe(3000).answers(server.url())) << status.constData();
        // One request, asking past every cache.
        EXPECT_EQ(server.requests.count("GET / HTTP/1.1"), 1);
        // Header names ignore case, hence the lowering.
        EXPECT_TRUE(server.requests.toLower().contains("cache-control: no-cache"));
    }
}

TEST_F(InternetProbeTest, AClosedPortIsNoAnswer) {
    quint16 port = 0;
    {
        // This server only finds a port number. It is destroyed at the end of the block, so
        // nothing listens there afterwards.
        LoopbackServer server("HTTP/1.1 200 OK");
        port = server.serverPort();
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QtInternetProbe(3000).answers(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
    // A refused connection ends the wait early instead of using up the 3000 ms.
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST_F(InternetProbeTest, ASilentServerIsNoAnswerOnceTheTimeIsUp) {
    LoopbackServer server("");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QtInternetProbe(500).answers(server.url()));
    // The bound is 50 ms under the limit, leaving room for a timer that fires slightly early.
    EXPECT_GE(timer.elapsed(), 450);
    EXPECT_LT(timer.elapsed(), 2500);
    // The request did arrive, so the failure comes from the silence and not from a failed
    // connection.
    EXPECT_FALSE(server.requests.isEmpty());
}

// The window asks through the module, loaded at the first question from the first path that holds one.
TEST_F(InternetProbeTest, TheModuleAnswersAsTheProbeItHolds) {
    QTemporaryDir folder;
    const QString notALibrary = folder.filePath(QStringLiteral("plodvex-probe.so"));
    // This file exists but cannot be loaded, so the probe has to go on after a failed load as well
    // as after a missing file.
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a library") > 0);
    file.close();
    LoadedInternetProbe probe({folder.filePath(QStringLiteral("missing.so")), notALibrary,
                               QStringLiteral(PROBE_MODULE)},
                              3000);
    LoopbackServer server("HTTP/1.1 404 Not Found");
    EXPECT_TRUE(probe.answers(server.url()));
    EXPECT_EQ(server.requests.count("GET / HTTP/1.1"), 1);

    quint16 port = 0;
    {
        LoopbackServer closed("HTTP/1.1 200 OK");
        port = closed.serverPort();
    }
    // The second question goes to the same probe object, so a module that is already loaded must
    // also report a failure.
    EXPECT_FALSE(probe.answers(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
}

TEST_F(InternetProbeTest, NoModuleIsNoAnswer) {
    QTemporaryDir folder;
    LoopbackServer server("HTTP/1.1 200 OK");
    EXPECT_FALSE(LoadedInternetProbe({folder.filePath(QStringLiteral("plodvex-probe.so"))}, 3000).answers(server.url()));
    // The server was ready to answer, so an empty record shows that nothing was sent without a
    // module.
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before the tests run, because sockets and timers depend on
    // its event handling.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
