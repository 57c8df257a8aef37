#pragma once
// The Internet probe on Qt Network: one request that asks the server itself (never a cache), through the
// system's proxy settings, waited for at most a few seconds while the window keeps drawing itself.

#include "platform/Desktop.h"

class QtInternetProbe : public InternetProbe {
public:
    explicit QtInternetProbe(int timeLimitMilliseconds = 5000) : timeLimit_(timeLimitMilliseconds) {}
    bool answers(const QUrl& address) override;

private:
    int timeLimit_;
};
