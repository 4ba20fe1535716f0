/*
 * Builds clip file names from a pattern and converts that pattern to and from JSON. clipFileName()
 * collects one piece per part, or several for labels, joins them with the separator, limits the
 * length and makes sure a number or time is in the name. clipFileNames() runs it over a whole
 * export and settles the names that still collide. Reading JSON is lenient: entries of the wrong
 * type or with unknown values are skipped, while defaults stay for a missing part list or
 * separator.
 */
#include "export/NamePattern.h"

#include "export/ExportItem.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Indexed by the value of NamePart, so the order must match the enum. These words are also what
// the JSON stores, so changing one makes saved patterns lose that part.
constexpr const char *kPartNames[] = {"number", "tag", "labels", "time"};
constexpr int kLongest = 120;

QStringList labelPieces(const NamePattern &pattern, const ExportItem &item)
{
    std::vector<std::pair<QString, QString>> labels; // id, display name, in walking order
    QSet<QString> seen;
    for (int i = 0; i < item.labelIds.size(); ++i) {
        const QString &id = item.labelIds[i];
        if (pattern.hiddenLabels.contains(id) || seen.contains(id))
            continue;
        seen.insert(id);
        // Falls back to the id where the list of names is shorter than the list of ids.
        labels.emplace_back(id, item.labelNames.value(i, id));
    }
    auto position = [&pattern](const QString &id) {
        const auto index = pattern.labelOrder.indexOf(id);
        // An id without a stored position sorts behind all that have one. The stable sort then
        // keeps such labels in the item's own order: with stored order c, a, the labels a, b, c, d
        // come out as c, a, b, d.
        return index < 0 ? pattern.labelOrder.size() : index;
    };
    std::stable_sort(labels.begin(), labels.end(), [&](const auto &a, const auto &b) {
        return position(a.first) < position(b.first);
    });
    QStringList pieces;
    for (const auto &label : labels)
        pieces << sanitisedName(label.second);
    return pieces;
}

QStringList stringsAt(const Json &object, const char *key)
{
    QStringList strings;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return strings;
    for (const Json &item : *it) {
        if (item.is_string())
            strings << QString::fromStdString(item.get<std::string>());
    }
    return strings;
}

} // namespace

QString namePartName(NamePart part)
{
    return QString::fromLatin1(kPartNames[static_cast<int>(part)]);
}

std::optional<NamePart> namePartFromName(const QString &name)
{
    for (NamePart part : kNameParts) {
        if (namePartName(part) == name)
            return part;
    }
    return std::nullopt;
}

QString sanitisedName(const QString &name)
{
    // Every run of characters other than ASCII letters and digits becomes one "-", and none is
    // left at either end.
    QString piece;
    piece.reserve(name.size());
    bool pendingHyphen = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool kept
            = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!kept) {
            pendingHyphen = true;
            continue;
        }
        // The hyphen is written only when a kept character follows and something stands before it:
        // " Corner / left " becomes "Corner-left". A name without ASCII letters or digits comes
        // out empty.
        if (pendingHyphen && !piece.isEmpty())
            piece += u'-';
        pendingHyphen = false;
        piece += c;
    }
    return piece;
}

