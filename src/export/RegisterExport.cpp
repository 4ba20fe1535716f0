/*
 * Turns the register's events, in the order it gives them, into one JSON object under a fixed sync
 * point text.
 */
#include "export/RegisterExport.h"

#include "app/JsonText.h"
#include "core/MatchRegister.h"

std::string registerExportText(const MatchRegister &matchRegister)
{
    // Created as an array from the start, so that a register without events gives an empty list
    // and not null.
    Json events = Json::array();
    for (const auto &event : matchRegister.events()) {
        Json descriptors = Json::array();
        for (const auto &descriptor : event->descriptors)
            descriptors.push_back(descriptor.id.toStdString());
        Json json = Json::object();
        json["category"] = event->category.toStdString();
        json["startMs"] = toWholeMs(event->start);
        json["endMs"] = toWholeMs(event->end);
        json["descriptors"] = std::move(descriptors);
        events.push_back(std::move(json));
    }
    Json text = Json::object();
    text["syncPoint"] = "kick-off 1st half";
    text["events"] = std::move(events);
    return dumpIndented(text);
}
