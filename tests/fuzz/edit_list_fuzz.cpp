#include "board/DefaultBoard.h"
#include "interchange/EditListXml.h"
#include "interchange/MatchEditList.h"

#include <cstddef>
#include <cstdint>

// Reads an edit list and, when it reads, imports it onto the default board and writes it again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto list = EditListXml::read(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!list)
        return 0;
    const auto imported = MatchEditList::toMatch(list.value(), defaultBoard(), Micros{0});
    EditListXml::write(MatchEditList::fromMatch(
        imported.board, imported.events, Micros{0}, Micros{0}, imported.sessionStart));
    return 0;
}
