/*
 * Converts release manifests between JSON and UpdateManifest, and holds the path and version rules
 * that go with them. Inside fromJson() the small readers throw ReadError at the first bad member,
 * and its catch block turns that into a failed Result, so the exception does not leave the
 * function. Paths are tested in normalised form but stored as written. toJson() writes the same
 * members back, and compareVersions() works on plain version texts, independent of the rest.
 */
#include "update/UpdateManifest.h"

#include <QRegularExpression>
#include <QStringList>

namespace UpdateManifests {
namespace {

// Carries the finished error text from a reader or path check up to fromJson(), which saves each
// caller from passing failures along.
struct ReadError
{
    QString text;
};

QString requiredText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw ReadError{QStringLiteral("\"%1\" is missing or not a text").arg(key)};
    return QString::fromStdString(it->get<std::string>());
}

// Missing and null both give an empty text; a value of another type is still an error, not treated
// as absent.
QString optionalText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw ReadError{QStringLiteral("\"%1\" is not a text").arg(key)};
    return QString::fromStdString(it->get<std::string>());
}

qint64 requiredInteger(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        throw ReadError{QStringLiteral("\"%1\" is missing or not a number").arg(key)};
    const double value = it->get<double>();
    // Written as a negated range so that a NaN would be refused too. The upper bound lies just
    // below 2^53, where a double still holds every whole number exactly, and keeps the cast within
    // qint64. A fraction is cut off: 12.7 gives 12.
    if (!(value >= 0 && value < 9.0e15))
        throw ReadError{QStringLiteral("\"%1\" is out of range").arg(key)};
    return static_cast<qint64>(value);
}

// Returns a reference into `object`, or `none` itself when an optional list is missing or null, so
// both must outlive the result. All entries are checked to be objects before the caller sees the
// first one.
const Json &objectsOf(const Json &object, const char *key, bool required, const Json &none)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required)
            throw ReadError{QStringLiteral("\"%1\" is missing").arg(key)};
        return none;
    }
    if (!it->is_array())
        throw ReadError{QStringLiteral("\"%1\" is not a list").arg(key)};
    for (const Json &item : *it) {
        if (!item.is_object())
            throw ReadError{QStringLiteral("an entry of \"%1\" is not an object").arg(key)};
    }
    return *it;
}

// "/"-separated segments with "." dropped and ".." taking one back; a ".." that would leave the
// start is kept, so the caller can see the escape.
QString normalised(const QString &path)
{
    QStringList kept;
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        // "a/./b/../c" becomes "a/c". In "a/../../b" the first ".." removes "a", the second finds
        // nothing to take back and stays, giving "../b". A ".." is not removed by another one, so
        // "../.." keeps both.
        if (segment == QLatin1String("..") && !kept.isEmpty() && kept.last() != QLatin1String(".."))
            kept.removeLast();
        else
            kept << segment;
    }
    return kept.join(QLatin1Char('/'));
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

bool hasDriveLetter(const QString &path)
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    return driveLetter.match(path).hasMatch();
}

