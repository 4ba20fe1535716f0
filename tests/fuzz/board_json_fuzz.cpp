#include "board/BoardJson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto json = parseJsonText(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!json)
        return 0;
    const auto board = boardFromJson(*json);
    if (board) {
        // What was read must write and read back to the same board.
        const auto again
            = boardFromJson(parseJsonText(dumpCompact(boardToJson(board.value()))).value());
        if (!again || !(again.value() == board.value()))
            __builtin_trap();
    }
    return 0;
}
