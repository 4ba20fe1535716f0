#pragma once

#include "app/Tr.h"
#include "export/FfmpegCutter.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Settings;
class TestFileRow;
class TestLog;
class VerdictBox;

// Technical test 3: cut one clip out of a real match file, exactly or by stream copy, and judge
// how many megabytes a minute of exactly cut footage takes.
class ClipExportTestPage : public QWidget
{
    Q_OBJECT
public:
    // The cutter's program, normally where locateFfmpeg finds it.
    explicit ClipExportTestPage(Settings &settings,
                                QString ffmpeg = locateFfmpeg(),
                                QWidget *parent = nullptr);

    // What Browse does once a file is picked.
    void setFile(const QString &path);
    QCoro::Task<void> exportClip(bool streamCopy);
    // Done once the version question was answered.
    QCoro::Task<void> askVersion();

    bool isBusy() const { return m_busy; }
    const std::vector<CutResult> &results() const { return m_results; }
    const std::optional<QString> &ffmpegVersion() const { return m_version; }

private:
    QWidget *buildCutControls(QWidget *parent);
    void browse();
    void log(const QString &line);
    void retranslate();
    void refresh();
    void refreshResults();

    Settings &m_settings;
    FfmpegCutter m_cutter;
    std::optional<QString> m_version;
    bool m_versionAnswered = false;
    QString m_file;
    int m_start = 600;
    int m_length = 20;
    int m_crf = FfmpegCutter::kDefaultCrf;
    QString m_preset = FfmpegCutter::defaultPreset();
    bool m_busy = false;
    std::vector<CutResult> m_results;
    // Why the last cut asked for was not made; its verdict until the next cut.
    std::optional<LocalText> m_refusal;

    TestFileRow *m_fileRow;
    QLabel *m_ffmpegLine;
    QLabel *m_cutHeading;
    QLabel *m_startLabel;
    QLabel *m_lengthLabel;
    QLabel *m_crfLabel;
    QLineEdit *m_startField;
    QLineEdit *m_lengthField;
    QLineEdit *m_crfField;
    QComboBox *m_presets;
    QPushButton *m_exact;
    QPushButton *m_copy;
    QLabel *m_resultsHeading;
    QWidget *m_resultsBox;
    QVBoxLayout *m_resultsLayout;
    VerdictBox *m_verdict;
    QLabel *m_logHeading;
    TestLog *m_log;
};
