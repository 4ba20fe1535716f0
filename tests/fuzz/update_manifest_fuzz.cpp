#include "update/UpdateManifest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // Every text is a path to check; the check must not crash, and a path it passes must never
    // climb out of the install folder.
    const QString path = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!UpdateManifests::unsafePathError(path)
        && (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
            || path == QLatin1String("..") || path.startsWith(QLatin1String("../"))))
        __builtin_trap();

    const auto json = parseJsonText(text);
    if (!json)
        return 0;
    const auto manifest = UpdateManifests::fromJson(*json);
    if (manifest) {
        // What was read must write and read back to the same manifest.
        const auto again = UpdateManifests::fromJson(UpdateManifests::toJson(manifest.value()));
        if (!again || !(again.value() == manifest.value()))
            __builtin_trap();
    }
    return 0;
}
