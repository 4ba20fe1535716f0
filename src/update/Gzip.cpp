#include "update/Gzip.h"

#include <zlib.h>

namespace Gzip {
namespace {
constexpr int kGzipWindow = 15 + 16; // zlib's window bits plus 16 ask for the gzip wrapper
constexpr int kChunk = 64 * 1024;
} // namespace

QByteArray pack(const QByteArray &data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qsizetype before = out.size();
        out.resize(before + kChunk);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = kChunk;
        status = deflate(&stream, Z_FINISH);
        out.resize(before + kChunk - stream.avail_out);
    }
    deflateEnd(&stream);
    return out;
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
        out.resize(before + kChunk);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = kChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + kChunk - stream.avail_out);
        const bool stuck = status == Z_BUF_ERROR && stream.avail_in == 0;
        if ((status != Z_OK && status != Z_STREAM_END) || stuck || out.size() > limit) {
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    return out;
}

} // namespace Gzip
