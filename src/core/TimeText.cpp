/*
 * Formats microsecond times as clock text; negative times show as zero.
 */
#include "core/TimeText.h"

QString shortTimeText(Micros t)
{
    const auto seconds = std::max<std::int64_t>(0, t.count() / 1'000'000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// 12,349,999 µs is 123 tenths, giving "0:12" and ".3".
QString clockTimeText(Micros t)
{
    const auto tenths = std::max<std::int64_t>(0, t.count() / 100'000);
    return shortTimeText(Micros{tenths / 10 * 1'000'000}) + QLatin1Char('.')
           + QString::number(tenths % 10);
}
