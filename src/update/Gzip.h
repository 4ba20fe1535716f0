#pragma once

#include <QByteArray>

#include <optional>

// The gzip form of the update server's objects.
namespace Gzip {

QByteArray pack(const QByteArray &data);
// Nothing when the data is not gzip or would unpack to more than `limit` bytes: unpacking stops
// there instead of filling memory.
std::optional<QByteArray> unpack(const QByteArray &packed, qint64 limit);

} // namespace Gzip
