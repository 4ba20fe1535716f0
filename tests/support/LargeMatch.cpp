/*
 * Builds a large match by pressing the default board's buttons on a register with made-up times,
 * then encodes the result as a saved file. Nothing is random, so the same `tags` gives the same
 * presses.
 */
#include "support/LargeMatch.h"

#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "core/MatchRegister.h"

#include <array>

std::string largeMatchText(int tags)
{
    const Board board = defaultBoard();
    MatchRegister reg(board);
    static constexpr std::array kLabels{"GOAL", "TARGET", "POST", "BLOCK", "OUT", "CTQ", "AP"};
    Micros t{1'000'000};
    for (int i = 0; i < tags; ++i) {
        t += Micros{700'000};
        reg.press(QStringLiteral("SHOT"), t);
        // The two indexes differ by 3 modulo 7, so a clip never gets the same label twice: i = 5
        // takes CTQ and, from 8 % 7 = 1, TARGET. Both presses fall before the next SHOT, 700 ms
        // after this one.
        reg.press(QString::fromLatin1(kLabels[i % kLabels.size()]), t + Micros{100'000});
        reg.press(QString::fromLatin1(kLabels[(i + 3) % kLabels.size()]), t + Micros{200'000});
        if (i % 10 == 0)
            reg.setMarks(reg.events().back(),
                         1,
                         i % 20 == 0,
                         QStringLiteral("pivot late, winger open (%1)").arg(i));
    }
    return MatchFile::encode({board, reg.events(), t + Micros{5'000'000}, Micros{0}, std::nullopt});
}
