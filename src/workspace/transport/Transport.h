#pragma once

#include "app/Result.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "video/VideoSession.h"
#include "workspace/Commit.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QElapsedTimer;
class MatchClock;
class Player;

// The match video and how it moves: opening files, seeks in match time, J/K/L shuttle, frame steps
// and the video's ends. The player is made with the first video and kept until close(); the
// match clock follows it from then on.
class Transport : public QObject
{
    Q_OBJECT
public:
    // Between the seeks of a reverse shuttle on a file that cannot play backwards.
    static constexpr int kReverseTickMs = 100;
    // How long backward playback may take to move before the shuttle falls back to seeks.
    static constexpr std::chrono::milliseconds kBackwardPatience{500};

    // What the transport needs of the rest of the workspace.
    struct Hooks
    {
        std::function<void()> publishMatchTime;
        // The video takes over the clock: the stopwatch's ticker stops.
        std::function<void()> videoTakesTheClock;
        // J and L without a video start and stop the stopwatch.
        std::function<void()> toggleStopwatch;
        // A seek ended at this match time.
        std::function<void(Micros)> seekLanded;
        // The video played forwards to this video position since its last report.
        std::function<void(Micros)> playedTo;
        std::function<void(LocalText)> showNotice;
        std::function<bool()> matchHasTags;
    };

    Transport(CommitBatch &commits, MatchClock &clock, Hooks hooks, QObject *parent = nullptr);
    ~Transport() override;

    // The first open creates the player through the factory (the window installs one that shows
    // the picture; without one the player shows nothing).
    using PlayerFactory = std::function<Result<std::unique_ptr<Player>>()>;
    void setPlayerFactory(PlayerFactory factory) { m_playerFactory = std::move(factory); }

    VideoSession *session() const { return m_video.get(); }
    // The file name of the video being opened, or empty.
    const QString &openingVideo() const { return m_openingVideo; }
    int shuttle() const { return m_shuttle; }

    QCoro::Task<void> loadVideo(QString path, bool quiet, VideoGrowth growth = VideoGrowth::whole);
    // Without a video nothing moves.
    QCoro::Task<void> seekToMatchTime(Micros t);
    // Pauses a playing video and waits until the player says it has stopped.
    QCoro::Task<void> pause();
    void shuttleForward();
    void shuttleStop();
    void shuttleReverse();
    // Stops a shuttle, putting the rate back to normal.
    void endShuttle();
    // Queued steps; see Workspace::stepFrames.
    QCoro::Task<void> stepFrames(int frames, bool held);
    void goToStart();
    // The end of the video; for a recording under way, its live edge, playing on from there.
    void goToEnd();
    // Play or pause; played at the end of the file, it starts again from the beginning.
    void togglePlayPause();

    // The match's video goes while the player stays: the clock becomes the stopwatch again.
    QCoro::Task<void> putVideoAway();
    // Stops the timers and lets the player go, the picture first. Idempotent.
    void close();

signals:
    // A file began or ended opening: progress, like the notices, not a change of the match.
    void openingVideoChanged();
    // The player is about to go; its picture must be let go of first.
    void videoReleasing();

private:
    // A file as the analyst last saw it.
    struct ShownVideo
    {
        QString path;
        Micros position;
        bool playing = false;
    };

    bool createVideoSession(QString &error);
    QCoro::Task<void> goLive();
    // Seeks to as far as the recording has come and plays; the edge, or nothing when the video
    // went meanwhile.
    QCoro::Task<std::optional<Micros>> jumpToTheEdge();
    // Opens a file in the session and reads its frame rate.
    // Writes the timing lines of the open from `sinceStart` when given.
    QCoro::Task<Result<bool>> openInSession(QString path,
                                            const QElapsedTimer *sinceStart = nullptr,
                                            VideoGrowth growth = VideoGrowth::whole);
    // Brings back a file a failed open let go of, where it stood and playing if it played.
    QCoro::Task<void> reshow(ShownVideo video);
    void setOpeningVideo(const QString &name);
    void onPositionReported();
    void reverseTick();
    // Leaves a reverse shuttle's way of moving; the shuttle's speed stays.
    void leaveReverse();
    QCoro::Task<void> watchBackwardPlayback(int run, Micros from);
    // A reverse shuttle goes back over the kept pictures of frames shown a moment ago at the
    // ladder's speed, then on by the player beyond them.
    QCoro::Task<void> reverseOverKept(int run);
    bool reverseRunGoesOn(int run) const;
    // Backward playback from the frame on screen, or seeks on a file where it does not move.
    void reverseByPlayerFromHere();
    void stopAtTheStart();
    // Pauses and steps back by timed seeks from the frame on screen.
    // `behind` the frame on screen: time the shuttle should already have gone back.
    void reverseBySeeksFromHere(Micros behind = Micros{0});

    CommitBatch &m_commits;
    MatchClock &m_clock;
    Hooks m_hooks;
    PlayerFactory m_playerFactory;
    std::unique_ptr<VideoSession> m_video;
    QString m_openingVideo;
    int m_shuttle = 0;
    QTimer m_reverseTimer;
    // Set for a file on which backward playback did not move, until another file opens.
    bool m_reverseBySeeks = false;
    Micros m_reverseTarget{0};
    int m_reverseRuns = 0;
    // The reverse shuttle shows kept pictures; the player's rate is not yet the shuttle's.
    bool m_reverseOverKept = false;
    std::chrono::steady_clock::time_point m_lastPositionPublish{};
    // Frame steps pressed and not yet taken, and whether steps are running.
    int m_pendingFrames = 0;
    bool m_stepping = false;
    bool m_closed = false;
};
