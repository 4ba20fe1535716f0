#include "app/JsonText.h"

namespace {
constexpr int kMaxDepth = 32;
}

std::optional<Json> parseJsonText(std::string_view text)
{
    bool tooDeep = false;
    Json::parser_callback_t depthGuard = [&tooDeep](int depth, Json::parse_event_t, Json &) {
        if (depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    Json value = Json::parse(text.begin(), text.end(), depthGuard, false);
    if (tooDeep || value.is_discarded())
        return std::nullopt;
    return value;
}

std::string dumpCompact(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string dumpIndented(const Json &value)
{
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}
