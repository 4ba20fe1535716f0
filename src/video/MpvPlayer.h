#pragma once

#include "video/Player.h"

#include "video/MpvWaiter.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>

struct mpv_handle;
struct mpv_event;

// The Player on libmpv's client API. Events are drained on the user-interface thread: libmpv's
// wakeup callback only queues the drain. Every asynchronous request gets its own reply id.
class MpvPlayer : public Player
{
    Q_OBJECT
public:
    enum class Output { widget, none };

    // Creates and initialises the core: idle, paused, keep-open, no on-screen display. With
    // Output::widget the picture goes to a render context that a VideoView attaches; with
    // Output::none nothing is shown (tests and the benchmark).
    static Result<std::unique_ptr<MpvPlayer>> create(Output output);
    ~MpvPlayer() override;

    mpv_handle *handle() const { return m_handle; }

    QCoro::Task<Result<bool>> open(QString path) override;
    void play() override;
    void pause() override;
    void togglePlayPause() override;
    void setRate(double rate) override;
    void setBackward(bool backward) override;
    QCoro::Task<Result<Micros>> seek(Micros position) override;
    QCoro::Task<Result<Micros>> stepFrame(bool forward) override;

    Micros position() const override { return m_position; }
    Micros duration() const override { return m_duration; }
    bool isPlaying() const override { return m_playing; }

    QCoro::Task<Result<bool>> setProperty(QString name, QString value) override;
    QCoro::Task<Result<std::optional<QString>>> getProperty(QString name) override;
    QCoro::Task<Result<bool>> command(QStringList arguments) override;

    ShownFrames *shownFrames() const override { return m_framesOwner ? m_shownFrames : nullptr; }
    // The view's kept pictures, for as long as `owner` lives.
    void keepShownFrames(QObject *owner, ShownFrames *frames)
    {
        m_framesOwner = owner;
        m_shownFrames = frames;
    }

private:
    explicit MpvPlayer(mpv_handle *handle);
    void drainEvents();
    void handle(const mpv_event &event);
    quint64 nextRequest() { return ++m_lastRequest; }
    // Waits for the waiter registered under an id (or in a list) to be finished.
    QCoro::Task<int> await(MpvWaiter &waiter, std::chrono::milliseconds timeout);
    // Sends one asynchronous request and waits for libmpv's reply to it.
    QCoro::Task<int> request(quint64 id, const std::function<int()> &send);
    // Sends a command under an id and waits for libmpv's reply: why it was refused (the player
    // closing meanwhile included), or nothing once it was taken. On a refusal the caller must
    // return at once: the player may be gone.
    QCoro::Task<std::optional<QString>> commandTaken(quint64 id, const char **arguments);
    void finishReply(quint64 id, int error);
    static void finishAll(QList<QPointer<MpvWaiter>> &waiters, int error);
    void setFlag(const char *name, bool value);
    // The position of the frame on screen, asked of libmpv.
    QCoro::Task<Result<Micros>> shownPosition();
    void updatePlaying();

    mpv_handle *m_handle;
    quint64 m_lastRequest = 100;                              // ids below are property observers
    QHash<quint64, std::optional<QString>> m_propertyReplies; // until their reply is awaited
    QHash<quint64, QPointer<MpvWaiter>> m_replyWaiters;
    QList<QPointer<MpvWaiter>> m_loadWaiters;    // finished by the next file loaded or failed
    QList<QPointer<MpvWaiter>> m_restartWaiters; // finished by the next playback restart
    // A seek's restart waiter starts listening only once libmpv has answered the seek itself, so
    // that the restart of an earlier open or seek still in the queue cannot finish it.
    QHash<quint64, QPointer<MpvWaiter>> m_restartAfterReply;
    // Likewise, an open waits for its first frame only once the file has loaded.
    QList<QPointer<MpvWaiter>> m_restartAfterLoad;
    Micros m_position{0};
    Micros m_duration{0};
    bool m_playing = false;
    bool m_paused = true;
    bool m_idle = true;
    bool m_eof = false;
    QPointer<QObject> m_framesOwner;
    ShownFrames *m_shownFrames = nullptr;
};
