#pragma once
// The Internet probe of the window, in the probe module loaded at the first question (platform/ProbeModule.cpp).

#include "platform/Desktop.h"

#include <QStringList>

class LoadedInternetProbe : public InternetProbe {
public:
    // `modulePaths` in the order they are tried; the default is the program's folder, then <prefix>/lib/plodvex
    // of an installed program.
    explicit LoadedInternetProbe(QStringList modulePaths = defaultModulePaths(), int timeLimitMilliseconds = 5000);
    // False as well when no module can be loaded; the reason then goes to standard error.
    bool answers(const QUrl& address) override;

    static QStringList defaultModulePaths();

private:
    QStringList modulePaths_;
    int timeLimit_;
};
