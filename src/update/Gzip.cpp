/*
 * Packs and unpacks gzip data through zlib, both in memory and from file to file. The two packing
 * functions share one deflate loop and differ only in the callbacks that supply input and take
 * output. The two unpacking functions each run their own inflate loop, in which the limit is
 * checked after every 64 KB of output at most, so a small input cannot grow without bound. The
 * zlib state is local to each call, and nothing is kept between calls.
 */
#include "update/Gzip.h"

#include <QFile>

#include <functional>

#include <zlib.h>

namespace Gzip {
namespace {
constexpr int kGzipWindow = 15 + 16; // zlib's window bits plus 16 ask for the gzip wrapper
constexpr int kChunk = 64 * 1024;
} // namespace

namespace {
// Packs what `read` hands out, a piece at a time until it hands out nothing, into `write`. Pieces
// keep zlib's 32-bit counters small whatever the whole size is.
bool deflatePieces(const std::function<QByteArray()> &read,
                   const std::function<bool(const char *, qint64)> &write)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return false;
    QByteArray output(kChunk, Qt::Uninitialized);
    bool ok = true;
    int status = Z_OK;
    while (ok && status != Z_STREAM_END) {
        const QByteArray input = read();
        // An empty piece means the end of the input and tells deflate to finish. Empty data
        // therefore still gives a complete gzip stream with header and trailer.
        const int flush = input.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = static_cast<uInt>(input.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room. By then the piece is used up, and only then may it be replaced by the next
        // one.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = kChunk;
            status = deflate(&stream, flush);
            // A refused write ends both loops, and deflateEnd still frees the state.
            ok = write(output.constData(), kChunk - stream.avail_out);
        } while (ok && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return ok;
}
} // namespace

QByteArray pack(const QByteArray &data)
{
    qsizetype offset = 0;
    QByteArray out;
    deflatePieces(
        [&] {
            // At the end of the data mid returns an empty array, which is the end signal. 150,000
            // bytes go out as 65,536, 65,536 and 18,928, then empty.
            const QByteArray piece = data.mid(offset, kChunk);
            offset += piece.size();
            return piece;
        },
        [&out](const char *bytes, qint64 size) {
            out.append(bytes, static_cast<qsizetype>(size));
            return true;
        });
    return out;
}

std::optional<QString> packFile(const QString &inputPath, const QString &packedPath)
{
    QFile in(inputPath);
    QFile out(packedPath);
    // The input is opened first, so a missing input does not truncate an existing output.
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    bool readFailed = false;
    const bool packed = deflatePieces(
        [&in, &readFailed] {
            QByteArray piece = in.read(kChunk);
            readFailed = readFailed || in.error() != QFileDevice::NoError;
            // A read error is passed on as the end of the input, so deflatePieces finishes
            // normally and may report success. That is why readFailed is tested before packed.
            return readFailed ? QByteArray() : piece;
        },
        [&out](const char *bytes, qint64 size) { return out.write(bytes, size) == size; });
    if (readFailed)
        return in.errorString();
    if (!packed)
        return out.errorString();
    return std::nullopt;
}

std::optional<QByteArray> unpack(const QByteArray &packed, qint64 limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray out;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qsizetype before = out.size();
        // Grows by a full chunk for inflate to write into, then cuts back to what was produced:
        // from 65,536 bytes, with 15,536 left unused, the size becomes 115,536.
        out.resize(before + kChunk);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = kChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + kChunk - stream.avail_out);
        const bool stuck = status == Z_BUF_ERROR && stream.avail_in == 0;
        // Data that breaks off makes inflate report Z_BUF_ERROR once it can no longer progress,
        // which ends the loop here. Output of exactly `limit` bytes is accepted, and the buffer
        // passes the limit by one chunk at most.
        if ((status != Z_OK && status != Z_STREAM_END) || stuck || out.size() > limit) {
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    return out;
}

std::optional<QString>
unpackFile(const QString &packedPath, const QString &outputPath, qint64 limit)
{
    QFile in(packedPath);
    QFile out(outputPath);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        return QStringLiteral("zlib could not start");
    QByteArray input;
    QByteArray output(kChunk, Qt::Uninitialized);
    qint64 written = 0;
    int status = Z_OK;
    std::optional<QString> error;
    while (status != Z_STREAM_END && !error) {
        // Input is read only once zlib has used up the last piece, since next_in points into that
        // buffer. No more input before the end of the stream means the file was cut short.
        if (stream.avail_in == 0) {
            input = in.read(kChunk);
            if (input.isEmpty()) {
                error = QStringLiteral("the packed file ends early");
                break;
            }
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = static_cast<uInt>(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = kChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            error = QStringLiteral("not gzip data");
            break;
        }
        const qint64 produced = kChunk - stream.avail_out;
        written += produced;
        // Checked before writing, so the output file never exceeds the limit. With a limit of
        // 100,000, a first chunk of 65,536 is written and a second full one is refused at 131,072.
        if (written > limit) {
            error = QStringLiteral("unpacks to more than %1 bytes").arg(limit);
            break;
        }
        if (out.write(output.constData(), produced) != produced)
            error = out.errorString();
    }
    inflateEnd(&stream);
    return error;
}

} // namespace Gzip
