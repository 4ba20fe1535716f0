#pragma once

#include "video/Player.h"

#include <QHash>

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
    QCoro::Task<Result<Micros>> seek(Micros position) override;

    Micros position() const override { return m_position; }
    Micros duration() const override { return m_duration; }
    bool isPlaying() const override { return m_playing; }

    QCoro::Task<Result<bool>> setProperty(QString name, QString value) override;
    QCoro::Task<Result<std::optional<QString>>> getProperty(QString name) override;
    QCoro::Task<Result<bool>> command(QStringList arguments) override;

signals:
    // Internal: one reply of libmpv to a request, by its id; 0 or above is success.
    void replied(quint64 id, int error);
    // A file finished loading (0) or failed to (a libmpv error code).
    void fileOutcome(int error);
    void playbackRestarted();

private:
    explicit MpvPlayer(mpv_handle *handle);
    void drainEvents();
    void handle(const mpv_event &event);
    quint64 nextRequest() { return ++m_lastRequest; }
    QCoro::Task<int> awaitReply(quint64 id);
    void setFlag(const char *name, bool value);
    void updatePlaying();

    mpv_handle *m_handle;
    quint64 m_lastRequest = 100;                              // ids below are property observers
    QHash<quint64, std::optional<QString>> m_propertyReplies; // until their reply is awaited
    Micros m_position{0};
    Micros m_duration{0};
    bool m_playing = false;
    bool m_paused = true;
    bool m_idle = true;
    bool m_eof = false;
};
