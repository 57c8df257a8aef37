/*
 * Answers whether an address responds by handing the question to a function looked up in a
 * separately loaded module. The paths are tried in order, and the first module that offers the
 * function decides, even when its answer is false.
 */
#include "platform/LoadedInternetProbe.h"
#include "platform/ProbeModule.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

LoadedInternetProbe::LoadedInternetProbe(QStringList modulePaths, int timeLimitMilliseconds)
    : modulePaths_(std::move(modulePaths)), timeLimit_(timeLimitMilliseconds) {}

QStringList LoadedInternetProbe::defaultModulePaths() {
    return moduleFilePaths(QCoreApplication::applicationDirPath(), ProbeModuleFileName);
}

bool LoadedInternetProbe::answers(const QUrl& address) {
    QStringList failures;
    for (const QString& path : modulePaths_) {
        // A loaded module stays loaded: QLibrary only counts its users.
        QLibrary module(path);
        if (const auto probe = reinterpret_cast<ProbeAnswers>(module.resolve(ProbeAnswersSymbol)))
            return probe(address, timeLimit_);
        // Comes here when the file did not load or lacks the symbol; the reasons are gathered and
        // printed only if every path fails.
        failures << module.errorString();
    }
    std::fprintf(stderr, "Plodvex: the Internet probe module cannot be loaded: %s\n",
                 qPrintable(failures.join(QStringLiteral("; "))));
    return false;
}
