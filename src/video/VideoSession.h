#pragma once

#include "core/MatchVideo.h"
#include "video/MpvBridge.h"
#include "video/Player.h"

#include <QObject>

#include <memory>

// The open video of a workspace: the player, its bridge, and what the workspace knows of the file
// (path, length, last position, playing, frame rate). Created with the first video and kept until
// the workspace closes; later videos open in the same player.
class VideoSession : public QObject, public MatchVideo
{
    Q_OBJECT
public:
    static constexpr double kDefaultFps = 30.0;

    explicit VideoSession(std::unique_ptr<Player> player, QObject *parent = nullptr);
    ~VideoSession() override;

    Player &player() { return *m_player; }
    MpvBridge &bridge() { return m_bridge; }

    QString filePath() const override { return m_path; }
    Micros position() const override { return m_position; }
    bool isPlaying() const override { return m_playing; }
    void seekTo(Micros videoPosition) override;
    void pause() override { m_player->pause(); }
    void togglePlayPause() override { m_player->togglePlayPause(); }

    Micros duration() const { return m_duration; }
    double fps() const { return m_fps; }
    // How long one frame shows, from the frame rate.
    Micros frameDuration() const;
    // The position set by our own seeks, until the player reports again.
    void setPosition(Micros position) { m_position = position; }
    // Limits a video position to the file: never negative, never past a known end.
    Micros clampToFile(Micros position) const;

    // Opens a file that shows pictures; on success the session stands at its start with the frame
    // rate unknown.
    QCoro::Task<Result<bool>> open(QString path);
    // Lets go of the open file; the player stays for the next one.
    QCoro::Task<void> unload();
    // Probes the open file's frame rate; frame steps assume 30 when it cannot be read.
    QCoro::Task<void> readFps();
    QCoro::Task<Result<Micros>> seekExact(Micros videoPosition);
    // One frame on or back. A frame the view drew a moment ago shows at once, and the position
    // with it; the player follows to it behind the picture (one seek pending, the latest wins),
    // so that play, export and tagging go on from exactly that frame.
    QCoro::Task<Result<Micros>> stepFrame(bool forward);
    // True while the player is still on its way to a kept frame that shows.
    bool isFollowing() const { return m_following; }

signals:
    void positionReported(Micros position);
    void stateChanged();
    // The player stands on the kept frame that shows.
    void followed();

private:
    // The position shows the target at once, and the frame the player lands on once it has.
    QCoro::Task<void> seekShowingTarget(Micros target);
    // Seeks the player to each kept frame shown, the latest only, until it stands on it.
    QCoro::Task<void> follow();
    // Waits until the player stands where the picture is.
    QCoro::Task<void> caughtUp();
    // `landed`, its frame's picture kept first when the player is paused there.
    Result<Micros> keptWhereLanded(Result<Micros> landed);

    std::unique_ptr<Player> m_player;
    MpvBridge m_bridge;
    QString m_path;
    Micros m_position{0};
    Micros m_duration{0};
    bool m_playing = false;
    double m_fps = kDefaultFps;
    std::optional<Micros> m_followTarget;
    bool m_following = false;
};
