/*
 * Turns the text Ffprobe::value returns into numbers, with one empty result for a missing tool, a
 * failed run and unreadable text alike.
 */
#include "techtest/FrameRateProbe.h"

#include "techtest/Ffprobe.h"

#include <QCoroTask>
#include <QStringList>

#include <cmath>

namespace FrameRateProbe {

std::optional<double> parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    // A plain "25" is refused too: the rate has to come as a fraction such as "25/1".
    if (parts.size() != 2)
        return std::nullopt;
    bool numeratorOk = false;
    bool denominatorOk = false;
    const double numerator = parts[0].toDouble(&numeratorOk);
    const double denominator = parts[1].toDouble(&denominatorOk);
    if (!numeratorOk || !denominatorOk || denominator == 0)
        return std::nullopt;
    const double rate = numerator / denominator;
    return std::isfinite(rate) ? std::optional(rate) : std::nullopt;
}

QCoro::Task<std::optional<double>> ffprobe(QString videoPath)
{
    const auto rate = co_await Ffprobe::value(
        std::move(videoPath), QStringLiteral("v:0"), QStringLiteral("stream=r_frame_rate"));
    co_return rate ? parse(*rate) : std::nullopt;
}

QCoro::Task<std::optional<Micros>> duration(QString videoPath)
{
    const auto seconds
        = co_await Ffprobe::value(std::move(videoPath), {}, QStringLiteral("format=duration"));
    // Stays false when ffprobe gave nothing, so the one test below covers both a missing answer
    // and text that is no number. A length of 0 is accepted.
    bool ok = false;
    const double value = seconds ? seconds->toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(value) || value < 0)
        co_return std::nullopt;
    co_return fromSeconds(value);
}

} // namespace FrameRateProbe
