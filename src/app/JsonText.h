#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// Parses outside input. Deeply nested values are refused, because nlohmann copies and dumps them
// recursively and would overflow the stack; every file of ours is a few levels deep.
std::optional<Json> parseJsonText(std::string_view text);

// The same, except that each element of the array `member` of the top-level object is handed to
// `onElement` as soon as it is read instead of being kept: that member is an empty array in the
// result. A list of hundreds of thousands of objects then never stands in memory as a whole. On
// failure, elements already handed over stay handed over.
using JsonElementSink = std::function<void(Json &&element)>;
std::optional<Json> parseJsonTextStreaming(std::string_view text,
                                           std::string_view member,
                                           const JsonElementSink &onElement);

// Compact and indented text. Invalid UTF-8 inside strings is replaced rather than thrown on.
std::string dumpCompact(const Json &value);
std::string dumpIndented(const Json &value);

// Appends a string as a JSON string literal, escaped exactly as dumpCompact() escapes it; for hot
// writers that build their text directly. The input must be valid UTF-8 (QString gives that).
void appendJsonString(std::string &out, std::string_view utf8);
