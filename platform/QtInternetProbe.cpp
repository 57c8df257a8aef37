#include "platform/QtInternetProbe.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

bool QtInternetProbe::answers(const QUrl& address) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // Any answer will do: a redirect is an answer already.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool answered = false;
    // The status line is enough; the rest of the answer is not waited for.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (answered)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeLimit_, &loop, &QEventLoop::quit);
    // The window repaints meanwhile but takes no clicks or keys: the probe blocks it as a call would.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    answered = answered || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    reply->abort();
    delete reply;
    return answered;
}
