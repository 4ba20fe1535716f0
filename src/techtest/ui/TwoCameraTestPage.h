#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"
#include "video/MpvPlayer.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class FittedVideo;
class MetricTile;
class QLabel;
class QLineEdit;
class QPushButton;
class Settings;
class TestFileRow;
class TestLog;
class VerdictBox;

// Technical test 2: two players, each with its own offset to match time, held together by a
// master clock that pulls camera B back to camera A whenever they drift apart.
class TwoCameraTestPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 250;

    explicit TwoCameraTestPage(Settings &settings, QWidget *parent = nullptr);
    ~TwoCameraTestPage() override;

    // What Browse does once a file is picked for camera 0 (A) or 1 (B).
    QCoro::Task<void> openFile(int camera, QString path);
    void playBoth();
    void pauseBoth();
    void seekToMatch(Micros match);

    int liveDrift() const { return m_liveDrift; }
    int peakDrift() const { return m_peakDrift; }
    int corrections() const { return m_corrections; }
    bool isLocked() const { return m_locked; }

private:
    struct Camera
    {
        explicit Camera(const char *name)
            : label(name)
        {}

        const char *label;
        TestFileRow *row = nullptr;
        QLabel *offsetLabel = nullptr;
        QLineEdit *offsetField = nullptr;
        QLabel *caption = nullptr;
        FittedVideo *video = nullptr;
        QLabel *times = nullptr;
        std::unique_ptr<MpvPlayer> player;
        QString file;
        Micros position{0};
        int offsetMs = 0;
    };

    QWidget *buildCamera(Camera &camera, int index, QWidget *parent);
    QWidget *buildButtons(QWidget *parent);
    bool ensurePlayer(Camera &camera);
    void browse(int camera);
    void tick();
    void log(const QString &line);
    void retranslate();
    void refreshTimes();
    void refreshFigures();

    Settings &m_settings;
    std::array<Camera, 2> m_cameras;
    std::array<QPushButton *, 5> m_buttons{};
    QLabel *m_measurementsHeading;
    std::array<MetricTile *, 4> m_tiles{};
    VerdictBox *m_verdict;
    QLabel *m_logHeading;
    TestLog *m_log;

    int m_liveDrift = 0;
    int m_peakDrift = 0;
    int m_corrections = 0;
    bool m_locked = false;
    QTimer m_clock;
};
