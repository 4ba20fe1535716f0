/*
 * Works out how far ahead of a cut ffmpeg has to seek in an MPEG stream, and writes the filter
 * text that takes the surplus off again. seeksPastThePoint tells from ffmpeg's description whether
 * a lead is needed, and keyFrameLead measures it from a packet listing. A CutLead then turns that
 * length into trim chains and into the labels that later filters read. The labels and the chains
 * test the same lead, so a graph names [lv] or [la] only when a chain can produce it.
 */
#include "export/CutLead.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Seconds for a filter's option, never in the locale's way of writing numbers.
QString seconds(Micros t)
{
    return QString::number(static_cast<double>(t.count()) / 1e6, 'f', 6);
}

} // namespace

QString CutLead::video() const
{
    return lead > Micros{0} ? QStringLiteral("[lv]") : QStringLiteral("[0:v]");
}

QString CutLead::audio() const
{
    return lead > Micros{0} ? QStringLiteral("[la]") : QStringLiteral("[0:a]");
}

QString
CutLead::sourceChains(bool withAudio, const QString &videoOut, const QString &audioOut) const
{
    if (lead <= Micros{0})
        return {};
    // trim keeps the original timestamps, so setpts restarts them at zero; without it the clip
    // would begin with a gap as long as the lead.
    QString chains = QStringLiteral("[0:v]trim=%1,setpts=PTS-STARTPTS[%2];").arg(range(), videoOut);
    if (withAudio)
        chains += QStringLiteral("[0:a]atrim=%1,asetpts=PTS-STARTPTS[%2];").arg(range(), audioOut);
    return chains;
}

QString CutLead::range() const
{
    // A lead of 2 s and a length of 5 s give "start=2.000000:end=7.000000": the end counts from
    // the seek point, not from the clip's start.
    QString range = QStringLiteral("start=%1").arg(seconds(lead));
    if (length > Micros{0})
        range += QStringLiteral(":end=%1").arg(seconds(lead + length));
    return range;
}

bool seeksPastThePoint(const QString &description)
{
    // "Input #0, mpegts, from '…'": transport and program streams have no index to seek by.
    static const QRegularExpression input(QStringLiteral("Input #0, (mpegts|mpeg),"));
    return input.match(description).hasMatch();
}

Micros keyFrameLead(const QString &framecrc)
{
    // "#tb 0: 1/90000", then a line per packet: "0, dts, pts, duration, size, hash[, F=0x..]";
    // a key frame's flags are not written.
    static const QRegularExpression timeBase(QStringLiteral("^#tb 0: (\\d+)/(\\d+)"),
                                             QRegularExpression::MultilineOption);
    const auto base = timeBase.match(framecrc);
    // Also keeps toMicros from dividing by zero.
    if (!base.hasMatch() || base.captured(2).toLongLong() <= 0)
        return {};
    // Multiplies before dividing to keep the fraction: 180000 ticks at 1/90000 become 2000000
    // microseconds.
    const auto toMicros = [&](qint64 ticks) {
        return Micros{ticks * base.captured(1).toLongLong() * 1'000'000
                      / base.captured(2).toLongLong()};
    };
    std::optional<qint64> first;
    std::optional<qint64> last;
    std::optional<qint64> previousKey;
    qint64 frame = 0;
    qint64 longest = 0;
    for (const QString &line : framecrc.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 6)
            continue;
        bool ok = false;
        // A packet without a numeric pts cannot be placed in time and is passed over.
        const qint64 pts = fields[2].trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        frame = std::max(frame, fields[3].trimmed().toLongLong());
        first = std::min(first.value_or(pts), pts);
        last = std::max(last.value_or(pts), pts);
        // Anything after the sixth field that starts with "F=" marks a packet that is not a key
        // frame.
        const bool key = std::none_of(fields.begin() + 6, fields.end(), [](const QString &f) {
            return f.trimmed().startsWith(QStringLiteral("F="));
        });
        if (!key)
            continue;
        if (previousKey)
            longest = std::max(longest, pts - *previousKey);
        previousKey = pts;
    }
    if (!first)
        return {};
    // No interval was measured, so the span from the lowest to the highest pts stands in for it.
    if (longest == 0)
        longest = *last - *first;
    return toMicros(longest + frame);
}
