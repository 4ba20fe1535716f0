/*
 * Declares the test page whose commands, player signals and benchmark meet in shared members.
 * Buttons and keys call the same public methods, and openFile has to make a player before playback
 * can be steered. m_player and m_bridge are made and dropped as a pair, and m_samples holds the
 * measurements behind the figures and the verdict.
 */
#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"
#include "techtest/PlaybackCheck.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class FittedVideo;
class MetricTile;
class MpvBridge;
class MpvPlayer;
class QLabel;
class QPushButton;
class Settings;
class TestFileRow;
class TestLog;
class VerdictBox;
class VideoView;

// Technical test 1: does a match file seek exactly and quickly enough for live tagging? Open a
// file, shuttle it with J/K/L and the frame buttons, and time 20 seeks to fixed random places.
class PlaybackTestPage : public QWidget
{
    Q_OBJECT
public:
    // The tick is wall time and the step is video time: 160 ms back every 80 ms is double speed.
    static constexpr int kReverseTickMs = 80;
    static constexpr Micros kReverseStep{160'000};

    explicit PlaybackTestPage(Settings &settings, QWidget *parent = nullptr);
    ~PlaybackTestPage() override;

    // What Browse does once a file is picked.
    QCoro::Task<void> openFile(QString path);
    QCoro::Task<void> runBenchmark();
    void reverse();
    void stop();
    void faster();
    QCoro::Task<void> step(bool forward);

    double rate() const { return m_rate; }
    const std::vector<PlaybackCheck::SeekSample> &samples() const { return m_samples; }
    bool isRunning() const { return m_running; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildTransport();
    QWidget *buildTiles();
    void browse();
    bool ensurePlayer();
    void appendBridgeLog();
    void log(const QString &line);
    void retranslate();
    void refreshStatus();
    void refreshFigures();
    void reverseTick();

    Settings &m_settings;
    TestFileRow *m_fileRow;
    QPushButton *m_run;
    FittedVideo *m_video;
    VideoView *m_view;
    std::array<QPushButton *, 5> m_transport{};
    QLabel *m_status;
    QLabel *m_measurementsHeading;
    std::array<MetricTile *, 4> m_tiles{};
    VerdictBox *m_verdict;
    QLabel *m_logHeading;
    TestLog *m_log;

    // Declared before the bridge that is built on it, so it is also destroyed after it.
    std::unique_ptr<MpvPlayer> m_player;
    std::unique_ptr<MpvBridge> m_bridge;
    QString m_file;
    Micros m_position{0};
    // Zero keeps the benchmark from starting.
    Micros m_duration{0};
    // Stands until a file's own frame rate has been read.
    double m_fps = 25.0;
    double m_rate = 1.0;
    bool m_hrSeek = false;
    bool m_running = false;
    std::vector<PlaybackCheck::SeekSample> m_samples;
    QTimer m_reverseTimer;
};
