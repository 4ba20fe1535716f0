#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <QStringList>

#include <optional>

class Player;

// Direct access to libmpv through a player: options, properties and commands by name, the frame
// rate probe and the single-frame step, each outcome written as a line into its own log. Nothing
// here fails outwards. The workspace, the test pages and the benchmark all use one of these.
class MpvBridge
{
public:
    explicit MpvBridge(Player &player);

    const QStringList &bridgeLog() const { return m_log; }
    void clearLog() { m_log.clear(); }

    QCoro::Task<bool> setProperty(QString name, QString value);
    QCoro::Task<std::optional<QString>> getProperty(QString name);
    QCoro::Task<bool> command(QStringList arguments);
    // The options exact seeking rests on; the result is that of the first, "hr-seek".
    QCoro::Task<bool> tune();
    QCoro::Task<std::optional<double>> readFps();
    // Whether the open file shows pictures: an audio-only file opens like any other.
    QCoro::Task<bool> hasVideoStream();
    static constexpr const char *kNoVideoStream = "the file holds no video stream";
    // "mpv frame-step", "mpv frame-back-step" or "seek fallback (25.00 fps)".
    QCoro::Task<QString> frameStep(bool forward, double fps);

private:
    Player &m_player;
    QStringList m_log;
};
