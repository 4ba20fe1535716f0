/*
 * Drives one libmpv handle asynchronously and turns its events into signals and coroutine results.
 * A request gets an id and a waiter living in the coroutine's own frame; libmpv's wakeup queues
 * drainEvents() on the object's thread, and handle() finishes the waiter that the event's id or
 * kind points to. Opening, seeking and stepping back need a second event after the first answer,
 * so they keep another waiter for the playback restart. The lists hold waiters by QPointer, since
 * a coroutine may give up and take its waiter along. After a wait the player itself may be gone,
 * which is why its members are touched only behind a check.
 */
#include "video/MpvPlayer.h"

#include "app/SignalWithin.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

#include <mpv/client.h>

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// These ids come back with each property change, and handle() tells the properties apart by them.
enum Observed : quint64 { kTimePos = 1, kDuration = 2, kPause = 3, kIdle = 4, kEof = 5 };

constexpr auto kReplyTimeout = 10s;
const QString kClosed = QStringLiteral("the player was closed");
// Longer than the reply timeout, because opening a file may have to wait for slow storage or a
// network.
constexpr auto kLoadTimeout = 60s;
// Decoding one frame forward takes milliseconds; at the end of a file no frame ever comes.
constexpr std::chrono::milliseconds kStepPatience{1000};

QString errorText(int error)
{
    return QString::fromUtf8(mpv_error_string(error));
}

// libmpv wants a null-terminated array of C strings; this keeps the bytes alive while it copies.
class Arguments
{
public:
    explicit Arguments(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            m_bytes.push_back(argument.toUtf8());
        // The pointers are taken in a second pass, once the list of bytes has stopped growing, and
        // stay valid as long as this object lives.
        for (const QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.constData());
        m_pointers.push_back(nullptr);
    }
    const char **data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<const char *> m_pointers;
};

} // namespace

