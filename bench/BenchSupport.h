#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QTemporaryDir;

struct Stats
{
    double median;
    double p95;
};

Stats stats(std::vector<double> values);

// A 1080p25 H.264 file with a keyframe every 50 frames, made with ffmpeg in `dir`; `loops` copies
// of a 20 s picture back to back (each about 12 MB), so a long match costs no extra encoding.
QString makeBenchVideo(QTemporaryDir &dir, int loops = 1);
// The video named as the first command-line argument, or else one made as above.
QString benchVideo(QTemporaryDir &dir, int loops = 1);
// Footage like a match's: 40 s of 1080p25 with sensor-like noise (about 34 Mbit/s), a keyframe
// every 50 frames. It decodes several times slower than the plain pattern.
QString makeHeavyBenchVideo(QTemporaryDir &dir);
// The video named as the first command-line argument, or else the plain pattern (as above) and
// the heavy footage, in that order.
QStringList benchVideos(QTemporaryDir &dir, int loops = 1);

// Runs the event loop for `ms` as the program's own loop runs it, woken by every event: QTest's
// waits sleep 10 ms at a time between rounds, and a key sent meanwhile would wait for them.
void runEventsFor(int ms);

// Peak resident memory of this process in kB, from the kernel's own count.
long peakRssKb();
// Resident memory of this process now, in kB.
long residentKb();

// Resident memory in kB of this process's mappings of files whose path contains any of `names`.
long residentKbOfLibraries(std::initializer_list<const char *> names);
