#include "core/MatchFile.h"

#include "app/JsonNumbers.h"
#include "board/BoardJson.h"
#include "core/TagEventJson.h"

#include <algorithm>

std::string MatchFile::encode(const MatchSnapshot &snapshot)
{
    Json json = Json::object();
    json["version"] = 1;
    json["board"] = boardToJson(snapshot.board);
    Json events = Json::array();
    for (const auto &event : snapshot.events)
        events.push_back(tagEventToJson(*event, snapshot.clock));
    json["events"] = std::move(events);
    json["clockMs"] = toWholeMs(snapshot.clock);
    json["syncOffsetMs"] = toWholeMs(snapshot.syncOffset);
    if (snapshot.videoPath)
        json["videoPath"] = snapshot.videoPath->toStdString();
    return dumpCompact(json);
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
