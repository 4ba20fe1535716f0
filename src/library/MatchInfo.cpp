/*
 * Turns a match's info into a JSON object and back under the same member names, leaving unset
 * optional facts out so that their absence reads back as unset.
 */
#include "library/MatchInfo.h"

#include "library/JsonMembers.h"

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

Json matchInfoToJson(const MatchInfo &info)
{
    Json json = Json::object();
    json["id"] = info.id.toStdString();
    json["name"] = info.name.toStdString();
    json["date"] = info.date.toString(kDateFormat).toStdString();
    json["opponent"] = info.opponent.toStdString();
    // UTC with milliseconds keeps the exact instant, whatever time zone the file is later read in.
    json["created"] = info.created.toUTC().toString(Qt::ISODateWithMs).toStdString();
    if (info.migrated)
        json["migrated"] = true;
    if (info.video)
        json["video"] = {{"name", info.video->name.toStdString()},
                         {"size", info.video->size},
                         {"durationMs", info.video->durationMs}};
    if (!info.sharedFrom.isEmpty())
        json["sharedFrom"] = info.sharedFrom.toStdString();
    if (!info.sessionStart.isEmpty())
        json["sessionStart"] = info.sessionStart.toStdString();
    return json;
}

std::optional<MatchInfo> matchInfoFromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    MatchInfo info;
    info.id = stringMember(value, "id");
    // The id becomes part of file names in the library, so a bad one rejects the whole object.
    if (!isMatchId(info.id))
        return std::nullopt;
    info.name = stringMember(value, "name");
    // Text that doesn't fit the pattern gives a null date, which is written back as an empty
    // string.
    info.date = QDate::fromString(stringMember(value, "date"), kDateFormat);
    info.opponent = stringMember(value, "opponent");
    info.created = QDateTime::fromString(stringMember(value, "created"), Qt::ISODateWithMs);
    const auto migrated = value.find("migrated");
    // The type check must come before get, which throws on a non-boolean: "migrated": 1 reads as
    // false.
    info.migrated = migrated != value.end() && migrated->is_boolean() && migrated->get<bool>();
    if (const auto video = value.find("video"); video != value.end() && video->is_object()) {
        VideoFacts facts{stringMember(*video, "name"),
                         integerMember(*video, "size", 0),
                         integerMember(*video, "durationMs", 0)};
        // A video without a name is dropped whole, even if its size and length are present.
        if (!facts.name.isEmpty())
            info.video = facts;
    }
    info.sharedFrom = stringMember(value, "sharedFrom");
    info.sessionStart = stringMember(value, "sessionStart");
    return info;
}
