/*
 * Fetches one URL into memory as a coroutine, gathering the body as it arrives so that an
 * oversized answer is aborted midway. The outcome is then judged in a fixed order: size, HTTP
 * status, network error.
 */
#include "update/HttpFetch.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace HttpFetch {

QByteArray userAgent(const QString &version)
{
    return QByteArrayLiteral("KavrinDesktop/") + version.toUtf8();
}

QCoro::Task<Result<QByteArray>> whole(QUrl url, QByteArray agent, qint64 limit)
{
    QNetworkAccessManager client;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(kSilence.count()));
    std::unique_ptr<QNetworkReply> reply(client.get(request));
    QByteArray body;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (tooLarge)
            return;
        body += reply->readAll();
        if (body.size() > limit) {
            // Set before abort, which makes the reply finish with an error of its own; the flag
            // lets the size message win.
            tooLarge = true;
            reply->abort();
        }
    });
    // Waiting for a signal that has already been emitted would never end.
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    // Picks up bytes that arrived after the last readyRead, hence the second size check.
    if (!tooLarge && reply->isOpen())
        body += reply->readAll();
    if (tooLarge || body.size() > limit)
        co_return Result<QByteArray>::failure(
            QStringLiteral("answer larger than %1 bytes").arg(limit));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Zero means no HTTP status came, so the network error below explains it. Qt also reports a
    // 404 as an error, so the status goes first.
    if (status != 0 && status != 200)
        co_return Result<QByteArray>::failure(QStringLiteral("HTTP %1").arg(status));
    // A 200 whose body broke off is as much a failure as no answer at all.
    if (reply->error() != QNetworkReply::NoError)
        co_return Result<QByteArray>::failure(reply->errorString());
    co_return body;
}

} // namespace HttpFetch
