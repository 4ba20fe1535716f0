#include "update/SignedManifest.h"

#include <cstddef>
#include <cstdint>

namespace {
// Any well-formed key: the reader must hold up against what arrives, whatever key checks it.
constexpr char kPublicKey[] = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
} // namespace

// The first byte splits the input into the manifest and its signature, as they arrive from the
// update server.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t split = std::min<std::size_t>(data[0], size - 1);
    const QByteArray signature(reinterpret_cast<const char *>(data + 1),
                               static_cast<qsizetype>(split));
    const QByteArray manifest(reinterpret_cast<const char *>(data + 1 + split),
                              static_cast<qsizetype>(size - 1 - split));
    // Without a valid signature nothing may be read: a pass here would be a forged manifest.
    if (SignedManifest::verifyAndRead(manifest, signature, kPublicKey))
        __builtin_trap();
    SignedManifest::strictBase64(manifest);
    return 0;
}
