/*
 * Converts between an edit list and its XML in both directions. Reading decodes the bytes, walks
 * the XML tokens with a path of open element names, and gathers values in one scratch record; as
 * each element closes its text is stored first, and then a completed label, row or instance is
 * moved into its owner. A refusal ends the reading with no partial list, whereas a bad time only
 * marks its instance.
 */
#include "interchange/EditListXml.h"

#include "app/Platform.h"
#include "interchange/XmlText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace EditListXml {

namespace {

// 16-bit channels, as the suites write them.
QString channel(Argb colour, int shift)
{
    // 257 maps 0-255 exactly onto 0-65535: 255 gives 65535 and 128 gives 32896, which channelByte
    // divides back to 128.
    return QString::number(((colour >> shift) & 0xFF) * 257);
}

// A channel read back: 0-65535, anything else clamped.
Argb channelByte(const QString &text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    // Text that is no whole number, such as "12.5", counts as 0.
    return ok ? static_cast<Argb>(std::clamp(value, 0LL, 65535LL) / 257) : 0;
}

// A plain decimal: digits, optionally a point and more digits (".5" too), optionally signed. No
// exponent, no "inf" or "nan": a time is never written so.
std::optional<double> secondsFrom(const QString &text)
{
    // "12", "12." and "-0.5" pass; "1,5" and "1e3" do not. At most 12 digits may stand before the
    // point.
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*[-+]?(\\d{1,12}(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// What has been read so far. The start and end stay text until their instance closes, as only then
// is it known whether one is missing. The error is set only when finish returns false.
struct Reading
{
    EditList list;
    EditInstance instance;
    EditLabel label;
    EditRow row;
    QString startText;
    QString endText;
    int red = 0;
    int green = 0;
    int blue = 0;
    std::optional<EditListRefusal> error;
};

// What an element's text means, by where it stands: the path of element names down to it.
void take(Reading &reading, const QStringList &path, const QString &text)
{
    // Only the element and its direct parent decide, and names are case-sensitive. Elements not
    // listed here, such as the ID that write puts out, are ignored. If an element is repeated, the
    // last one wins.
    const QString &name = path.last();
    const QString parent = path.size() > 1 ? path.at(path.size() - 2) : QString();
    if (parent == QLatin1String("instance")) {
        if (name == QLatin1String("start"))
            reading.startText = text;
        else if (name == QLatin1String("end"))
            reading.endText = text;
        else if (name == QLatin1String("code"))
            reading.instance.code = text.trimmed();
        else if (name == QLatin1String("free_text"))
            reading.instance.freeText = text;
    } else if (parent == QLatin1String("label")) {
        if (name == QLatin1String("group"))
            reading.label.group = text.trimmed();
        else if (name == QLatin1String("text"))
            reading.label.text = text.trimmed();
    } else if (parent == QLatin1String("row")) {
        if (name == QLatin1String("code"))
            reading.row.code = text.trimmed();
        else if (name == QLatin1String("R"))
            reading.red = static_cast<int>(channelByte(text));
        else if (name == QLatin1String("G"))
            reading.green = static_cast<int>(channelByte(text));
        else if (name == QLatin1String("B"))
            reading.blue = static_cast<int>(channelByte(text));
    } else if (parent == QLatin1String("SESSION_INFO") && name == QLatin1String("start_time")) {
        reading.list.startTime = text.trimmed();
    }
}

// An element closed: instances, labels and rows are complete.
bool finish(Reading &reading, const QStringList &path)
{
    // Runs after take, with the closing element still last in the path. Each finished record is
    // reset so that the next one inherits nothing from it.
    const QString &name = path.last();
    const QString parent = path.size() > 1 ? path.at(path.size() - 2) : QString();
    if (name == QLatin1String("label") && parent == QLatin1String("instance")) {
        // A label without text is dropped, even if it names a group.
        if (!reading.label.text.isEmpty())
            reading.instance.labels.push_back(reading.label);
        reading.label = {};
    } else if (name == QLatin1String("row") && parent == QLatin1String("ROWS")) {
        // Always opaque. R 65535, G 32896 and B 0 give 0xFFFF8000; a channel left out counts as 0,
        // so a row with none of them is black rather than EditRow's default white.
        reading.row.colour = 0xFF000000u | (static_cast<Argb>(reading.red) << 16)
                             | (static_cast<Argb>(reading.green) << 8)
                             | static_cast<Argb>(reading.blue);
        if (!reading.row.code.isEmpty())
            reading.list.rows.push_back(reading.row);
        reading.row = {};
        reading.red = reading.green = reading.blue = 0;
    } else if (name == QLatin1String("instance")) {
        // Checked before adding, so the 100,000th instance is still taken and the next one refuses
        // the file.
        if (reading.list.instances.size() >= kMaxInstances) {
            reading.error = EditListRefusal{EditListRefusal::Why::tooManyInstances, {}, {}};
            return false;
        }
        // Each time is judged alone and the worse problem kept, by the order of the enum: an empty
        // start with an end of "90000" is beyondADay, as 90000 exceeds 86400. With start "12.5"
        // and end "abc" the start is kept and only the end is NaN.
        for (auto [text, target] : {std::pair{&reading.startText, &reading.instance.start},
                                    std::pair{&reading.endText, &reading.instance.end}}) {
            // One instance whose time cannot be read is skipped and counted by the import; the
            // file as a whole is still read.
            *target = std::nan("");
            if (text->trimmed().isEmpty()) {
                reading.instance.timeProblem
                    = std::max(reading.instance.timeProblem, EditInstance::TimeProblem::missing);
                continue;
            }
            const auto seconds = secondsFrom(*text);
            if (!seconds) {
                reading.instance.timeProblem
                    = std::max(reading.instance.timeProblem, EditInstance::TimeProblem::unreadable);
                continue;
            }
            // Compares the size without the sign, so -5 passes here, as does exactly 86400.
            if (std::abs(*seconds) > EditInstance::kMaxSeconds) {
                reading.instance.timeProblem
                    = std::max(reading.instance.timeProblem, EditInstance::TimeProblem::beyondADay);
                continue;
            }
            *target = *seconds;
        }
        reading.list.instances.push_back(std::move(reading.instance));
        reading.instance = {};
        reading.startText.clear();
        reading.endText.clear();
    }
    return true;
}

using Refused = Result<EditList, EditListRefusal>;

// For the reasons whose sentence needs no detail.
Refused refusal(EditListRefusal::Why why)
{
    return Refused::failure({why, {}, {}});
}

} // namespace

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 3);
}

QByteArray write(const EditList &list)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("file"));
    xml.writeStartElement(QStringLiteral("SESSION_INFO"));
    xml.writeTextElement(QStringLiteral("start_time"), list.startTime);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ALL_INSTANCES"));
    int id = 0;
    for (const EditInstance &instance : list.instances) {
        xml.writeStartElement(QStringLiteral("instance"));
        // Numbered from 1 by position in the list; the reader does not keep these numbers.
        xml.writeTextElement(QStringLiteral("ID"), QString::number(++id));
        xml.writeTextElement(QStringLiteral("start"), secondsText(instance.start));
        xml.writeTextElement(QStringLiteral("end"), secondsText(instance.end));
        xml.writeTextElement(QStringLiteral("code"), instance.code);
        for (const EditLabel &label : instance.labels) {
            xml.writeStartElement(QStringLiteral("label"));
            // An empty group is left out, and reads back as empty.
            if (!label.group.isEmpty())
                xml.writeTextElement(QStringLiteral("group"), label.group);
            xml.writeTextElement(QStringLiteral("text"), label.text);
            xml.writeEndElement();
        }
        if (!instance.freeText.isEmpty())
            xml.writeTextElement(QStringLiteral("free_text"), instance.freeText);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWS"));
    for (const EditRow &row : list.rows) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeTextElement(QStringLiteral("code"), row.code);
        // Shifts 16, 8 and 0 pick red, green and blue. Alpha is not written.
        xml.writeTextElement(QStringLiteral("R"), channel(row.colour, 16));
        xml.writeTextElement(QStringLiteral("G"), channel(row.colour, 8));
        xml.writeTextElement(QStringLiteral("B"), channel(row.colour, 0));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

Result<EditList, EditListRefusal> read(QByteArrayView bytes)
{
    if (bytes.size() > kMaxBytes)
        return refusal(EditListRefusal::Why::tooLarge);
    const auto decoded = xmlText(bytes);
    if (!decoded)
        return Refused::failure(decoded.error());
    QXmlStreamReader xml(decoded.value().toUtf8());
    Reading reading;
    QStringList path;
    QString text;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // The built-in ones such as &amp; arrive as ordinary characters, so they do not end up
            // here.
            return refusal(EditListRefusal::Why::entities);
        case QXmlStreamReader::StartElement:
            // Tested before the push, so 32 open elements are allowed and the 33rd is refused.
            if (path.size() >= kMaxDepth)
                return refusal(EditListRefusal::Why::tooDeep);
            path.push_back(xml.name().toString());
            sawRoot = true;
            // Drops the white space between a parent's tag and its child, so that an element's
            // text starts empty.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // Appended, because one element's text can come in several pieces, for instance around
            // a comment or CDATA.
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // The order matters: take stores this element's text, finish may then complete a
            // record, and both need the path before its last name is removed.
            take(reading, path, text);
            if (!finish(reading, path))
                return Refused::failure(*reading.error);
            path.pop_back();
            text.clear();
            break;
        default:
            break;
        }
    }
    // The loop also ends on an error, so this check must come before the list is handed out.
    if (xml.hasError())
        return Refused::failure({EditListRefusal::Why::notWellFormed,
                                 QString::number(xml.lineNumber()),
                                 xml.errorString()});
    if (!sawRoot)
        return refusal(EditListRefusal::Why::noXml);
    return std::move(reading.list);
}

Result<EditList, EditListRefusal> readFile(const QString &path)
{
    QFile input(path);
    // A pipe or a device would block the reader or never end.
    if (!Platform::isRegularFile(path))
        return refusal(EditListRefusal::Why::notAFile);
    // Asks the file system for the size, so an oversized file is turned away without loading it.
    if (QFileInfo(path).size() > kMaxBytes)
        return refusal(EditListRefusal::Why::tooLarge);
    if (!input.open(QIODevice::ReadOnly))
        return refusal(EditListRefusal::Why::cannotOpen);
    // The file can grow after the size check. Asking for one byte more than the limit lets read
    // notice that and refuse, instead of parsing a cut-off text.
    return read(input.read(kMaxBytes + 1));
}

} // namespace EditListXml
