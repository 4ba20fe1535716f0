#pragma once

#include "app/Language.h"
#include "reel/PlaylistCuts.h"
#include "reel/ReelMaker.h"

#include <QDialog>

#include <memory>

class ElidedLabel;
class MatchRegister;
class PlaylistBook;
class PlaylistPanel;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class Settings;

// "Reel and report": the match's playlists, and one MP4 of the chosen one with a title on each
// clip and a chapter per clip, with the coach's report page beside it.
class ReelDialog : public QDialog
{
    Q_OBJECT
public:
    struct Input
    {
        QString videoPath;
        Micros videoLength{0};
        Micros syncOffset{0};
        Micros now{0};
        QString ffmpeg = QStringLiteral("ffmpeg");
        QString fontFile;
        QString matchName;
        QString matchDate;
        // What "New from the list" takes: the picked clips, else the clips the list shows.
        std::vector<TagEventPtr> listed;
    };

    ReelDialog(Input input,
               PlaylistBook &book,
               const MatchRegister &matchRegister,
               Settings &settings,
               QWidget *parent = nullptr);
    ~ReelDialog() override;

    PlaylistPanel *playlistPanel() const { return m_panel; }
    QString output() const { return m_output; }
    void setOutput(const QString &path);
    bool isRunning() const { return m_running; }
    bool isDone() const { return m_result.has_value(); }
    const std::optional<ReelResult> &result() const { return m_result; }
    // The report page written by the last run, empty when none was.
    QString reportPage() const { return m_reportPage; }
    QString statusText() const;

    void makeReel();
    // Close, or while a reel is made, stop it: nothing is left behind.
    void reject() override;

private:
    QCoro::Task<void> run();
    void chooseOutput();
    void refresh();
    void retranslate();
    void showProgress(const ReelProgress &progress);
    void showOutcome(Language language);
    // The reel's default file: the playlist's name beside the video.
    void suggestOutput();
    QString reportFolder() const;

    Input m_input;
    PlaylistBook &m_book;
    const MatchRegister &m_register;
    Settings &m_settings;
    NameLookup m_name;
    QString m_output;
    bool m_outputChosen = false;
    bool m_running = false;
    std::optional<ReelResult> m_result;
    std::optional<ReelProgress> m_progressShown;
    int m_leftOut = 0;
    bool m_reportFailed = false;
    QString m_reportPage;
    CutStop *m_stop;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    PlaylistPanel *m_panel;
    QLabel *m_deleted;
    QLabel *m_outputLabel;
    ElidedLabel *m_outputText;
    QPushButton *m_chooseOutput;
    QCheckBox *m_withReport;
    QProgressBar *m_progress;
    QLabel *m_status;
    QLabel *m_log;
    QPushButton *m_copyLog;
    QPushButton *m_openReport;
    QPushButton *m_cancelClose;
    QPushButton *m_make;
};
