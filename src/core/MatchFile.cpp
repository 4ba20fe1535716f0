/*
 * Turns a match into compact JSON text and back. Writing appends the members straight into one
 * string, while reading takes two steps: parse() checks the frame of the text and turns the clips
 * into events as they stream by, and restore() then builds the board, adds the buttons that clips
 * need and repairs clip ids. What cannot be read is counted on the way and handed on in LeftOut,
 * so one bad clip or time does not cost the whole match.
 */
#include "core/MatchFile.h"

#include "app/JsonNumbers.h"
#include "board/BoardJson.h"
#include "core/TagEventJson.h"

#include <algorithm>
#include <unordered_set>

std::string MatchFile::encode(const MatchSnapshot &snapshot)
{
    std::string out;
    encodeInto(out, snapshot);
    return out;
}

void MatchFile::encodeInto(std::string &out, const MatchSnapshot &snapshot)
{
    out.clear();
    out.reserve(encodedSizeHint(snapshot.events.size()));
    out += "{\"version\":1,\"board\":";
    out += dumpCompact(boardToJson(snapshot.board));
    out += ",\"events\":[";
    if (snapshot.clipTexts) {
        snapshot.clipTexts->appendAll(out, snapshot.events, snapshot.clock);
    } else {
        for (std::size_t i = 0; i < snapshot.events.size(); ++i) {
            if (i > 0)
                out.push_back(',');
            appendTagEventJson(out, *snapshot.events[i], snapshot.clock);
        }
    }
    out += "],\"clockMs\":";
    out += std::to_string(toWholeMs(snapshot.clock));
    out += ",\"syncOffsetMs\":";
    out += std::to_string(toWholeMs(snapshot.syncOffset));
    if (snapshot.videoPath) {
        out += ",\"videoPath\":";
        appendJsonString(out, snapshot.videoPath->toStdString());
    }
    if (!snapshot.matchId.isEmpty()) {
        out += ",\"matchId\":";
        appendJsonString(out, snapshot.matchId.toStdString());
    }
    out.push_back('}');
}

std::optional<MatchFile> MatchFile::parse(std::string_view text)
{
    MatchFile file;
    // Counted here, kept only if the text proves to be a match file.
    auto json = parseJsonTextStreaming(text, "events", [&file](Json &&element) {
        auto event = tagEventFromJson(element, &file.stillPartsUnreadable);
        if (event)
            file.events.push_back(std::move(event).value());
        else
            ++file.eventsUnreadable;
    });
    if (!json || !json->is_object())
        return std::nullopt;
    const auto version = json->find("version");
    const auto board = json->find("board");
    const auto events = json->find("events");
    // The order of the tests matters: an iterator is compared with end() before it is
    // dereferenced.
    if (version == json->end() || !version->is_number() || *version != 1 || board == json->end()
        || !board->is_object() || events == json->end() || !events->is_array())
        return std::nullopt;

    file.board = std::move(*board);
    // Absent or unreadable times count as 0.
    for (auto [key, target] :
         {std::pair{"clockMs", &file.clock}, {"syncOffsetMs", &file.syncOffset}}) {
        const auto value = json->find(key);
        if (value == json->end())
            continue;
        const auto time = millisecondsFromJson(*value);
        *target = time.value_or(Micros{0});
        // An absent member never gets here, so only a time that is present but unreadable sets the
        // flag, and a good one after it does not clear it.
        file.timesUnreadable = file.timesUnreadable || !time;
    }
    // The sync offset gets no such limit: match time is the video position minus it, so an offset
    // of -5 s puts the start of the video at 5 s of the match.
    file.clock = std::max(Micros{0}, file.clock);
    const auto videoPath = json->find("videoPath");
    if (videoPath != json->end()) {
        if (videoPath->is_string())
            file.videoPath = QString::fromStdString(videoPath->get<std::string>());
        else
            file.videoPathUnreadable = true;
    }
    return file;
}

namespace {
constexpr Argb kAddedButtonGrey = 0xFF9E9E9E;

// A clip of a tag the board lacks keeps its place through a grey TAG button named after the id.
// False when the id is taken by a label, which cannot cut clips.
bool makeRoomForCategory(RestoredMatch &match, const QString &category)
{
    // This also finds a button added for an earlier clip, so ten clips of one missing tag add a
    // single button.
    if (const ButtonDef *existing = findButton(match.board, category))
        return existing->kind == ButtonKind::category;
    ButtonDef button = newButton(match.board, ButtonKind::category, Language::en);
    // Clips find their button through this id, so it has to replace the one newButton() gave.
    button.id = category;
    button.name = category;
    button.color = kAddedButtonGrey;
    match.board.buttons.push_back(std::move(button));
    match.buttonsAdded.push_back(category);
    return true;
}

// Ids name clips in exports and keep the press order; one out of range or repeated would make new
// presses repeat ids. Those clips count on after the largest good id, in file order.
void giveFreshIdsWhereNeeded(std::vector<TagEventPtr> &events)
{
    std::unordered_set<std::int64_t> seen;
    std::int64_t largest = 0;
    std::vector<std::size_t> renumber;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::int64_t id = events[i]->id;
        if (id <= 0 || id > MatchFile::kMaxClipId || !seen.insert(id).second)
            renumber.push_back(i);
        else
            largest = std::max(largest, id);
    }
    // A second pass, because the largest good id must be known first: of the ids 5, 5, 0, 9 the
    // first 5 and the 9 stay, and the other two become 10 and 11.
    for (const std::size_t i : renumber) {
        // Copied rather than changed in place, since the MatchFile's own list still shares the old
        // clip and restore() leaves that file as it is.
        auto fresh = std::make_shared<TagEvent>(*events[i]);
        fresh->id = ++largest;
        events[i] = std::move(fresh);
    }
}
} // namespace

Result<RestoredMatch, BoardRefusal> MatchFile::restore() const
{
    auto restoredBoard = boardFromJsonLeavingOutButtons(board);
    if (!restoredBoard)
        return Result<RestoredMatch, BoardRefusal>::failure(restoredBoard.error());
    RestoredMatch match;
    match.board = std::move(restoredBoard.value().board);
    match.leftOut.buttons = restoredBoard.value().buttonsLeftOut;
    match.clock = clock;
    match.syncOffset = syncOffset;
    match.videoPath = videoPath;
    match.leftOut.videoPath = videoPathUnreadable;
    match.leftOut.times = timesUnreadable;
    match.leftOut.events = eventsUnreadable;
    match.leftOut.stillParts = stillPartsUnreadable;
    match.events.reserve(events.size());
    for (const TagEventPtr &event : events) {
        if (makeRoomForCategory(match, event->category))
            match.events.push_back(event);
        else
            ++match.leftOut.events;
    }
    // Runs after the clips were sorted out, so that a clip left out does not hold on to an id that
    // a kept one could use.
    giveFreshIdsWhereNeeded(match.events);
    return match;
}
