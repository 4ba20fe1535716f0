#pragma once

#include "app/Language.h"
#include "app/Tr.h"
#include "reel/PlaylistCuts.h"
#include "reel/ReelJob.h"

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
        // For a video still being recorded: how much of it is written.
        RecordedUpTo recordedUpTo;
        Micros syncOffset{0};
        Micros now{0};
        QString ffmpeg = QStringLiteral("ffmpeg");
        // The report's heading; it speaks the window's language of the moment the reel is made.
        ReportHeading heading;
        // Why no reel can be made now (no video open, or one still opening): the playlists can
        // still be made and edited.
        std::optional<Tr> cannotMake;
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
    bool isDone() const { return m_outcome.has_value(); }
    std::optional<ReelResult> result() const
    {
        return m_outcome ? std::optional(m_outcome->reel) : std::nullopt;
    }
    // The report page written by the last run, empty when none was.
    QString reportPage() const { return m_outcome ? m_outcome->reportPage : QString(); }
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

    Input m_input;
    PlaylistBook &m_book;
    const MatchRegister &m_register;
    Settings &m_settings;
    NameLookup m_name;
    QString m_output;
    bool m_outputChosen = false;
    bool m_running = false;
    std::optional<ReelJobOutcome> m_outcome;
    // The reel file the last run was asked for; the one made may lie beside it.
    QString m_askedOutput;
    std::optional<ReelProgress> m_progressShown;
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
