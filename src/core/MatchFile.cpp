#include "core/MatchFile.h"

#include "app/JsonNumbers.h"
#include "board/BoardJson.h"
#include "core/TagEventJson.h"

#include <algorithm>

std::string MatchFile::encode(const MatchSnapshot &snapshot)
{
    std::string out;
    out.reserve(256 + snapshot.events.size() * 160);
    out += "{\"version\":1,\"board\":";
    out += dumpCompact(boardToJson(snapshot.board));
    out += ",\"events\":[";
    for (std::size_t i = 0; i < snapshot.events.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        appendTagEventJson(out, *snapshot.events[i], snapshot.clock);
    }
    out += "],\"clockMs\":";
    out += std::to_string(toWholeMs(snapshot.clock));
    out += ",\"syncOffsetMs\":";
    out += std::to_string(toWholeMs(snapshot.syncOffset));
    if (snapshot.videoPath) {
        out += ",\"videoPath\":";
        appendJsonString(out, snapshot.videoPath->toStdString());
    }
    out.push_back('}');
    return out;
}

std::optional<MatchFile> MatchFile::parse(std::string_view text)
{
    const auto json = parseJsonText(text);
    if (!json || !json->is_object())
        return std::nullopt;
    const auto version = json->find("version");
    const auto board = json->find("board");
    const auto events = json->find("events");
    if (version == json->end() || !version->is_number() || *version != 1 || board == json->end()
        || !board->is_object() || events == json->end() || !events->is_array())
        return std::nullopt;

    MatchFile file;
    file.board = *board;
    for (const Json &event : *events) {
        if (event.is_object())
            file.events.push_back(event);
    }
    // Absent or unreadable times count as 0.
    for (auto [key, target] :
         {std::pair{"clockMs", &file.clock}, {"syncOffsetMs", &file.syncOffset}}) {
        const auto value = json->find(key);
        if (value != json->end())
            *target = millisecondsFromJson(*value).value_or(Micros{0});
    }
    file.clock = std::max(Micros{0}, file.clock);
    const auto videoPath = json->find("videoPath");
    if (videoPath != json->end()) {
        if (!videoPath->is_string())
            return std::nullopt;
        file.videoPath = QString::fromStdString(videoPath->get<std::string>());
    }
    return file;
}

Result<RestoredMatch> MatchFile::restore() const
{
    auto restoredBoard = boardFromJson(board);
    if (!restoredBoard)
        return Result<RestoredMatch>::failure(restoredBoard.error());
    RestoredMatch match{std::move(restoredBoard).value(), {}};
    match.events.reserve(events.size());
    for (const Json &json : events) {
        auto event = tagEventFromJson(json);
        if (!event)
            return Result<RestoredMatch>::failure(event.error());
        match.events.push_back(std::move(event).value());
    }
    return match;
}
