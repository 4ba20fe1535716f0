#pragma once

#include "app/Result.h"
#include "app/TaskDeclaration.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

// One resumable attempt at a packed object: a partial file is continued with a range request,
// a server that answers the whole object again rewrites it from the start.
struct ObjectFetch
{
    QUrl url;
    QByteArray userAgent;
    QString partPath;
    qint64 want = 0;
    std::chrono::milliseconds silence{30'000};
    // Bytes gained (or, negative, given back) as the download goes.
    std::function<void(qint64)> progress;
    // No status line by then: the attempt fails, said in words.
    std::chrono::milliseconds answerWithin{15'000};

    QCoro::Task<Result<bool>> run() const;
};
