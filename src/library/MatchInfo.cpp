#include "library/MatchInfo.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString stringMember(const Json &value, const char *key)
{
    const auto found = value.find(key);
    return found != value.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}
} // namespace

QString newMatchId()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    return QStringLiteral("%1").arg(value & 0xFFFF'FFFF'FFFFULL, 12, 16, QLatin1Char('0'));
}

bool isMatchId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{12}$"));
    return pattern.match(id).hasMatch();
}

Json matchInfoToJson(const MatchInfo &info)
{
    Json json = Json::object();
    json["id"] = info.id.toStdString();
    json["name"] = info.name.toStdString();
    json["date"] = info.date.toString(kDateFormat).toStdString();
    json["opponent"] = info.opponent.toStdString();
    json["created"] = info.created.toUTC().toString(Qt::ISODateWithMs).toStdString();
    if (info.migrated)
        json["migrated"] = true;
    return json;
}

std::optional<MatchInfo> matchInfoFromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    MatchInfo info;
    info.id = stringMember(value, "id");
    if (!isMatchId(info.id))
        return std::nullopt;
    info.name = stringMember(value, "name");
    info.date = QDate::fromString(stringMember(value, "date"), kDateFormat);
    info.opponent = stringMember(value, "opponent");
    info.created = QDateTime::fromString(stringMember(value, "created"), Qt::ISODateWithMs);
    const auto migrated = value.find("migrated");
    info.migrated = migrated != value.end() && migrated->is_boolean() && migrated->get<bool>();
    return info;
}
