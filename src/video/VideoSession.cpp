#include "video/VideoSession.h"
#include "app/StartDetached.h"
#include "video/ShownFrames.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>

#include <cmath>

VideoSession::VideoSession(std::unique_ptr<Player> player, QObject *parent)
    : QObject(parent)
    , m_player(std::move(player))
    , m_bridge(*m_player)
{
    connect(m_player.get(), &Player::positionChanged, this, [this](Micros position) {
        // On its way to a kept frame the player passes others: the position is the picture's.
        if (m_following)
            return;
        m_position = position;
        emit positionReported(position);
    });
    connect(m_player.get(), &Player::durationChanged, this, [this](Micros duration) {
        m_duration = duration;
        if (isGrowing())
            emit lengthGrew();
        else
            emit stateChanged();
    });
    connect(m_player.get(), &Player::playingChanged, this, [this](bool playing) {
        m_playing = playing;
        if (ShownFrames *frames = m_player->shownFrames()) {
            if (playing) {
                // Playing shows the player's own frames again, and keeps them.
                frames->letGo();
                tellPlayRate();
            } else {
                startDetached(placePlayedFrames());
            }
        }
        emit stateChanged();
    });
}

VideoSession::~VideoSession() = default;

Micros VideoSession::frameDuration() const
{
    return Micros{static_cast<std::int64_t>(std::llround(1'000'000.0 / m_fps))};
}

QCoro::Task<Micros> VideoSession::recordedLength()
{
    if (!isGrowing())
        co_return m_duration;
    QPointer<VideoSession> self(this);
    const auto cached = co_await m_player->getProperty(QStringLiteral("demuxer-cache-time"));
    if (!self)
        co_return Micros{0};
    bool ok = false;
    const double seconds = cached && cached.value() ? cached.value()->toDouble(&ok) : 0.0;
    co_return ok ? std::max(fromSeconds(seconds), m_duration) : m_duration;
}

QCoro::Task<bool> VideoSession::readOnIfItStopped()
{
    if (!m_readerMayHaveStopped || !isGrowing())
        co_return false;
    m_readerMayHaveStopped = false;
    // A seek back to the edge is served from the player's cache, which still ends where the
    // reader stopped; only a flush, and a seek of the file itself where it stands, have it read
    // the file again.
    const QStringList drop{QStringLiteral("drop-buffers")};
    co_await m_player->command(drop);
    const QStringList seekHere{
        QStringLiteral("seek"), QString::number(toSeconds(m_position)), QStringLiteral("absolute")};
    co_await m_player->command(seekHere);
    co_return true;
}

QCoro::Task<Micros> VideoSession::recordedLengthOf(QPointer<VideoSession> video)
{
    if (!video)
        co_return Micros::max();
    const Micros recorded = co_await video->recordedLength();
    co_return recorded;
}

Micros VideoSession::clampToFile(Micros position) const
{
    position = std::max(Micros{0}, position);
    // A growing file has come further than the length libmpv last reported.
    if (m_duration > Micros{0} && !isGrowing())
        position = std::min(position, m_duration);
    return position;
}

QCoro::Task<Result<bool>> VideoSession::open(QString path, VideoGrowth growth)
{
    QPointer<VideoSession> self(this);
    // Whatever opens now, the pictures kept are of the file before.
    if (ShownFrames *frames = m_player->shownFrames())
        frames->forget();
    // libmpv's own protocol for a file being appended to: at its end it waits for more.
    const QString location
        = growth == VideoGrowth::growing ? QStringLiteral("appending://") + path : path;
    // At the edge of a recording the player catches up with what is written; pausing there until
    // a second is buffered would add that second to the delay for good. It plays each picture as
    // it comes instead. A whole file keeps libmpv's own way.
    const QString pauseForCache
        = growth == VideoGrowth::growing ? QStringLiteral("no") : QStringLiteral("yes");
    const auto cachePause
        = co_await m_player->setProperty(QStringLiteral("cache-pause"), pauseForCache);
    if (!self)
        co_return cachePause;
    const auto opened = co_await m_player->open(location);
    if (!self || !opened)
        co_return opened;
    const bool showsPictures = co_await m_bridge.hasVideoStream();
    if (!self)
        co_return Result<bool>::failure(QStringLiteral("the player was closed"));
    if (!showsPictures) {
        // Nothing of it may play behind the analyst's back: the file is let go of.
        const QStringList stop{QStringLiteral("stop")};
        co_await m_player->command(stop);
        co_return Result<bool>::failure(QString::fromLatin1(MpvBridge::kNoVideoStream));
    }
    m_fps = kDefaultFps;
    m_pictureSize = {};
    m_path = path;
    m_gaps = VideoGaps::read(path);
    m_growth = growth;
    m_position = Micros{0};
    emit stateChanged();
    co_return true;
}

