// The Internet probe as a module of its own: Qt Network and the libraries it brings are loaded only when a letter
// is about to go out, not at every start of the program (platform/LoadedInternetProbe).
#include "platform/ProbeModule.h"
#include "platform/QtInternetProbe.h"

extern "C" Q_DECL_EXPORT bool plodvexProbeAnswers(const QUrl& address, int timeLimitMilliseconds) {
    return QtInternetProbe(timeLimitMilliseconds).answers(address);
}
