#pragma once

#include <QString>

#include <mpv/client.h>

// A bare libmpv handle with the options our player sets, driven with synchronous commands and its
// own event queue: what the benchmarks measure our player against.
class BareMpv
{
public:
    explicit BareMpv(const QString &path);
    ~BareMpv();
    BareMpv(const BareMpv &) = delete;
    BareMpv &operator=(const BareMpv &) = delete;

    void seek(double seconds);
    double position();
    void play();
    void command(const char *name);
    void set(const char *name, const char *value);
    // Lets the player run for this long, answering its events.
    void runFor(int milliseconds);
    // Steps one frame back and waits until it shows.
    void stepBack();
    // Waits for the position to leave `before`, at most two seconds.
    void waitForPosition(double before);

private:
    void waitFor(mpv_event_id id);

    mpv_handle *m_handle;
};
