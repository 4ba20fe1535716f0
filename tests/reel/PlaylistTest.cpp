// Playlists as kept with a match and as the reel cuts them: the file, the clips deleted since,
// the leads held within ±10 s and within the video, and the titles.
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "reel/PlaylistCuts.h"
#include "reel/PlaylistShelf.h"
#include "support/TestClips.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Follows a playlist through its stages: the shelf keeps it as JSON under a match id, reading
// turns that JSON into entries, resolving pairs each entry with its tagged clip, and cutting turns
// the pairs into times and titles for the reel. A clip deleted from the match drops out when
// resolving, one outside the video when cutting, and each stage counts its own losses. The cutting
// tests name tags through this function, which looks the id up in one register, built from the
// default board on the first call, and gives back the id itself when no button has it.
QString nameOnDefaultBoard(const QString &id)
{
    static const MatchRegister reg(defaultBoard());
    const ButtonSummary *button = reg.button(id);
    return button ? button->name : id;
}

TEST(Playlist, KeptWithItsOrderTitlesLeadsAndFadesAndReadBackAsWritten)
{
    QTemporaryDir dir;
    const PlaylistShelf shelf(dir.filePath("playlists"));
    // Holds what a round trip could lose: quotes and non-ASCII letters in a title, a negative
    // lead, an empty title and a playlist without clips.
    const std::vector<Playlist> playlists{
        {"Goals", {{7, "", -2s, 3s, true}, {3, "Pivot \"late\": 2ª vuelta · 後半", 0s, 0s, false}}},
        {"Empty", {}},
    };
    ASSERT_TRUE(shelf.write("0123456789ab", playlists));
    const auto now = QDateTime::currentDateTime();
    EXPECT_EQ(shelf.read("0123456789ab", now).playlists, playlists);
    EXPECT_TRUE(shelf.read("ba9876543210", now).playlists.empty()) << "another match has none";
    // Joined to the shelf's folder, this id would lead to outside.json one level up, which is
    // where the next line looks.
    EXPECT_FALSE(shelf.write("../outside", playlists)) << "an id is never a path";
    EXPECT_FALSE(QFile::exists(dir.filePath("outside.json")));
}

TEST(Playlist, AFileThatCannotBeReadIsKeptAsideAndNeverWrittenOver)
{
    // The first is cut off and doesn't parse; the other four are valid JSON but have no list under
    // "playlists".
    const QByteArray cases[] = {
        "{\"playlists\": [ half a file",
        "[1, 2, 3]",
        "{\"playlists\": {\"name\": \"not a list\"}}",
        "{\"version\": 1}",
        "\"just a string\"",
    };
    for (const QByteArray &content : cases) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir dir;
        const PlaylistShelf shelf(dir.path());
        QFile file(shelf.pathOf("00000000000a"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto shelved = shelf.read("00000000000a", QDateTime::currentDateTime());
        EXPECT_TRUE(shelved.playlists.empty());
        ASSERT_TRUE(shelved.keptAside.has_value());
        // The name kept aside is relative to the shelf's folder.
        QFile aside(dir.filePath(*shelved.keptAside));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), content);
        // The old path is free again, so a later write there can't destroy the unreadable content.
        EXPECT_FALSE(QFile::exists(shelf.pathOf("00000000000a")));
    }
}

TEST(Playlist, ReadsWhatItCanOfAnEditedFile)
{
    // One playlist survives: the others have a blank name, no name, or are no object. Of its
    // clips, 4 and 6 stay, while the ones with no id or a text id go. A fade that is no boolean
    // reads as false without costing the clip. The leads of 60,000 and -60,000 ms come back as 10
    // s and -10 s.
    const auto json = parseJsonText(R"({"playlists": [
        {"name": "Kept", "clips": [{"id": 4, "leadInMs": 60000, "leadOutMs": -60000},
                                   {"title": "no id"}, {"id": "5"}, {"id": 6, "fade": "yes"}]},
        {"name": "  "}, 17, {"clips": []}]})");
    ASSERT_TRUE(json);
    const std::vector<Playlist> read = Playlists::fromJson(*json);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].entries.size(), 2u);
    EXPECT_EQ(read[0].entries[0].leadIn, 10s) << "a lead is held to 10 s";
    EXPECT_EQ(read[0].entries[0].leadOut, -10s);
    EXPECT_EQ(read[0].entries[1].clipId, 6);
    EXPECT_FALSE(read[0].entries[1].fadeAfter);
}