QString timePiece(Micros fileStart)
{
    // Fractions of a second are dropped and minutes do not roll over into hours: 3,725,900,000 µs
    // gives 3725 seconds and so "62m05s".
    const qint64 seconds = fileStart.count() / 1'000'000;
    return QStringLiteral("%1m%2s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString clipFileName(const NamePattern &pattern, const ExportItem &item)
{
    // Padded to at least three digits: 7 becomes "007", while 1234 stays whole.
    const QString number = QStringLiteral("%1").arg(item.number, 3, 10, QLatin1Char('0'));
    QStringList pieces;
    for (NamePart part : pattern.parts) {
        switch (part) {
        case NamePart::number:
            pieces << number;
            break;
        case NamePart::tag:
            pieces << sanitisedName(item.tagName);
            break;
        case NamePart::labels:
            pieces << labelPieces(pattern, item);
            break;
        case NamePart::time:
            pieces << timePiece(item.fileStart);
            break;
        }
    }
    // An empty tag or label would otherwise leave two separators in a row.
    pieces.removeAll(QString());
    QString joined = pieces.join(pattern.separator);
    if (joined.size() > kLongest) {
        static const QRegularExpression trailing(QStringLiteral("[-_]+$"));
        // The cut can fall right behind a separator or hyphen, which would then stand just before
        // the extension.
        joined = joined.left(kLongest).remove(trailing);
    }
    // Tag and labels can be the same for many clips, so only the number or the time counts as
    // telling them apart.
    const bool unique = std::any_of(pattern.parts.begin(), pattern.parts.end(), [](NamePart p) {
        return p == NamePart::number || p == NamePart::time;
    });
    if (!joined.isEmpty() && unique)
        return joined + QStringLiteral(".mp4");
    // The number goes in front after the shortening, so it is never cut off: item 7 with only the
    // tag "Goal" becomes "007_Goal.mp4", and with no pieces at all "007.mp4".
    return number + (joined.isEmpty() ? QString() : pattern.separator + joined)
           + QStringLiteral(".mp4");
}

QStringList clipFileNames(const NamePattern &pattern, const std::vector<ExportItem> &items)
{
    QStringList names;
    QSet<QString> taken;
    for (const ExportItem &item : items) {
        const QString name = clipFileName(pattern, item);
        const QString stem = name.chopped(4); // ".mp4"
        QString unique = name;
        // Numbered names are checked against the taken ones too: "Goal.mp4", "goal.mp4",
        // "Goal.mp4" become "Goal.mp4", "goal (2).mp4", "Goal (3).mp4".
        for (int copy = 2; taken.contains(unique.toCaseFolded()); ++copy)
            unique = QStringLiteral("%1 (%2).mp4").arg(stem).arg(copy);
        taken.insert(unique.toCaseFolded());
        names << unique;
    }
    return names;
}

Json namePatternToJson(const NamePattern &pattern)
{
    Json object = Json::object();
    Json parts = Json::array();
    for (NamePart part : pattern.parts)
        parts.push_back(namePartName(part).toStdString());
    object["parts"] = parts;
    object["separator"] = pattern.separator.toStdString();
    // Left out when empty; namePatternFromJson() reads a missing key as an empty list, so nothing
    // is lost.
    if (!pattern.labelOrder.isEmpty()) {
        Json order = Json::array();
        for (const QString &id : pattern.labelOrder)
            order.push_back(id.toStdString());
        object["labelOrder"] = order;
    }
    if (!pattern.hiddenLabels.isEmpty()) {
        // Sorted, so the same choice always writes the same file.
        QStringList hidden(pattern.hiddenLabels.begin(), pattern.hiddenLabels.end());
        hidden.sort();
        Json array = Json::array();
        for (const QString &id : hidden)
            array.push_back(id.toStdString());
        object["hiddenLabels"] = array;
    }
    return object;
}

NamePattern namePatternFromJson(const Json &object)
{
    NamePattern pattern;
    if (!object.is_object() || object.empty())
        return pattern;
    if (const auto parts = object.find("parts"); parts != object.end() && parts->is_array()) {
        // Once the key holds an array, the defaults no longer apply: an empty array means no
        // parts, and the names then consist of the number alone.
        pattern.parts.clear();
        for (const Json &item : *parts) {
            if (!item.is_string())
                continue;
            const auto part = namePartFromName(QString::fromStdString(item.get<std::string>()));
            // A part listed twice counts once, at its first place.
            if (part
                && std::find(pattern.parts.begin(), pattern.parts.end(), *part)
                       == pattern.parts.end())
                pattern.parts.push_back(*part);
        }
    }
    if (const auto separator = object.find("separator");
        separator != object.end() && separator->is_string()) {
        const QString text = QString::fromStdString(separator->get<std::string>());
        if (text == QLatin1String("_") || text == QLatin1String("-"))
            pattern.separator = text;
    }
    pattern.labelOrder = stringsAt(object, "labelOrder");
    const QStringList hidden = stringsAt(object, "hiddenLabels");
    pattern.hiddenLabels = QSet<QString>(hidden.begin(), hidden.end());
    return pattern;
}