Result<std::unique_ptr<MpvPlayer>> MpvPlayer::create(Output output)
{
    using Failure = Result<std::unique_ptr<MpvPlayer>>;
    mpv_handle *handle = mpv_create();
    if (!handle)
        return Failure::failure(QStringLiteral("libmpv could not create a player"));
    // Set before mpv_initialize() so that the core starts with them. "idle" keeps it running
    // without a file, "pause" makes a file open on its first frame, and "keep-open" holds the last
    // frame at the end, where "eof-reached" then reports it. The results are not looked at, so an
    // option libmpv does not know is passed over.
    const std::pair<const char *, const char *> options[] = {
        {"vo", output == Output::widget ? "libmpv" : "null"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"keep-open", "yes"},
        {"osc", "no"},
        {"osd-level", "0"},
        {"audio-display", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        // The graphics chip decodes where it can and is known to decode correctly.
        {"hwdec", "auto-safe"},
        {"terminal", "no"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(handle, name, value);
    // Without a picture there is nobody listening either: tests and the benchmark need no sound.
    if (output == Output::none)
        mpv_set_option_string(handle, "ao", "null");
    // A handle that failed to initialise still has to be destroyed; after success the player takes
    // it over and its destructor does that.
    if (const int error = mpv_initialize(handle); error < 0) {
        mpv_terminate_destroy(handle);
        return Failure::failure(errorText(error));
    }
    return std::unique_ptr<MpvPlayer>(new MpvPlayer(handle));
}

MpvPlayer::MpvPlayer(mpv_handle *handle)
    : m_handle(handle)
{
    // libmpv also reports each observed property once at the start, which fills the state without
    // asking for it.
    mpv_observe_property(m_handle, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_handle, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_handle, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(m_handle, kIdle, "core-idle", MPV_FORMAT_FLAG);
    mpv_observe_property(m_handle, kEof, "eof-reached", MPV_FORMAT_FLAG);
    // Called on a libmpv thread: only queue the drain onto ours.
    mpv_set_wakeup_callback(
        m_handle,
        [](void *context) {
            // libmpv forbids calling its API from inside this callback, so even reading the events
            // has to wait for the queued call.
            QMetaObject::invokeMethod(
                static_cast<MpvPlayer *>(context), &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    // The callback goes first, so that no libmpv thread calls into an object being torn down while
    // the core shuts down.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    mpv_terminate_destroy(m_handle);
}

void MpvPlayer::drainEvents()
{
    // One wakeup can stand for several events, so the queue is read until it is empty; the timeout
    // of 0 keeps this from blocking. An event's data lasts only until the next mpv_wait_event(),
    // so handle() copies what it keeps.
    while (m_handle) {
        const mpv_event *event = mpv_wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
}

void MpvPlayer::handle(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        // A property without a value, such as the time with no file open, arrives without data.
        // The position then keeps its last value, while the duration drops to zero and a flag
        // counts as false.
        const bool hasDouble = property->format == MPV_FORMAT_DOUBLE && property->data;
        const bool flag = property->format == MPV_FORMAT_FLAG && property->data
                          && *static_cast<const int *>(property->data) != 0;
        switch (event.reply_userdata) {
        case kTimePos:
            if (hasDouble) {
                m_position = fromSeconds(*static_cast<const double *>(property->data));
                emit positionChanged(m_position);
            }
            break;
        case kDuration:
            m_duration
                = hasDouble ? fromSeconds(*static_cast<const double *>(property->data)) : Micros{0};
            emit durationChanged(m_duration);
            break;
        case kPause:
            m_paused = flag;
            updatePlaying();
            break;
        case kIdle:
            m_idle = flag;
            updatePlaying();
            break;
        case kEof:
            m_eof = flag;
            updatePlaying();
            break;
        default:
            break;
        }
        break;
    }
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        std::optional<QString> text;
        if (event.error >= 0 && property->format == MPV_FORMAT_STRING && property->data)
            text = QString::fromUtf8(*static_cast<char *const *>(property->data));
        // Stored before the waiter is finished, so that getProperty() finds the text when it wakes
        // up.
        m_propertyReplies.insert(event.reply_userdata, text);
        finishReply(event.reply_userdata, event.error);
        break;
    }
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_COMMAND_REPLY:
        finishReply(event.reply_userdata, event.error);
        break;
    case MPV_EVENT_FILE_LOADED:
        // Waiters for the first frame start listening for a restart only now, so one still due
        // from the file before cannot answer them.
        m_restartWaiters.append(std::exchange(m_restartAfterLoad, {}));
        finishAll(m_loadWaiters, 0);
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        // Replacing a file also ends the old one, but with another reason, and must not fail the
        // waiters of the new one. After a real error neither the load nor its first restart will
        // come, so both groups are released at once.
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            const int error = end->error < 0 ? end->error : MPV_ERROR_LOADING_FAILED;
            finishAll(m_restartAfterLoad, error);
            finishAll(m_loadWaiters, error);
        }
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        // A restart names no request, so it answers everyone waiting at that moment.
        finishAll(m_restartWaiters, 0);
        break;
    default:
        break;
    }
}

void MpvPlayer::updatePlaying()
{
    // Playing is "not paused and not stopped": a file that ran to its end is not playing.
    const bool playing = !m_paused && !m_eof && !m_idle;
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void MpvPlayer::finishReply(quint64 id, int error)
{
    // The restart waiter is moved before the reply is announced, so it is already listening when
    // the restart follows. A refused request will cause no restart, so its waiter gets the error
    // straight away. Ids without a waiter, as from setFlag(), find nothing here and are ignored.
    if (const QPointer<MpvWaiter> restart = m_restartAfterReply.take(id)) {
        if (error < 0)
            restart->finish(error);
        else
            m_restartWaiters.append(restart);
    }
    if (const QPointer<MpvWaiter> waiter = m_replyWaiters.take(id))
        waiter->finish(error);
}

void MpvPlayer::finishAll(QList<QPointer<MpvWaiter>> &waiters, int error)
{
    // The list is emptied first because a finished waiter can resume a coroutine that adds a new
    // one, which has to wait for the next event and not this one.
    const QList<QPointer<MpvWaiter>> waiting = std::exchange(waiters, {});
    for (const QPointer<MpvWaiter> &waiter : waiting) {
        if (waiter)
            waiter->finish(error);
    }
}

QCoro::Task<int> MpvPlayer::await(MpvWaiter &waiter, std::chrono::milliseconds timeout)
{
    // The event may have come while the coroutine was waiting for something else, as a restart can
    // during the wait for the reply. Its signal is past by then, and waiting for it would run into
    // the timeout.
    if (waiter.finished())
        co_return waiter.error();
    const bool answered = co_await signalWithin(&waiter, &MpvWaiter::done, timeout);
    if (!answered)
        co_return MPV_ERROR_GENERIC; // no answer in time
    co_return waiter.error();
}

QCoro::Task<int> MpvPlayer::request(quint64 id, const std::function<int()> &send)
{
    MpvWaiter waiter;
    // Registered before sending, so the reply has somewhere to go. The id must be the one that
    // send() passes to libmpv. If sending fails at once, no reply follows and the entry is taken
    // back.
    m_replyWaiters.insert(id, &waiter);
    if (const int error = send(); error < 0) {
        m_replyWaiters.remove(id);
        co_return error;
    }
    co_return co_await await(waiter, kReplyTimeout);
}

QCoro::Task<Result<bool>> MpvPlayer::open(QString path)
{
    MpvWaiter loaded;
    MpvWaiter firstFrame;
    // Both waiters are in place before the command goes out. Its own result only says that libmpv
    // accepted it; whether the file opens is told by the events.
    m_loadWaiters.append(&loaded);
    m_restartAfterLoad.append(&firstFrame);
    const QByteArray bytes = path.toUtf8();
    const char *arguments[] = {"loadfile", bytes.constData(), "replace", nullptr};
    if (const int error = mpv_command(m_handle, arguments); error < 0)
        co_return Result<bool>::failure(errorText(error));
    const int result = co_await await(loaded, kLoadTimeout);
    if (result < 0)
        co_return Result<bool>::failure(errorText(result));
    // Paused at the start means the first frame is decoded: a seek issued before that would be
    // answered by this restart instead of its own.
    co_await await(firstFrame, kReplyTimeout);
    // The result of the wait for the first frame is not used: a loaded file counts as open even if
    // no frame came in time.
    co_return true;
}

void MpvPlayer::setFlag(const char *name, bool value)
{
    // libmpv reads a flag as an int, so a bool would not do. It copies the value during the call,
    // which lets a local variable serve. The outcome comes back through the observed property.
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_handle, nextRequest(), name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::play()
{
    setFlag("pause", false);
}

void MpvPlayer::pause()
{
    setFlag("pause", true);
}

void MpvPlayer::togglePlayPause()
{
    // At the end nothing is left to play, so it goes back to zero before unpausing. Otherwise the
    // pause state libmpv last reported is reversed.
    if (m_eof) {
        const char *restart[] = {"seek", "0", "absolute+exact", nullptr};
        mpv_command_async(m_handle, nextRequest(), restart);
        play();
        return;
    }
    setFlag("pause", !m_paused);
}

void MpvPlayer::setRate(double rate)
{
    // Zero, negative and NaN all become normal speed; the direction is set apart from it by
    // setBackward().
    double speed = rate > 0 ? rate : 1.0;
    mpv_set_property_async(m_handle, nextRequest(), "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvPlayer::setBackward(bool backward)
{
    const char *direction = backward ? "backward" : "forward";
    mpv_set_property_async(m_handle, nextRequest(), "play-dir", MPV_FORMAT_STRING, &direction);
}

QCoro::Task<std::optional<QString>> MpvPlayer::commandTaken(quint64 id, const char **arguments)
{
    QPointer<MpvPlayer> self(this);
    // Waits only until libmpv has answered the command. An empty result means it was accepted,
    // which for a seek does not yet mean that the new frame is shown.
    const int error
        = co_await request(id, [&] { return mpv_command_async(m_handle, id, arguments); });
    if (!self)
        co_return kClosed;
    if (error < 0)
        co_return errorText(error);
    co_return std::nullopt;
}

QCoro::Task<Result<Micros>> MpvPlayer::seek(Micros position)
{
    using Failure = Result<Micros>;
    QPointer<MpvPlayer> self(this);
    MpvWaiter restarted;
    // Listed before the command is sent, since the restart may arrive before the code below gets
    // to wait for it.
    m_restartWaiters.append(&restarted);
    // Six decimals keep whole microseconds: 1,500,000 becomes "1.500000". Targets before the start
    // are moved to zero.
    const QByteArray seconds = QByteArray::number(toSeconds(std::max(Micros{0}, position)), 'f', 6);
    const char *arguments[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    const quint64 id = nextRequest();
    const auto refused = co_await commandTaken(id, arguments);
    if (refused)
        co_return Failure::failure(*refused);
    const int restartError = co_await await(restarted, kReplyTimeout);
    if (restartError < 0)
        co_return Failure::failure(QStringLiteral("the seek did not finish"));
    if (!self)
        co_return Failure::failure(kClosed);
    // The frame now shown may lie just after the target.
    co_return co_await shownPosition();
}

QCoro::Task<Result<Micros>> MpvPlayer::stepFrame(bool forward)
{
    using Failure = Result<Micros>;
    QPointer<MpvPlayer> self(this);
    // A step forward is recognised by the position moving away from this one, so it has to be read
    // freshly before the step.
    const auto before = co_await shownPosition();
    if (!self || !before)
        co_return before;
    MpvWaiter restarted;
    // The id ties the restart waiter to this step's own reply, so a restart arriving before that
    // reply is not taken for the step's.
    const quint64 id = nextRequest();
    // A step back is a seek inside libmpv and ends as one does, with the playback restarting.
    if (!forward)
        m_restartAfterReply.insert(id, &restarted);
    const char *arguments[] = {forward ? "frame-step" : "frame-back-step", nullptr};
    const auto refused = co_await commandTaken(id, arguments);
    if (refused)
        co_return Failure::failure(*refused);
    if (!forward) {
        const int restartError = co_await await(restarted, kReplyTimeout);
        if (restartError < 0)
            co_return Failure::failure(QStringLiteral("no frame to step to"));
        co_return co_await shownPosition();
    }
    // A step forward plays one frame and sends nothing of its own; its position report may even
    // be folded into an earlier one, so the position is asked until it moves. At the end of the
    // file it never does.
    QElapsedTimer waited;
    waited.start();
    // Asks again after pauses of 4 ms until one second has passed. A changed position ends the
    // loop, and so does a failed reading, which is returned as it is.
    while (waited.elapsed() < kStepPatience.count()) {
        const auto now = co_await shownPosition();
        if (!self)
            co_return Failure::failure(kClosed);
        if (!now || now.value() != before.value())
            co_return now;
        co_await QCoro::sleepFor(std::chrono::milliseconds(4));
        if (!self)
            co_return Failure::failure(kClosed);
    }
    co_return Failure::failure(QStringLiteral("no frame to step to"));
}

QCoro::Task<Result<Micros>> MpvPlayer::shownPosition()
{
    using Failure = Result<Micros>;
    QPointer<MpvPlayer> self(this);
    // Asked directly because m_position changes only as events are drained and can lag behind the
    // picture. If the answer is missing or not a number, the last known position is given instead,
    // so callers see a failure only when the player was closed.
    const auto shown = co_await getProperty(QStringLiteral("time-pos"));
    if (!self)
        co_return Failure::failure(kClosed);
    bool ok = false;
    const double at = shown && shown.value() ? shown.value()->toDouble(&ok) : 0.0;
    if (!ok)
        co_return m_position;
    m_position = fromSeconds(at);
    emit positionChanged(m_position);
    co_return m_position;
}

QCoro::Task<Result<bool>> MpvPlayer::setProperty(QString name, QString value)
{
    const quint64 id = nextRequest();
    const QByteArray nameBytes = name.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    const char *text = valueBytes.constData();
    // The name and value bytes live in this coroutine's frame, and the lambda runs before the
    // first wait, so the pointers it passes are valid when libmpv copies them.
    const int error = co_await request(id, [&] {
        return mpv_set_property_async(
            m_handle, id, nameBytes.constData(), MPV_FORMAT_STRING, &text);
    });
    if (error < 0)
        co_return Result<bool>::failure(errorText(error));
    co_return true;
}

QCoro::Task<Result<std::optional<QString>>> MpvPlayer::getProperty(QString name)
{
    using Failure = Result<std::optional<QString>>;
    QPointer<MpvPlayer> self(this);
    const quint64 id = nextRequest();
    const QByteArray nameBytes = name.toUtf8();
    const int error = co_await request(id, [&] {
        return mpv_get_property_async(m_handle, id, nameBytes.constData(), MPV_FORMAT_STRING);
    });
    if (!self)
        co_return Failure::failure(kClosed);
    // Taken out before the error is looked at, because a failed reply leaves an entry too and the
    // map would keep it. A reply that succeeds without text gives an empty value, not a failure.
    const std::optional<QString> text = m_propertyReplies.take(id);
    if (error < 0)
        co_return Failure::failure(errorText(error));
    co_return text;
}

QCoro::Task<Result<bool>> MpvPlayer::command(QStringList arguments)
{
    const quint64 id = nextRequest();
    // The first entry is the command's name. Each argument is passed as its own string, so spaces
    // inside one need no quoting.
    Arguments native(arguments);
    const int error
        = co_await request(id, [&] { return mpv_command_async(m_handle, id, native.data()); });
    if (error < 0)
        co_return Result<bool>::failure(errorText(error));
    co_return true;
}