TEST(Playlist, AClipDeletedSinceIsLeftOutAndCounted)
{
    const std::vector<TagEventPtr> events{clip(1, "ATT", 10s, 20s), clip(2, "SHOT", 30s, 38s)};
    // Clip 9 has no event, so it is counted as missing; 2 and 1 keep this order although the
    // events come as 1, 2.
    const Playlist playlist{
        "Mixed", {{2, {}, {}, {}, false}, {9, {}, {}, {}, false}, {1, {}, {}, {}, false}}};
    const Playlists::Resolved resolved = Playlists::resolve(playlist, events);
    ASSERT_EQ(resolved.items.size(), 2u);
    EXPECT_EQ(resolved.items[0].clip, events[1]) << "the playlist's order, not the register's";
    EXPECT_EQ(resolved.items[1].clip, events[0]);
    EXPECT_EQ(resolved.missing, 1);
}

TEST(Playlist, CutsAddTheLeadsAndStayInsideTheVideo)
{
    struct Case
    {
        const char *name;
        Micros start, end, leadIn, leadOut, syncOffset;
        std::optional<std::pair<Micros, Micros>> cut; // in the file; none: left out
    };
    // The cut runs from start + offset - leadIn to end + offset + leadOut, held within 0 to 60 s.
    // With leads of 3 s and 4 s, 10 to 18 becomes 7 to 22; with both at -1 s, 10 to 12 shrinks to
    // 11 to 11, and nothing is left.
    const Case cases[] = {
        {"as tagged, moved by the offset", 10s, 18s, 0s, 0s, 2s, {{12s, 20s}}},
        {"leads widen", 10s, 18s, 3s, 4s, 0s, {{7s, 22s}}},
        {"negative leads trim", 10s, 18s, -2s, -1s, 0s, {{12s, 17s}}},
        {"held at the video's start", 2s, 8s, 5s, 0s, 0s, {{0s, 8s}}},
        {"held at the video's end", 55s, 59s, 0s, 5s, 0s, {{55s, 60s}}},
        {"starts after the video ends", 61s, 65s, 0s, 0s, 0s, std::nullopt},
        {"trimmed to nothing", 10s, 12s, -1s, -1s, 0s, std::nullopt},
    };
    for (const Case &c : cases) {
        const TagEventPtr event = clip(1, "ATT", c.start, c.end);
        const PlaylistCuts cuts = playlistCuts({{{1, {}, c.leadIn, c.leadOut, false}, event}},
                                               {c.syncOffset, 0s, 60s, nameOnDefaultBoard});
        if (!c.cut) {
            EXPECT_TRUE(cuts.cuts.empty()) << c.name;
            // A clip trimmed to nothing is counted here too, not just one past the end of the
            // video.
            EXPECT_EQ(cuts.outsideTheVideo, 1) << c.name;
            continue;
        }
        ASSERT_EQ(cuts.cuts.size(), 1u) << c.name;
        EXPECT_EQ(cuts.cuts[0].reel.start, c.cut->first) << c.name;
        EXPECT_EQ(cuts.cuts[0].reel.end, c.cut->second) << c.name;
    }
}

TEST(Playlist, ATitleIsTheAnalystsOrTheTagItsLabelsAndTheMatchTime)
{
    const TagEventPtr shot = clip(1, "SHOT", 754s, 760s, {"SB", "GOAL"});
    const TagEventPtr attack = clip(2, "ATT", 65s, 70s);
    // The video length is 0 here, yet the clip at 754 s is still cut: a length of zero sets no
    // end.
    const PlaylistCuts cuts = playlistCuts(
        {{{1, {}, 0s, 0s, true}, shot}, {{2, "  Press: \"high\"  ", 0s, 0s, false}, attack}},
        {5s, 0s, 0s, nameOnDefaultBoard});
    ASSERT_EQ(cuts.cuts.size(), 2u);
    // 754 s is 12 × 60 + 34, hence 12:34: the title shows match time, without the 5 s offset that
    // would make it 12:39.
    EXPECT_EQ(cuts.cuts[0].reel.title, QString::fromUtf8("Shot · Kick in, Goal · 12:34"));
    EXPECT_TRUE(cuts.cuts[0].reel.fadeAfter);
    EXPECT_EQ(cuts.cuts[1].reel.title, "  Press: \"high\"  ") << "typed titles stay as typed";
    // The tag's own name is given even when a typed title replaces it.
    EXPECT_EQ(cuts.cuts[1].tagName, nameOnDefaultBoard("ATT"));
}

} // namespace
