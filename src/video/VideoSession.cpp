#include "video/VideoSession.h"
#include "app/StartDetached.h"

#include <QCoroTask>
#include <QPointer>

#include <cmath>

VideoSession::VideoSession(std::unique_ptr<Player> player, QObject *parent)
    : QObject(parent)
    , m_player(std::move(player))
    , m_bridge(*m_player)
{
    connect(m_player.get(), &Player::positionChanged, this, [this](Micros position) {
        m_position = position;
        emit positionReported(position);
    });
    connect(m_player.get(), &Player::durationChanged, this, [this](Micros duration) {
        m_duration = duration;
        emit stateChanged();
    });
    connect(m_player.get(), &Player::playingChanged, this, [this](bool playing) {
        m_playing = playing;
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
    co_return co_await m_player->seek(videoPosition);
}

QCoro::Task<Result<Micros>> VideoSession::stepFrame(bool forward)
{
    co_return co_await m_player->stepFrame(forward);
}

void VideoSession::seekTo(Micros videoPosition)
{
    m_position = clampToFile(videoPosition);
    startDetached(seekShowingTarget(m_position));
}

QCoro::Task<void> VideoSession::seekShowingTarget(Micros target)
{
    QPointer<VideoSession> self(this);
    const auto landed = co_await m_player->seek(target);
    // A seek that failed left the picture where it was, and so the position.
    if (self && !landed && m_position == target) {
        m_position = m_player->position();
        emit positionReported(m_position);
    }
}
