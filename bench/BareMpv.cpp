/*
 * Drives one mpv handle through blocking commands, then drains its event queue wherever the effect
 * of a command shows up only later: loading, seeking and stepping back each wait for playback to
 * restart. The timed waits take events from that same queue and discard them, so the calls must
 * follow one another and never overlap. The player starts paused, and time moves only after
 * play().
 */
#include "BareMpv.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cmath>
#include <initializer_list>
#include <utility>

BareMpv::BareMpv(const QString &path)
    : m_handle(mpv_create())
{
    // Set between mpv_create and mpv_initialize because some options are only honoured before
    // initialization. keep-open holds the file open at its end, so a later seek still has
    // something to act on.
    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"vo", "null"},
             {"ao", "null"},
             {"idle", "yes"},
             {"pause", "yes"},
             {"keep-open", "yes"},
             {"hwdec", "auto-safe"},
             {"hr-seek", "yes"},
             {"hr-seek-framedrop", "no"},
             {"cache", "yes"},
             {"demuxer-max-back-bytes", "64MiB"}})
        mpv_set_option_string(m_handle, name, value);
    mpv_initialize(m_handle);
    const QByteArray bytes = path.toUtf8();
    // The array points into `bytes`, which must outlive the command; the nullptr marks its end.
    const char *load[] = {"loadfile", bytes.constData(), nullptr};
    mpv_command(m_handle, load);
    waitFor(MPV_EVENT_PLAYBACK_RESTART);
}

BareMpv::~BareMpv()
{
    mpv_terminate_destroy(m_handle);
}

void BareMpv::seek(double seconds)
{
    // Always written with a dot, whatever the locale, and to the microsecond: 1.5 becomes
    // "1.500000".
    const QByteArray target = QByteArray::number(seconds, 'f', 6);
    const char *command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpv_command(m_handle, command);
    waitFor(MPV_EVENT_PLAYBACK_RESTART);
}

double BareMpv::position()
{
    // Stays -1 when the position cannot be read.
    double at = -1;
    mpv_get_property(m_handle, "time-pos", MPV_FORMAT_DOUBLE, &at);
    return at;
}

void BareMpv::play()
{
    mpv_set_property_string(m_handle, "pause", "no");
}

void BareMpv::command(const char *name)
{
    const char *command[] = {name, nullptr};
    mpv_command(m_handle, command);
}

void BareMpv::set(const char *name, const char *value)
{
    mpv_set_property_string(m_handle, name, value);
}

void BareMpv::runFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        mpv_wait_event(m_handle, 0.01);
}

void BareMpv::stepBack()
{
    // A step back is a seek inside libmpv: it ends, like one, with the playback restarting.
    command("frame-back-step");
    waitFor(MPV_EVENT_PLAYBACK_RESTART);
}

void BareMpv::waitForPosition(double before)
{
    // 200 turns of at most 10 ms make up the two seconds; an event that arrives sooner cuts its
    // turn short.
    for (int i = 0; i < 200 && std::abs(position() - before) < 1e-6; ++i)
        mpv_wait_event(m_handle, 0.01);
}

void BareMpv::waitFor(mpv_event_id id)
{
    for (;;) {
        // MPV_EVENT_NONE means ten seconds passed without an event, which ends the wait; any other
        // event starts the ten seconds afresh.
        const mpv_event *event = mpv_wait_event(m_handle, 10);
        if (event->event_id == id || event->event_id == MPV_EVENT_NONE)
            return;
    }
}