// The target resolved against the link's folder. A target that is unsafe on its own (empty,
// absolute, a drive, a backslash) is checked as it stands: joining it to a folder would hide that.
QString resolvedTarget(const UpdateLink &link)
{
    const QString &target = link.target;
    if (target.isEmpty() || target.startsWith(QLatin1Char('/'))
        || target.contains(QLatin1Char('\\')) || hasDriveLetter(target))
        return target;
    // A link's target counts from the folder the link is in. For a link at "lib/a", the target
    // "../b" resolves to "b" and stays inside, while "../../b" resolves to "../b" and is refused.
    const QString folder = folderOf(link.path);
    return normalised(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

void requireSafe(const QString &path)
{
    if (const auto error = unsafePathError(path))
        throw ReadError{*error};
}

} // namespace

std::optional<QString> unsafePathError(const QString &path)
{
    // The leading slash and drive are looked for in the path as given, because normalising drops
    // empty segments and would turn "/etc" into a harmless-looking "etc". The climb is looked for
    // in the normalised form, as ".." or a leading "../", so a name such as "..cache" passes.
    const QString n = normalised(path);
    const bool unsafe = path.isEmpty() || path.contains(QLatin1Char('\\'))
                        || path.startsWith(QLatin1Char('/')) || hasDriveLetter(path)
                        || n == QLatin1String("..") || n.startsWith(QLatin1String("../"));
    if (!unsafe)
        return std::nullopt;
    return QStringLiteral("unsafe path in update: %1").arg(path);
}

Result<UpdateManifest> fromJson(const Json &object)
{
    if (!object.is_object())
        return Result<UpdateManifest>::failure(QStringLiteral("update list unreadable"));
    try {
        const auto app = object.find("app");
        // Compared before any other member is read, so a manifest for something else gets this
        // message and not one about a missing field.
        if (app == object.end() || !app->is_string() || app->get<std::string>() != "kavrin")
            return Result<UpdateManifest>::failure(QStringLiteral("not a Kavrin update"));
        UpdateManifest manifest;
        manifest.platform = requiredText(object, "platform");
        manifest.version = requiredText(object, "version");
        manifest.date = optionalText(object, "date");
        manifest.notes = optionalText(object, "notes");
        // objectsOf() may hand back this very object by reference, so it has to live as long as
        // both loops.
        const Json none = Json::array();
        static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
        for (const Json &item : objectsOf(object, "files", true, none)) {
            UpdateFile file;
            file.path = requiredText(item, "path");
            file.sha256 = requiredText(item, "sha256");
            file.size = requiredInteger(item, "size");
            file.packed = requiredInteger(item, "packed");
            const auto exec = item.find("exec");
            // A missing "exec" or one that is not a boolean means false here, unlike the other
            // members, whose wrong type is an error.
            file.exec = exec != item.end() && exec->is_boolean() && exec->get<bool>();
            requireSafe(file.path);
            if (!digest.match(file.sha256).hasMatch())
                throw ReadError{QStringLiteral("bad hash for %1").arg(file.path)};
            manifest.files.push_back(std::move(file));
        }
        // A release of nothing would install nothing and then claim the new version.
        if (manifest.files.empty())
            throw ReadError{QStringLiteral("the update lists no files")};
        for (const Json &item : objectsOf(object, "links", false, none)) {
            UpdateLink link{requiredText(item, "path"), requiredText(item, "target")};
            requireSafe(link.path);
            // The link's own place and the place it points to are checked separately, since a link
            // inside the install folder can still lead out of it.
            requireSafe(resolvedTarget(link));
            manifest.links.push_back(std::move(link));
        }
        return manifest;
    } catch (const ReadError &error) {
        return Result<UpdateManifest>::failure(error.text);
    }
}

// "exec" is written only when true, which fromJson() reads back the same way. An empty date or
// notes is written as an empty text and also reads back equal.
Json toJson(const UpdateManifest &manifest)
{
    Json files = Json::array();
    for (const UpdateFile &file : manifest.files) {
        Json entry{{"path", file.path.toStdString()},
                   {"sha256", file.sha256.toStdString()},
                   {"size", file.size},
                   {"packed", file.packed}};
        if (file.exec)
            entry["exec"] = true;
        files.push_back(std::move(entry));
    }
    Json links = Json::array();
    for (const UpdateLink &link : manifest.links)
        links.push_back({{"path", link.path.toStdString()}, {"target", link.target.toStdString()}});
    return Json{{"app", "kavrin"},
                {"platform", manifest.platform.toStdString()},
                {"version", manifest.version.toStdString()},
                {"date", manifest.date.toStdString()},
                {"notes", manifest.notes.toStdString()},
                {"files", files},
                {"links", links}};
}

// Compares number by number, not as text: "1.10.0" is newer than "1.9.3" because 10 > 9, although
// "1" sorts before "9".
int compareVersions(const QString &version, const QString &current)
{
    auto numbers = [](const QString &text) {
        // Parts that are missing stay 0, so "1.2" equals "1.2.0". A piece that is not a whole
        // number also counts as 0, which makes "1.2.x" equal to them, and a fourth piece is not
        // looked at.
        std::array<long long, 3> parts{0, 0, 0};
        const QStringList pieces = text.split(QLatin1Char('.'));
        for (int i = 0; i < 3 && i < pieces.size(); ++i) {
            bool ok = false;
            const long long n = pieces[i].trimmed().toLongLong(&ok);
            parts[static_cast<std::size_t>(i)] = ok ? n : 0;
        }
        return parts;
    };
    const auto a = numbers(version);
    const auto b = numbers(current);
    for (std::size_t i = 0; i < 3; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

} // namespace UpdateManifests