void VideoSession::rereadGaps()
{
    m_gaps = m_path.isEmpty() ? std::vector<VideoGap>{} : VideoGaps::read(m_path);
}

QCoro::Task<void> VideoSession::unload()
{
    QPointer<VideoSession> self(this);
    if (ShownFrames *frames = m_player->shownFrames())
        frames->forget();
    m_player->pause();
    const QStringList stop{QStringLiteral("stop")};
    co_await m_player->command(stop);
    if (!self)
        co_return;
    m_path.clear();
    m_gaps.clear();
    m_position = Micros{0};
    m_duration = Micros{0};
    m_playing = false;
    emit stateChanged();
}

QCoro::Task<void> VideoSession::readFps()
{
    QPointer<VideoSession> self(this);
    const auto fps = co_await m_bridge.readFps();
    if (self)
        m_fps = fps.value_or(kDefaultFps);
}

void VideoSession::setRate(double rate)
{
    m_rate = rate;
    m_player->setRate(rate);
    tellPlayRate();
}

void VideoSession::setBackward(bool backward)
{
    m_player->setBackward(backward);
    if (std::exchange(m_backward, backward) == backward)
        return;
    // Frames drawn the other way round do not lead up to those drawn now.
    if (ShownFrames *frames = m_player->shownFrames())
        frames->jumped();
    tellPlayRate();
}

void VideoSession::tellPlayRate()
{
    if (ShownFrames *frames = m_player->shownFrames(); frames && m_playing)
        frames->playing(m_backward ? -m_rate : m_rate);
}

QCoro::Task<void> VideoSession::placePlayedFrames()
{
    QPointer<VideoSession> self(this);
    m_placingPlayed = true;
    // Asked once the player has stopped: it then says the time of the frame it shows.
    const auto shown = co_await m_player->getProperty(QStringLiteral("time-pos"));
    if (!self)
        co_return;
    // That frame may still be on its way to the picture (the last one sent, or one dropped and
    // drawn again at the pause): it is let arrive, so the picture shows the frame named.
    if (shown && !m_playing)
        co_await QCoro::sleepFor(std::chrono::duration_cast<std::chrono::milliseconds>(
            kFramesToSettle * frameDuration()));
    if (!self)
        co_return;
    m_placingPlayed = false;
    ShownFrames *frames = m_player->shownFrames();
    bool ok = false;
    const double seconds = shown && shown.value() ? shown.value()->toDouble(&ok) : 0.0;
    if (frames && !m_playing) {
        if (ok) {
            frames->stoppedOn(fromSeconds(seconds), frameDuration());
            m_position = fromSeconds(seconds);
            emit positionReported(m_position);
        } else {
            frames->jumped();
        }
    }
    emit playedFramesPlaced();
}

QCoro::Task<void> VideoSession::readPictureSize()
{
    QPointer<VideoSession> self(this);
    const auto width = co_await m_player->getProperty(QStringLiteral("dwidth"));
    if (!self)
        co_return;
    const auto height = co_await m_player->getProperty(QStringLiteral("dheight"));
    if (!self)
        co_return;
    const auto number = [](const Result<std::optional<QString>> &value) {
        return value && value.value() ? value.value()->toInt() : 0;
    };
    m_pictureSize = QSize(number(width), number(height));
    emit stateChanged();
}

