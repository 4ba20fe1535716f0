#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where a recording comes from, as ffmpeg's input: a network address (an IP camera, a phone, an
// encoder) or a capture device through the platform's device format.
struct CaptureSource
{
    enum class Kind { address, device };

    Kind kind = Kind::address;
    // ffmpeg's input format for a device ("dshow" on Windows, "v4l2" on Linux); none for an
    // address, whose protocol says it.
    QString format;
    // The address, or the device as its format names it.
    QString input;
    // A device's picture size ("1280x720") and frame rate ("25"); empty for its own choice.
    QString pictureSize;
    QString frameRate;

    // A device gives raw pictures, which are encoded; an address carries compressed video, which
    // is copied as it comes.
    bool encoded() const { return kind == Kind::device; }
    QStringList inputArguments() const;
    // How long a source may send nothing before the recorder counts it as dropped.
    static constexpr int kSilentSeconds = 3;
};

// The address typed by the analyst, when it names one of the network protocols a recording may
// come from. Anything else is refused: a file, or one of ffmpeg's own protocols that read files or
// run other inputs, would let an address do more than receive a stream.
std::optional<CaptureSource> captureAddress(const QString &typed);
