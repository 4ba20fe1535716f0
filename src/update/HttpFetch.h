#pragma once

#include "app/Result.h"
#include "app/TaskDeclaration.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>

// One plain GET over a fresh connection that is closed afterwards: our user agent, no cookies or
// credentials, and a request that gives up once nothing has arrived for 30 s.
namespace HttpFetch {

inline constexpr std::chrono::milliseconds kSilence{30'000};

QByteArray userAgent(const QString &version);

// The whole body of a 200 answer, refused as soon as it passes `limit` bytes. Errors read
// "HTTP {code}" for another status, or the network's own text.
QCoro::Task<Result<QByteArray>> whole(QUrl url, QByteArray userAgent, qint64 limit);

} // namespace HttpFetch
