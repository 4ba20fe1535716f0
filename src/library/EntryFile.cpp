#include "library/EntryFile.h"

namespace EntryFile {

namespace {
constexpr std::string_view kInfoKey = "\"library\":";
constexpr std::string_view kIdKey = "\"matchId\":";

// The match format's own shape: what the reopen would accept.
bool isMatchObject(const Json &json)
{
    const auto version = json.find("version");
    const auto board = json.find("board");
    const auto events = json.find("events");
    return version != json.end() && version->is_number() && *version == 1 && board != json.end()
           && board->is_object() && events != json.end() && events->is_array();
}
} // namespace

std::optional<std::string> withInfo(std::string_view matchText, const MatchInfo &info)
{
    const Json infoJson = matchInfoToJson(info);
    // A key can only stand unescaped outside a string, so a note that mentions the word never
    // matches. A text that names no other match and has no info yet, as the autosave writes it,
    // is extended before its closing brace rather than parsed again.
    const bool hasInfo = matchText.find(kInfoKey) != std::string_view::npos;
    const bool hasId = matchText.find(kIdKey) != std::string_view::npos;
    if (!hasInfo && (!hasId || matchIdInside(matchText) == info.id)) {
        const auto last = matchText.find_last_not_of(" \t\r\n");
        const auto first = matchText.find_first_not_of(" \t\r\n");
        if (last == std::string_view::npos || matchText[first] != '{' || matchText[last] != '}')
            return std::nullopt;
        const auto beforeBrace = matchText.substr(0, last);
        const bool empty = beforeBrace.find_last_not_of(" \t\r\n") == first;
        std::string text;
        text.reserve(matchText.size() + 256);
        text.append(beforeBrace);
        if (!empty)
            text.push_back(',');
        if (!hasId) {
            text.append(kIdKey);
            appendJsonString(text, info.id.toStdString());
            text.push_back(',');
        }
        text.append(kInfoKey);
        text.append(dumpCompact(infoJson));
        text.push_back('}');
        return text;
    }
    auto json = parseJsonText(matchText);
    if (!json || !json->is_object())
        return std::nullopt;
    (*json)["matchId"] = info.id.toStdString();
    (*json)["library"] = infoJson;
    return dumpCompact(*json);
}

bool holdsOnly(std::string_view entryText, std::string_view matchText)
{
    if (entryText == matchText)
        return true;
    // withInfo() keeps the match's members and appends the id (when the text had none) and the
    // info before the closing brace.
    const auto last = matchText.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || entryText.size() <= last
        || entryText.substr(0, last) != matchText.substr(0, last) || entryText[last] != ',')
        return false;
    std::string_view added = entryText.substr(last + 1);
    if (added.starts_with(kIdKey)) {
        const auto comma = added.find(',');
        if (comma == std::string_view::npos)
            return false;
        added = added.substr(comma + 1);
    }
    return added.starts_with(kInfoKey);
}

Reading read(std::string_view text)
{
    Reading reading;
    long long tags = 0;
    const auto json = parseJsonTextStreaming(text, "events", [&tags](Json &&) { ++tags; });
    if (!json || !json->is_object())
        return {Trouble::unreadable, {}};
    const auto version = json->find("version");
    if (version != json->end() && version->is_number_integer() && *version > 1)
        return {Trouble::newerVersion, {}};
    if (!isMatchObject(*json))
        return {Trouble::unreadable, {}};
    reading.facts.tags = tags;
    const auto info = json->find("library");
    if (info != json->end())
        reading.facts.info = matchInfoFromJson(*info);
    const auto videoPath = json->find("videoPath");
    if (videoPath != json->end() && videoPath->is_string())
        reading.facts.videoPath = QString::fromStdString(videoPath->get<std::string>());
    return reading;
}

} // namespace EntryFile