QCoro::Task<Result<Micros>> VideoSession::seekExact(Micros videoPosition)
{
    QPointer<VideoSession> self(this);
    // Frames drawn before a seek while playing do not lead up to those after it, nor do those
    // drawn on its way.
    const auto jumpedWhilePlaying = [this] {
        if (ShownFrames *frames = m_player->shownFrames(); frames && m_playing)
            frames->jumped();
    };
    jumpedWhilePlaying();
    co_await caughtUp();
    const auto landed = co_await m_player->seek(videoPosition);
    if (!self)
        co_return landed;
    jumpedWhilePlaying();
    co_return keptWhereLanded(landed);
}

Result<Micros> VideoSession::keptWhereLanded(Result<Micros> landed)
{
    // The player says which frame it shows: its picture is kept for the steps to come.
    if (landed && !m_playing)
        if (ShownFrames *frames = m_player->shownFrames())
            frames->keepShown(landed.value());
    return landed;
}

QCoro::Task<Result<Micros>> VideoSession::stepFrame(bool forward)
{
    // Just stopped: the frames drawn while playing are placed first, so that they can be stepped
    // over.
    if (m_placingPlayed) {
        QPointer<VideoSession> self(this);
        co_await qCoro(this, &VideoSession::playedFramesPlaced);
        if (!self)
            co_return Result<Micros>::failure(QStringLiteral("the player was closed"));
    }
    if (showKeptNeighbour(forward))
        co_return m_position;
    co_await caughtUp();
    co_return keptWhereLanded(co_await m_player->stepFrame(forward));
}

bool VideoSession::keptFramesAwaitMatch() const
{
    const ShownFrames *frames = m_player->shownFrames();
    return frames && frames->awaitMatch();
}

int VideoSession::showKeptNeighbour(bool forward, int reach)
{
    ShownFrames *frames = m_player->shownFrames();
    if (!frames || m_playing || m_placingPlayed)
        return 0;
    const Micros frame = frameDuration();
    const auto kept = frames->neighbour(m_position, forward ? 1 : -1, frame, reach);
    if (!kept || !frames->show(*kept))
        return 0;
    const auto moved = static_cast<int>(std::max<std::int64_t>(
        1,
        std::llround(std::abs(static_cast<double>((*kept - m_position).count()))
                     / static_cast<double>(frame.count()))));
    m_position = *kept;
    emit positionReported(*kept);
    m_followTarget = *kept;
    if (!m_following)
        startDetached(follow());
    return moved;
}

QCoro::Task<void> VideoSession::follow()
{
    QPointer<VideoSession> self(this);
    m_following = true;
    Result<Micros> landed = m_position;
    Micros target = m_position;
    while (self && m_followTarget) {
        target = *std::exchange(m_followTarget, std::nullopt);
        landed = co_await m_player->seek(target);
    }
    if (!self)
        co_return;
    m_following = false;
    if (ShownFrames *frames = m_player->shownFrames()) {
        // Landed on the kept frame shown: the picture is already the player's.
        const bool onHeld
            = landed && std::abs((landed.value() - target).count()) < (frameDuration() / 2).count();
        if (onHeld)
            frames->letGoOnHeld();
        else
            frames->letGo();
    }
    // A seek that failed leaves the player elsewhere: the position says where.
    if (!landed) {
        m_position = m_player->position();
        emit positionReported(m_position);
    }
    emit followed();
}

QCoro::Task<void> VideoSession::caughtUp()
{
    QPointer<VideoSession> self(this);
    if (m_placingPlayed)
        co_await qCoro(this, &VideoSession::playedFramesPlaced);
    if (self && m_following)
        co_await qCoro(this, &VideoSession::followed);
}

void VideoSession::seekTo(Micros videoPosition)
{
    m_position = clampToFile(videoPosition);
    startDetached(seekShowingTarget(m_position));
}

QCoro::Task<void> VideoSession::seekShowingTarget(Micros target)
{
    QPointer<VideoSession> self(this);
    const auto landed = co_await seekExact(target);
    // A seek that failed left the picture where it was, and so the position.
    if (self && !landed && m_position == target) {
        m_position = m_player->position();
        emit positionReported(m_position);
    }
}
