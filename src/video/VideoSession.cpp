#include "video/VideoSession.h"
#include "app/StartDetached.h"
#include "video/ShownFrames.h"

#include <QCoroSignal>
#include <QCoroTask>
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
        emit stateChanged();
    });
    connect(m_player.get(), &Player::playingChanged, this, [this](bool playing) {
        m_playing = playing;
        // Playing shows the player's own frames again.
        if (playing)
            if (ShownFrames *frames = m_player->shownFrames())
                frames->letGo();
        emit stateChanged();
    });
}

VideoSession::~VideoSession() = default;

Micros VideoSession::frameDuration() const
{
    return Micros{static_cast<std::int64_t>(std::llround(1'000'000.0 / m_fps))};
}

Micros VideoSession::clampToFile(Micros position) const
{
    position = std::max(Micros{0}, position);
    if (m_duration > Micros{0})
        position = std::min(position, m_duration);
    return position;
}

QCoro::Task<Result<bool>> VideoSession::open(QString path)
{
    QPointer<VideoSession> self(this);
    // Whatever opens now, the pictures kept are of the file before.
    if (ShownFrames *frames = m_player->shownFrames())
        frames->forget();
    const auto opened = co_await m_player->open(path);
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
    m_path = path;
    m_position = Micros{0};
    emit stateChanged();
    co_return true;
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

QCoro::Task<Result<Micros>> VideoSession::seekExact(Micros videoPosition)
{
    co_await caughtUp();
    co_return keptWhereLanded(co_await m_player->seek(videoPosition));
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
    ShownFrames *frames = m_player->shownFrames();
    const std::optional<Micros> kept
        = frames && !m_playing ? frames->neighbour(m_position, forward ? 1 : -1, frameDuration())
                               : std::nullopt;
    if (kept && frames->show(*kept)) {
        m_position = *kept;
        emit positionReported(*kept);
        m_followTarget = *kept;
        if (!m_following)
            startDetached(follow());
        co_return *kept;
    }
    co_await caughtUp();
    co_return keptWhereLanded(co_await m_player->stepFrame(forward));
}

QCoro::Task<void> VideoSession::follow()
{
    QPointer<VideoSession> self(this);
    m_following = true;
    Result<Micros> landed = m_position;
    while (self && m_followTarget) {
        const Micros target = *std::exchange(m_followTarget, std::nullopt);
        landed = co_await m_player->seek(target);
    }
    if (!self)
        co_return;
    m_following = false;
    if (ShownFrames *frames = m_player->shownFrames())
        frames->letGo();
    // A seek that failed leaves the player elsewhere: the position says where.
    if (!landed) {
        m_position = m_player->position();
        emit positionReported(m_position);
    }
    emit followed();
}

QCoro::Task<void> VideoSession::caughtUp()
{
    if (m_following)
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
