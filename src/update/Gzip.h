#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The gzip form of the update server's objects.
namespace Gzip {

QByteArray pack(const QByteArray &data);
// From file to file, a piece at a time: files of any size; the error says what went wrong.
std::optional<QString> packFile(const QString &inputPath, const QString &packedPath);
// Nothing when the data is not gzip or would unpack to more than `limit` bytes: unpacking stops
// there instead of filling memory.
std::optional<QByteArray> unpack(const QByteArray &packed, qint64 limit);
// The same from file to file, a piece at a time; the error says what went wrong.
std::optional<QString>
unpackFile(const QString &packedPath, const QString &outputPath, qint64 limit);

} // namespace Gzip
