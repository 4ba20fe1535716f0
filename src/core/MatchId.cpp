#include "core/MatchId.h"

#include <QRandomGenerator>
#include <QRegularExpression>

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

QString matchIdInside(std::string_view text)
{
    // Inside a JSON string every quote is escaped, so the key with its bare quotes can only stand
    // as a member name: a note that mentions it never matches.
    constexpr std::string_view kKey = "\"matchId\":\"";
    const auto at = text.find(kKey);
    if (at == std::string_view::npos)
        return {};
    const auto begin = at + kKey.size();
    const auto end = text.find('"', begin);
    if (end == std::string_view::npos || end - begin > 64)
        return {};
    const QString id
        = QString::fromLatin1(text.data() + begin, static_cast<qsizetype>(end - begin));
    return isMatchId(id) ? id : QString();
}
