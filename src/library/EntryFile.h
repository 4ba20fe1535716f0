#pragma once

#include "library/MatchInfo.h"

#include <optional>
#include <string>
#include <string_view>

// A library file: the match file's object with its MatchInfo as one more member, "library". The
// match reader passes over that member, so the file opens as a match as it stands.
namespace EntryFile {

// The text with `info` as its "library" member, replacing one already there; nothing when the
// text is not a JSON object. A match as the autosave writes it has no such member, and its text is
// extended rather than parsed again: an open match can be tens of megabytes.
std::optional<std::string> withInfo(std::string_view matchText, const MatchInfo &info);

// The library file holds this match text and nothing later: the same text, or the text with its
// info added as withInfo() adds it to an autosaved match. Told without parsing either.
bool holdsOnly(std::string_view entryText, std::string_view matchText);

// What the list shows of a file, read without keeping its clips.
struct Facts
{
    std::optional<MatchInfo> info;
    long long tags = 0;
    QString videoPath;
};

enum class Trouble { none, unreadable, newerVersion };

struct Reading
{
    Trouble trouble = Trouble::none;
    Facts facts;
};

Reading read(std::string_view text);

} // namespace EntryFile
