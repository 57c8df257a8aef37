#pragma once
// While one lives, programs are looked up in `folder` alone, so stubs put there stand in for the machine's own
// tools and the real ones can never be started. The previous PATH comes back when it goes, also after a failed
// assertion.

#include <QByteArray>
#include <QFile>
#include <QString>

class StubPath {
public:
    explicit StubPath(const QString& folder) : saved_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder)); }
    ~StubPath() { qputenv("PATH", saved_); }
    StubPath(const StubPath&) = delete;
    StubPath& operator=(const StubPath&) = delete;

private:
    QByteArray saved_;
};
