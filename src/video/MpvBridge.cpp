/*
 * Passes each request on to the player, waits for its answer and turns a failure into a log line
 * plus a plain false, empty value or fallback. The tasks use the log and the player after waiting,
 * so both must outlive a running task. tune(), readFps() and frameStep() build on the three basic
 * calls, which do the logging for them.
 */
#include "video/MpvBridge.h"

#include "video/Player.h"

#include <QCoroTask>

#include <cmath>

MpvBridge::MpvBridge(Player &player)
    : m_player(player)
{}

QCoro::Task<bool> MpvBridge::setProperty(QString name, QString value)
{
    const auto result = co_await m_player.setProperty(name, value);
    if (result) {
        m_log << QStringLiteral("set %1=%2  OK").arg(name, value);
        co_return true;
    }
    m_log << QStringLiteral("set %1=%2  FAILED: %3").arg(name, value, result.error());
    co_return false;
}

QCoro::Task<std::optional<QString>> MpvBridge::getProperty(QString name)
{
    const auto result = co_await m_player.getProperty(name);
    if (result)
        co_return result.value();
    m_log << QStringLiteral("get %1 FAILED: %2").arg(name, result.error());
    co_return std::nullopt;
}

QCoro::Task<bool> MpvBridge::command(QStringList arguments)
{
    const auto result = co_await m_player.command(arguments);
    if (result)
        co_return true;
    m_log << QStringLiteral("command %1 FAILED: %2")
                 .arg(arguments.join(QLatin1Char(' ')), result.error());
    co_return false;
}

QCoro::Task<bool> MpvBridge::tune()
{
    // A refused later option shows only in the log and does not stop the ones after it.
    const bool exactSeeks = co_await setProperty(QStringLiteral("hr-seek"), QStringLiteral("yes"));
    co_await setProperty(QStringLiteral("hr-seek-framedrop"), QStringLiteral("no"));
    co_await setProperty(QStringLiteral("cache"), QStringLiteral("yes"));
    co_await setProperty(QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("64MiB"));
    co_return exactSeeks;
}

QCoro::Task<std::optional<double>> MpvBridge::readFps()
{
    // The rate stated by the container is asked first; the one estimated from decoded frames
    // serves when that is missing, not a number, or outside 0 to 1000, both ends excluded.
    const QStringList properties{QStringLiteral("container-fps"),
                                 QStringLiteral("estimated-vf-fps")};
    for (const QString &property : properties) {
        const auto text = co_await getProperty(property);
        bool ok = false;
        const double fps = text ? text->toDouble(&ok) : 0.0;
        if (ok && fps > 0 && fps < 1000) {
            // Written like a decimal with at least one fraction digit: 25.0, 29.97.
            QString shown = QString::number(fps, 'g', 15);
            if (!shown.contains(QLatin1Char('.')) && !shown.contains(QLatin1Char('e')))
                shown += QStringLiteral(".0");
            m_log << QStringLiteral("fps from %1 = %2").arg(property, shown);
            co_return fps;
        }
    }
    m_log << QStringLiteral("fps: could not read from libmpv");
    co_return std::nullopt;
}

QCoro::Task<bool> MpvBridge::hasVideoStream()
{
    // Asked of the player itself: a file without video is an answer, not a failure to log.
    const auto track = co_await m_player.getProperty(QStringLiteral("current-tracks/video/id"));
    // Two things must hold: the request succeeded, and it brought a value.
    co_return track &&track.value().has_value();
}

QCoro::Task<QString> MpvBridge::frameStep(bool forward, double fps)
{
    const QString name = forward ? QStringLiteral("frame-step") : QStringLiteral("frame-back-step");
    QStringList arguments{name};
    const bool done = co_await command(arguments);
    if (done)
        co_return QStringLiteral("mpv ") + name;
    // Reached only when libmpv refused the step. At 25 fps a frame is 40,000 microseconds, added
    // to or taken from the last known position and never going below zero. The rate must be above
    // zero, as it is the divisor here. The text returned names the way taken, not whether the seek
    // arrived.
    const Micros frame{static_cast<std::int64_t>(std::llround(1'000'000.0 / fps))};
    const Micros target = std::max(Micros{0}, m_player.position() + (forward ? frame : -frame));
    co_await m_player.seek(target);
    co_return QStringLiteral("seek fallback (%1 fps)").arg(fps, 0, 'f', 2);
}
