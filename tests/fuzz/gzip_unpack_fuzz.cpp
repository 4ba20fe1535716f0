#include "update/Gzip.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr qint64 kLimit = 1 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray packed(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto unpacked = Gzip::unpack(packed, kLimit);
    if (!unpacked)
        return 0;
    // Never more than the limit, and what was unpacked packs and unpacks to itself.
    if (unpacked->size() > kLimit || Gzip::unpack(Gzip::pack(*unpacked), kLimit) != unpacked)
        __builtin_trap();
    return 0;
}
