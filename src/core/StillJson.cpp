/*
 * Writes a clip's stills as JSON text and reads them back from parsed JSON. Writing appends to one
 * growing string, from stills down to drawings and their numbers, without building a tree first.
 * Reading goes down the same levels: a level that cannot use its value returns nothing, and its
 * caller skips the entry and adds one to a shared count. An unusable optional value is counted too
 * but keeps its default, so the rest of the entry survives.
 */
#include "core/StillJson.h"

#include "app/JsonNumbers.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

struct ShapeName
{
    Drawing::Shape shape;
    const char *name;
};
// Both directions use this table, so a shape is read under the name it was written with. A shape
// without a row would be written as an arrow, and a name without a row makes its drawing
// unreadable.
constexpr std::array kShapeNames{
    ShapeName{Drawing::Shape::arrow, "arrow"},
    ShapeName{Drawing::Shape::curvedArrow, "curvedArrow"},
    ShapeName{Drawing::Shape::line, "line"},
    ShapeName{Drawing::Shape::pen, "pen"},
    ShapeName{Drawing::Shape::ellipse, "ellipse"},
    ShapeName{Drawing::Shape::zone, "zone"},
    ShapeName{Drawing::Shape::spotlight, "spotlight"},
    ShapeName{Drawing::Shape::text, "text"},
};

const char *shapeName(Drawing::Shape shape)
{
    for (const ShapeName &entry : kShapeNames)
        if (entry.shape == shape)
            return entry.name;
    return "arrow";
}

std::optional<Drawing::Shape> shapeNamed(const std::string &name)
{
    for (const ShapeName &entry : kShapeNames)
        if (name == entry.name)
            return entry.shape;
    return std::nullopt;
}

// A drawing may reach a little past the picture's edges (an arrow coming in from outside), never
// so far that a hand-edited number can make it enormous.
constexpr double kFarthestOut = 1.0;

void appendNumber(std::string &out, double value)
{
    // Never through the C library's formatting, which writes the decimal comma of the user's
    // locale (Indonesian among them) and would break the file.
    char text[48];
    const auto written
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    // "0.5000" is written "0.5": files stay short and read as written.
    std::string number(text, written.ptr);
    // Four decimals are always written, so a point is always there and stops the trimming: 100
    // goes from "100.0000" to "100." and then to "100", keeping its own zeros.
    while (number.size() > 1 && number.back() == '0')
        number.pop_back();
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which is
    // written as a plain 0.
    out += number == "-0" ? "0" : number;
}

void appendDrawing(std::string &out, const Drawing &drawing)
{
    out += "{\"shape\":\"";
    // Goes in without escaping, since the names in the table hold only letters; the drawing's text
    // can hold anything and needs appendJsonString.
    out += shapeName(drawing.shape);
    out += "\",\"points\":[";
    for (std::size_t i = 0; i < drawing.points.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out.push_back('[');
        appendNumber(out, drawing.points[i].x);
        out.push_back(',');
        appendNumber(out, drawing.points[i].y);
        out.push_back(']');
    }
    out += "],\"colour\":";
    // The name carries alpha first, so the default colour becomes "#FFFFD400" and a see-through
    // colour keeps its alpha when read back.
    appendJsonString(
        out, QColor::fromRgba(drawing.colour).name(QColor::HexArgb).toUpper().toStdString());
    out += ",\"width\":";
    appendNumber(out, drawing.width);
    // Left out when empty, which reads back the same because a new Drawing starts with an empty
    // text.
    if (!drawing.text.isEmpty()) {
        out += ",\"text\":";
        appendJsonString(out, drawing.text.toStdString());
    }
    out.push_back('}');
}

std::optional<PicturePoint> pointFromJson(const Json &value)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    // Has to come before the clamp: a NaN compares false with both limits and would pass through
    // it unchanged.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // The range is -1 to 2 on both axes: -0.2 stays as it is, while 3.5 becomes 2.
    const auto limited = [](double v) {
        return std::clamp(v, -kFarthestOut, 1.0 + kFarthestOut);
    };
    return PicturePoint{limited(x), limited(y)};
}

