/*
 * Takes arbitrary bytes through parsing, restoring, loading into a register and encoding again. No
 * result is compared, so a finding is a crash, an uncaught exception or a sanitizer report.
 */
#include "core/MatchFile.h"
#include "core/MatchRegister.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto file
        = MatchFile::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!file)
        return 0;
    const auto match = file->restore();
    if (!match)
        return 0;
    MatchRegister reg(match.value().board);
    reg.loadEvents(match.value().events);
    MatchFile::encode(
        {match.value().board, reg.events(), file->clock, file->syncOffset, file->videoPath});
    return 0;
}
