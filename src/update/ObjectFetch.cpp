/*
 * Brings the file at partPath up to want bytes, writing inside signal callbacks while the
 * coroutine waits for the reply to finish. The callbacks and the coroutine share failure, opened,
 * length and file: a callback that hits trouble sets failure first and aborts second, and the code
 * after the wait turns it into the result. Success means the byte count is right; no digest is
 * computed here. What was written stays on disk after a failure, for a later attempt to continue.
 */
#include "update/ObjectFetch.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QCoro::Task<Result<bool>> ObjectFetch::run() const
{
    qint64 have = QFileInfo(partPath).isFile() ? QFileInfo(partPath).size() : 0;
    // A file longer than the object cannot be the start of it, so its bytes are given back and the
    // download begins at 0.
    if (have > want) {
        progress(-have);
        QFile::remove(partPath);
        have = 0;
    }
    if (have == want)
        co_return true;

    QNetworkAccessManager client;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    // The object is stored exactly as it comes.
    request.setRawHeader("Accept-Encoding", "identity");
    if (have > 0)
        request.setRawHeader("range", "bytes=" + QByteArray::number(have) + "-");
    request.setTransferTimeout(static_cast<int>(silence.count()));
    // Declared after client so that it is destroyed first; the manager is the reply's parent and
    // would otherwise delete it too.
    std::unique_ptr<QNetworkReply> reply(client.get(request));

    QFile file(partPath);
    std::optional<QString> failure;
    // The transfer timeout only counts silence once bytes flow; a server that never answers at
    // all is given its own, shorter limit.
    QTimer unanswered;
    unanswered.setSingleShot(true);
    QObject::connect(&unanswered, &QTimer::timeout, reply.get(), [&] {
        failure = QStringLiteral("the server did not answer within %1 s")
                      .arg(QString::number(static_cast<double>(answerWithin.count()) / 1000.0));
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &unanswered, &QTimer::stop);
    unanswered.start(answerWithin);
    bool opened = false;
    qint64 length = have;
    auto openFor = [&](int status) {
        if (status == 206 && have > 0) {
            opened = file.open(QIODevice::Append);
        } else if (status == 200) {
            // The server ignored the range and sends everything. With have = 300 and want = 1000,
            // progress gets -300 and then 1000 in chunks, a net gain of 700.
            progress(-have);
            length = 0;
            opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        } else {
            failure = QStringLiteral("HTTP %1").arg(status);
            return;
        }
        if (!opened)
            failure = file.errorString();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (failure)
            return;
        if (!opened)
            openFor(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        if (failure) {
            reply->abort();
            return;
        }
        const QByteArray chunk = reply->readAll();
        // A body that would grow past the object's size is not the object.
        if (length + chunk.size() > want) {
            failure = QStringLiteral("the server sent more than %1 bytes").arg(want);
            reply->abort();
            return;
        }
        if (file.write(chunk) != chunk.size()) {
            failure = file.errorString();
            reply->abort();
            return;
        }
        length += chunk.size();
        progress(chunk.size());
    });
    // A reply that has already finished does not emit the signal again, and waiting for it would
    // never end.
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    if (!failure && !opened) {
        // An empty body still answers: judge its status.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means no HTTP answer came at all, which the network error below describes.
        if (status != 0)
            openFor(status);
    }
    file.close();
    if (failure)
        co_return Result<bool>::failure(*failure);
    // The network's own error text is used when nothing was added. Otherwise the byte count
    // decides, so an error after the last byte does not lose a complete file.
    if (reply->error() != QNetworkReply::NoError && length == have)
        co_return Result<bool>::failure(reply->errorString());
    if (length != want)
        co_return Result<bool>::failure(
            QStringLiteral("connection ended early (%1 of %2 bytes)").arg(length).arg(want));
    co_return true;
}