// A drawing that can still be drawn, counting what had to be left at its default.
std::optional<Drawing> drawingFromJson(const Json &value, int &leftOut)
{
    if (!value.is_object())
        return std::nullopt;
    const auto shape = value.find("shape");
    const auto points = value.find("points");
    if (shape == value.end() || !shape->is_string() || points == value.end() || !points->is_array())
        return std::nullopt;
    Drawing drawing;
    const auto known = shapeNamed(shape->get<std::string>());
    if (!known)
        return std::nullopt;
    drawing.shape = *known;
    for (const Json &entry : *points) {
        if (const auto point = pointFromJson(entry))
            drawing.points.push_back(*point);
        else
            ++leftOut;
    }
    // The points dropped above are already counted and the caller adds one for the drawing, so a
    // drawing whose only two points are unreadable adds three.
    if (drawing.points.empty())
        return std::nullopt;
    if (const auto colour = value.find("colour"); colour != value.end()) {
        // A value that is not a string becomes an invalid QColor, so it takes the same path as a
        // string that names no colour. A missing member keeps the default and is not counted.
        const QColor parsed
            = colour->is_string()
                  ? QColor::fromString(QString::fromStdString(colour->get<std::string>()))
                  : QColor();
        if (parsed.isValid())
            drawing.colour = parsed.rgba();
        else
            ++leftOut;
    }
    if (const auto width = value.find("width"); width != value.end()) {
        // Zero stands in for a value that is not a number, and the range test below then refuses
        // it.
        const double w = width->is_number() ? width->get<double>() : 0.0;
        if (std::isfinite(w) && w > 0.0 && w <= 100.0)
            drawing.width = w;
        else
            ++leftOut;
    }
    if (const auto text = value.find("text"); text != value.end()) {
        if (text->is_string())
            drawing.text = QString::fromStdString(text->get<std::string>());
        else
            ++leftOut;
    }
    return drawing;
}

std::optional<Still> stillFromJson(const Json &value, int &leftOut)
{
    if (!value.is_object())
        return std::nullopt;
    const auto at = value.find("videoMs");
    const auto videoAt = at != value.end() ? millisecondsFromJson(*at) : std::nullopt;
    // The frame time is the one member a still cannot do without: no default could tell which
    // frame the drawings belong to.
    if (!videoAt || *videoAt < Micros{0})
        return std::nullopt;
    Still still;
    still.videoAt = *videoAt;
    if (const auto hold = value.find("holdMs"); hold != value.end()) {
        const auto time = millisecondsFromJson(*hold);
        // Zero is allowed, as it shows the drawings without stopping. A hold of eleven minutes is
        // counted and falls back to the default three seconds instead of being cut to ten minutes.
        if (time && *time >= Micros{0} && *time <= std::chrono::minutes(10))
            still.hold = *time;
        else
            ++leftOut;
    }
    if (const auto drawings = value.find("drawings"); drawings != value.end()) {
        if (!drawings->is_array()) {
            ++leftOut;
        } else {
            for (const Json &entry : *drawings) {
                if (auto drawing = drawingFromJson(entry, leftOut))
                    still.drawings.push_back(std::move(*drawing));
                else
                    ++leftOut;
            }
        }
    }
    // A still left with no drawings is still returned, with its frame time and hold.
    return still;
}

} // namespace

void appendStillsJson(std::string &out, const std::vector<Still> &stills)
{
    if (stills.empty())
        return;
    // Starts with a comma, so the caller must have written an earlier member of the same object
    // and left that object open.
    out += ",\"stills\":[";
    for (std::size_t i = 0; i < stills.size(); ++i) {
        const Still &still = stills[i];
        if (i > 0)
            out.push_back(',');
        out += "{\"videoMs\":";
        out += std::to_string(toWholeMs(still.videoAt));
        out += ",\"holdMs\":";
        out += std::to_string(toWholeMs(still.hold));
        out += ",\"drawings\":[";
        for (std::size_t d = 0; d < still.drawings.size(); ++d) {
            if (d > 0)
                out.push_back(',');
            appendDrawing(out, still.drawings[d]);
        }
        out += "]}";
    }
    out.push_back(']');
}

StillsReading stillsFromJson(const Json &member)
{
    StillsReading reading;
    if (!member.is_array()) {
        // Counts as one, however much the unusable value holds.
        reading.leftOut = 1;
        return reading;
    }
    for (const Json &entry : member) {
        if (auto still = stillFromJson(entry, reading.leftOut))
            reading.stills.push_back(std::move(*still));
        else
            ++reading.leftOut;
    }
    // The file may list stills in any order, but a clip keeps them in order of their frames.
    std::sort(reading.stills.begin(), reading.stills.end(), [](const Still &a, const Still &b) {
        return a.videoAt < b.videoAt;
    });
    return reading;
}
