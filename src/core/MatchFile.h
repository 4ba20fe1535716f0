#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "board/Board.h"
#include "board/BoardRefusal.h"
#include "core/ClipTextCache.h"
#include "core/MatchRegister.h"
#include "core/TagEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the workspace puts into "match.json".
struct MatchSnapshot
{
    const Board &board;
    const std::vector<TagEventPtr> &events;
    Micros clock{0};
    Micros syncOffset{0};
    std::optional<QString> videoPath;
    // The text of clips unchanged since the last encode is taken from here.
    ClipTextCache *clipTexts = nullptr;
    // The library's id of the match; not written when empty.
    QString matchId{};
};

// What reading a match left out because it could not be read.
struct LeftOut
{
    int events = 0;
    int buttons = 0;
    // Parts of drawings on clips (a still, a drawing, a value) that could not be read.
    int stillParts = 0;
    bool videoPath = false;
    bool times = false;
    // Bytes that were not UTF-8 were replaced before the file could be read.
    bool text = false;

    bool any() const
    {
        return events > 0 || buttons > 0 || stillParts > 0 || videoPath || times || text;
    }
};

// The match read back from a file: everything that could be read, and what could not.
struct RestoredMatch
{
    Board board;
    std::vector<TagEventPtr> events;
    // These events on this board, once loadRegister() built it: where the match is read, so that
    // the window only takes it over. Running clips come back off.
    std::unique_ptr<MatchRegister> matchRegister;
    Micros clock{0};
    Micros syncOffset{0};
    std::optional<QString> videoPath;
    LeftOut leftOut;
    // Clips named a tag the stored board lacks: a grey TAG button was added for each of these ids.
    std::vector<QString> buttonsAdded;
    // Filled where the match was read, so that its first save costs the window nothing.
    ClipTextCache clipTexts;

    void loadRegister()
    {
        matchRegister = std::make_unique<MatchRegister>(board);
        matchRegister->loadEvents(events);
    }
};

// The saved match. Its board stays raw until restore(), because a file whose board cannot be read
// still gives its clock, video and sync offset.
struct MatchFile
{
    Json board;
    // The clips, read as the text is: a large match's list never stands in memory as JSON.
    std::vector<TagEventPtr> events;
    int eventsUnreadable = 0;
    int stillPartsUnreadable = 0;
    Micros clock{0};
    Micros syncOffset{0};
    std::optional<QString> videoPath;
    // Members present but of the wrong kind: read as absent.
    bool videoPathUnreadable = false;
    bool timesUnreadable = false;

    // Compact JSON. Running clips are written as lasting until the snapshot's clock.
    static std::string encode(const MatchSnapshot &snapshot);
    // The same into `out`, whose memory is reused: a large match's text is tens of megabytes.
    static void encodeInto(std::string &out, const MatchSnapshot &snapshot);
    // The memory encodeInto() reserves for a match of that many clips.
    static std::size_t encodedSizeHint(std::size_t events) { return 4096 + events * 200; }
    // Nothing when the text is not a version 1 match file.
    static std::optional<MatchFile> parse(std::string_view text);

    // Clip ids above this are renumbered when read: new presses count on from the largest id, and
    // must neither repeat one nor wrap round to a negative id.
    static constexpr std::int64_t kMaxClipId = (std::int64_t{1} << 53) - 1;

    // Fails only when the board as a whole cannot be read. A button or clip that cannot be read is
    // left out and counted; a clip whose tag the board lacks gets a grey TAG button of that id
    // rather than being dropped. A clip whose id is out of range or taken by an earlier clip gets a
    // fresh one.
    Result<RestoredMatch, BoardRefusal> restore() const;
};
