#pragma once

#include "app/Micros.h"
#include "app/Result.h"
#include "app/TaskDeclaration.h"

#include <QObject>
#include <QStringList>

#include <optional>

class ShownFrames;

// A media player as the rest of the program uses it: open a file paused, play, pause, rate,
// frame-exact absolute seeks, position, duration and playing reports, and string access to the
// engine's properties and commands. Errors come back as results, never as exceptions.
class Player : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Player() override = default;

    // Opens one file as a one-item playlist; playback stands paused at the start.
    virtual QCoro::Task<Result<bool>> open(QString path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Playing to paused or back; at the end of the file, starts again from the beginning.
    virtual void togglePlayPause() = 0;
    virtual void setRate(double rate) = 0;
    // Plays backwards (decoding whole groups of pictures back to front) or forwards again.
    virtual void setBackward(bool backward) = 0;
    // Lands on the first frame at or after the target; gives the position of the frame shown.
    virtual QCoro::Task<Result<Micros>> seek(Micros position) = 0;
    // One frame on or back, whatever the file's frame timing; ends when that frame shows, with
    // its position. A step past either end fails.
    virtual QCoro::Task<Result<Micros>> stepFrame(bool forward) = 0;

    virtual Micros position() const = 0;
    virtual Micros duration() const = 0;
    virtual bool isPlaying() const = 0;

    virtual QCoro::Task<Result<bool>> setProperty(QString name, QString value) = 0;
    // Nothing (and no error) when the property exists but has no value now.
    virtual QCoro::Task<Result<std::optional<QString>>> getProperty(QString name) = 0;
    virtual QCoro::Task<Result<bool>> command(QStringList arguments) = 0;

    // The pictures of frames shown a moment ago, where a view keeps them; nothing without one.
    virtual ShownFrames *shownFrames() const { return nullptr; }

signals:
    void positionChanged(Micros position);
    void durationChanged(Micros duration);
    void playingChanged(bool playing);
};
