#pragma once
// What the probe module offers and where the program looks for it.

#include <QString>
#include <QUrl>

// The module's one entry: true when any HTTP answer to a request for `address` arrives within the time limit.
using ProbeAnswers = bool (*)(const QUrl& address, int timeLimitMilliseconds);
inline constexpr char ProbeAnswersSymbol[] = "plodvexProbeAnswers";

inline const QString ProbeModuleFileName = QStringLiteral("plodvex-probe.so");
