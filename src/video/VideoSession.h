#pragma once

#include "core/MatchVideo.h"
#include "video/MpvBridge.h"
#include "video/Player.h"
#include "video/VideoGaps.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

// Whether a video file is complete, or a recording still being written.
enum class VideoGrowth { whole, growing };

// The open video of a workspace: the player, its bridge, and what the workspace knows of the file
// (path, length, last position, playing, frame rate). Created with the first video and kept until
// the workspace closes; later videos open in the same player.
class VideoSession : public QObject, public MatchVideo
{
    Q_OBJECT
public:
    static constexpr double kDefaultFps = 30.0;
    // How long, in frames, the picture is given to show the frame the player stopped on.
    static constexpr int kFramesToSettle = 1;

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
    // The rate and direction of play; frames drawn while playing are kept by them.
    void setRate(double rate);
    void setBackward(bool backward);

    Micros duration() const { return m_duration; }
    double fps() const { return m_fps; }
    // How long one frame shows, from the frame rate.
    Micros frameDuration() const;
    // The position set by our own seeks, until the player reports again.
    void setPosition(Micros position) { m_position = position; }
    // Limits a video position to the file: never negative, never past a known end (a growing
    // file has none).
    Micros clampToFile(Micros position) const;

    // Opens a file that shows pictures; on success the session stands at its start with the frame
    // rate unknown. A growing file (a recording under way) is read as far as it has come, and
    // further as it grows.
    QCoro::Task<Result<bool>> open(QString path, VideoGrowth growth = VideoGrowth::whole);
    bool isGrowing() const { return m_growth == VideoGrowth::growing; }
    // How much of the file there is to play: for a file still being recorded, as far as the
    // demuxer has read it (the length libmpv reports follows seconds late); else its length.
    QCoro::Task<Micros> recordedLength();
    // The growing file grew again after a pause (a recording's source came back): the player's
    // reader may have given up at the end it had reached, and reads on only when asked to.
    void grewAfterAPause() { m_readerMayHaveStopped = isGrowing(); }
    // Before going to the edge: a reader that may have given up at the old end reads on from
    // where the player stands; what the player held queued goes. True when it was asked to.
    QCoro::Task<bool> readOnIfItStopped();
    // The same for a session that may go meanwhile: once it has, nothing more is to be waited for.
    static QCoro::Task<Micros> recordedLengthOf(QPointer<VideoSession> video);
    // Lets go of the open file; the player stays for the next one.
    QCoro::Task<void> unload();
    // Probes the open file's frame rate; frame steps assume 30 when it cannot be read.
    QCoro::Task<void> readFps();
    // Reads the size the picture is shown at (its aspect for the drawings laid over it).
    QCoro::Task<void> readPictureSize();
    // Empty until read, and for a file without one.
    QSize pictureSize() const { return m_pictureSize; }
    // Where the open file's source sent no pictures, as kept beside it.
    const std::vector<VideoGap> &gaps() const { return m_gaps; }
    // The gaps kept beside the file changed (a recording's source came back).
    void rereadGaps();
    QCoro::Task<Result<Micros>> seekExact(Micros videoPosition);
    // One frame on or back. A frame the view drew a moment ago shows at once, and the position
    // with it; the player follows to it behind the picture (one seek pending, the latest wins),
    // so that play, export and tagging go on from exactly that frame.
    QCoro::Task<Result<Micros>> stepFrame(bool forward);
    // The kept picture of the frame next to the one on screen (or within `reach` frames, for a
    // shuttle that may pass over a frame dropped while playing), shown at once with its
    // position while the player follows behind. Gives how many frames it moved: none when no
    // such frame is kept (or the video plays).
    int showKeptNeighbour(bool forward, int reach = 1);
    // Frames just played are kept but not yet matched with the decoder's: a decoded step matches
    // them.
    bool keptFramesAwaitMatch() const;
    // True while the player is still on its way to a kept frame that shows.
    bool isFollowing() const { return m_following; }
    // Waits until the player stands where the picture is, and the frames it drew while it played
    // (if it just stopped) have their places.
    QCoro::Task<void> caughtUp();

signals:
    void positionReported(Micros position);
    void stateChanged();
    // A recording's length grew: only the length changed, several times a second.
    void lengthGrew();
    // The player stands on the kept frame that shows.
    void followed();
    // The frames drawn while the player played have their places: it has stopped.
    void playedFramesPlaced();

private:
    // The position shows the target at once, and the frame the player lands on once it has.
    QCoro::Task<void> seekShowingTarget(Micros target);
    // Seeks the player to each kept frame shown, the latest only, until it stands on it.
    QCoro::Task<void> follow();
    // `landed`, its frame's picture kept first when the player is paused there.
    Result<Micros> keptWhereLanded(Result<Micros> landed);
    // The frames drawn while playing take their places before the one the player stopped on.
    QCoro::Task<void> placePlayedFrames();
    void tellPlayRate();

    std::unique_ptr<Player> m_player;
    MpvBridge m_bridge;
    QString m_path;
    std::vector<VideoGap> m_gaps;
    bool m_readerMayHaveStopped = false;
    VideoGrowth m_growth = VideoGrowth::whole;
    Micros m_position{0};
    Micros m_duration{0};
    bool m_playing = false;
    double m_fps = kDefaultFps;
    QSize m_pictureSize;
    double m_rate = 1.0;
    bool m_backward = false;
    bool m_placingPlayed = false;
    std::optional<Micros> m_followTarget;
    bool m_following = false;
};
