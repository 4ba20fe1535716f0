/*
 * Makes one reel from the chosen playlist and shows how it goes. makeReel() starts the coroutine
 * run(), which gathers a request, awaits runReelJob and stores what comes back. Progress and
 * outcome are kept in members, and refresh() derives the buttons, bar and texts from them, so a
 * change of language can redraw a running job or its result. m_running bars a second run, and the
 * shared m_alive flag tells a resumed run() whether the dialog still exists.
 */
#include "reel/ui/ReelDialog.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/DesktopOpen.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/ScreenFit.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "core/TimeText.h"
#include "export/ExportTexts.h"
#include "export/NamePattern.h"
#include "reel/PlaylistBook.h"
#include "reel/ReelJob.h"
#include "reel/ReelTexts.h"
#include "reel/ui/PlaylistPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// `input` is moved into m_input first, so the body must read m_input and not the parameter. m_name
// holds a reference to the register, which therefore has to outlive this dialog.
ReelDialog::ReelDialog(Input input,
                       PlaylistBook &book,
                       const MatchRegister &matchRegister,
                       Settings &settings,
                       QWidget *parent)
    : QDialog(parent)
    , m_input(std::move(input))
    , m_book(book)
    , m_register(matchRegister)
    , m_settings(settings)
    , m_name([&matchRegister](const QString &id) { return matchRegister.buttonName(id); })
    , m_stop(new CutStop(this))
{
    setObjectName(QStringLiteral("reel-dialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 16);
    outer->setSpacing(10);
    // The panel takes m_name as part of its cut source, so the lookup has to be set by the
    // initialiser list before this point.
    m_panel = new PlaylistPanel(book,
                                matchRegister,
                                m_input.listed,
                                {m_input.syncOffset, m_input.now, m_input.videoLength, m_name},
                                this);
    outer->addWidget(m_panel, 1);
    m_deleted = new QLabel(this);
    m_deleted->setObjectName(QStringLiteral("reel-deleted"));
    m_deleted->setStyleSheet(Theme::css("color: {warning};"));
    outer->addWidget(m_deleted);

    auto *outputRow = new QHBoxLayout;
    m_outputLabel = new QLabel(this);
    m_outputText = new ElidedLabel(this);
    m_outputText->setObjectName(QStringLiteral("reel-output"));
    // Eliding in the middle keeps both the start of the path and the file name readable when the
    // row is narrow.
    m_outputText->setElideMode(Qt::ElideMiddle);
    m_chooseOutput = new QPushButton(this);
    m_chooseOutput->setObjectName(QStringLiteral("reel-choose-output"));
    m_chooseOutput->setAutoDefault(false);
    outputRow->addWidget(m_outputLabel);
    outputRow->addWidget(m_outputText, 1);
    outputRow->addWidget(m_chooseOutput);
    outer->addLayout(outputRow);
    m_withReport = new QCheckBox(this);
    m_withReport->setObjectName(QStringLiteral("reel-with-report"));
    m_withReport->setChecked(true);
    outer->addWidget(m_withReport);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("reel-progress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    outer->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("reel-status"));
    m_status->setWordWrap(true);
    outer->addWidget(m_status);
    m_log = new QLabel(this);
    m_log->setObjectName(QStringLiteral("reel-log"));
    m_log->setFont(Theme::monoFont());
    m_log->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_log->setWordWrap(true);
    m_log->hide();
    outer->addWidget(m_log);

    auto *buttons = new QHBoxLayout;
    m_copyLog = new QPushButton(this);
    m_copyLog->hide();
    buttons->addWidget(m_copyLog);
    buttons->addStretch();
    m_openReport = new QPushButton(this);
    m_openReport->setObjectName(QStringLiteral("reel-open-report"));
    m_cancelClose = new QPushButton(this);
    m_cancelClose->setObjectName(QStringLiteral("reel-close"));
    m_make = new QPushButton(this);
    m_make->setObjectName(QStringLiteral("reel-make"));
    // Enter finishes a typed title or name; it never starts a reel by itself.
    for (QPushButton *button : {m_copyLog, m_openReport, m_cancelClose, m_make})
        button->setAutoDefault(false);
    buttons->addWidget(m_openReport);
    buttons->addWidget(m_cancelClose);
    buttons->addWidget(m_make);
    outer->addLayout(buttons);

    connect(m_chooseOutput, &QPushButton::clicked, this, &ReelDialog::chooseOutput);
    connect(m_make, &QPushButton::clicked, this, &ReelDialog::makeReel);
    // Goes through reject(), as the Escape key does, so leaving the dialog during a run asks for a
    // stop first.
    connect(m_cancelClose, &QPushButton::clicked, this, &ReelDialog::reject);
    connect(m_openReport, &QPushButton::clicked, this, [this] { openInDesktop(reportPage()); });
    connect(m_copyLog, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(m_log->text());
    });
    // The order matters: refresh() shows m_output and decides from it whether a reel can be made,
    // so the suggestion has to follow the new playlist or name before that.
    connect(m_panel, &PlaylistPanel::changed, this, [this] {
        suggestOutput();
        refresh();
    });
    connect(&m_settings, &Settings::localeChanged, this, &ReelDialog::retranslate);
    resizeWithinScreen(this, {940, 620});
    retranslate();
    suggestOutput();
}

// A run may still be suspended in its co_await when the dialog goes. It holds its own share of
// this flag, reads false on resuming and returns without touching the destroyed members.
ReelDialog::~ReelDialog()
{
    *m_alive = false;
}

// Marks the path as chosen, and nothing clears that mark again: from here on suggestOutput()
// leaves the path alone, whichever playlist is picked or renamed.
void ReelDialog::setOutput(const QString &path)
{
    m_output = path;
    m_outputChosen = true;
    refresh();
}

void ReelDialog::suggestOutput()
{
    if (m_outputChosen)
        return;
    // With no playlist chosen or no video path there is nothing to build a name from, and the
    // previous output stays as it was.
    const int current = m_panel->currentPlaylist();
    if (current < 0 || m_input.videoPath.isEmpty())
        return;
    // The playlist name is free text, so it is sanitised before it becomes a file name. For a
    // video /games/final.mkv and a playlist Corners the result is /games/Corners.mp4.
    const QString name = sanitisedName(m_book.playlists()[static_cast<std::size_t>(current)].name);
    m_output = QFileInfo(m_input.videoPath).absoluteDir().filePath(name + QStringLiteral(".mp4"));
}

void ReelDialog::chooseOutput()
{
    const QString chosen = FileDialogs::saveFile(
        this, {.start = m_output, .filter = QStringLiteral("MP4 (*.mp4)")}, m_settings.locale());
    if (chosen.isEmpty())
        return;
    // Only the ending is tested, without regard to case: goal.MP4 stays as typed, goal becomes
    // goal.mp4 and goal.mov becomes goal.mov.mp4.
    setOutput(chosen.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive)
                  ? chosen
                  : chosen + QStringLiteral(".mp4"));
}

void ReelDialog::makeReel()
{
    // run() uses the playlist index unchecked, so a negative one has to be turned away here. This
    // method is public and can be called without the button, whose disabled state is then no
    // guard.
    if (m_running || m_panel->currentPlaylist() < 0 || m_output.isEmpty())
        return;
    // Nothing awaits this task, so run() has to record its own result in the members and cope with
    // the dialog being destroyed meanwhile.
    startDetached(run());
}

void ReelDialog::reject()
{
    // The first call during a run only asks for a stop and keeps the dialog open. run() clears
    // m_running once the job has returned, and a later call then closes the window.
    if (m_running) {
        m_stop->request();
        refresh();
        return;
    }
    QDialog::reject();
}

QCoro::Task<void> ReelDialog::run()
{
    ReelJobRequest request;
    request.playlist = m_book.playlists()[static_cast<std::size_t>(m_panel->currentPlaylist())];
    request.videoPath = m_input.videoPath;
    request.videoLength = m_input.videoLength;
    request.recordedUpTo = m_input.recordedUpTo;
    request.syncOffset = m_input.syncOffset;
    request.now = m_input.now;
    request.ffmpeg = m_input.ffmpeg;
    request.output = m_output;
    // Kept apart from m_output, which may change after the run; showOutcome() compares the file
    // made with the one asked for at this moment.
    m_askedOutput = m_output;
    if (m_withReport->isChecked()) {
        // With the box unticked request.report stays unset. The language is taken from the
        // settings now, replacing whatever the heading carried when the dialog was opened.
        request.report = m_input.heading;
        request.report->language = m_settings.locale();
    }

    m_running = true;
    // The old outcome and progress go before refresh(), otherwise the window would start the new
    // run with the last one's figures and still offer its report page.
    m_outcome.reset();
    m_progressShown.reset();
    m_panel->setBusy(true);
    refresh();
    // A copy of the pointer, held by the coroutine and by the progress callback, keeps the flag
    // readable after the dialog and its m_alive member are gone.
    std::shared_ptr<bool> alive = m_alive;
    // Named, never a temporary inside co_await (GCC 12 destroys such temporaries twice).
    const std::function<void(const ReelProgress &)> progress
        = [this, alive](const ReelProgress &p) {
              if (*alive)
                  showProgress(p);
          };
    // After this line the dialog may no longer exist, so the flag is tested before any member is
    // read or written.
    ReelJobOutcome outcome = co_await runReelJob(m_register, request, progress, m_stop);
    if (!*alive)
        co_return;
    m_outcome = std::move(outcome);
    m_running = false;
    // A stopped run may be made again; the stop is for that run only.
    delete m_stop;
    m_stop = new CutStop(this);
    m_panel->setBusy(false);
    refresh();
}

// The figures are stored and not written straight to the labels, so any later refresh() during the
// run can show them again.
void ReelDialog::showProgress(const ReelProgress &progress)
{
    m_progressShown = progress;
    refresh();
}

QString ReelDialog::statusText() const
{
    return m_status->text();
}

// Sets the widgets from the current members and settings, so it has to be called after a change to
// any of them. A run in progress takes precedence over an outcome, and an outcome over the reason
// why no reel can be made.
void ReelDialog::refresh()
{
    const Language language = m_settings.locale();
    const int current = m_panel->currentPlaylist();
    int deleted = 0;
    if (current >= 0)
        deleted = Playlists::resolve(m_book.playlists()[static_cast<std::size_t>(current)],
                                     m_register.events())
                      .missing;
    // Hidden once there is an outcome, whose text has its own line for clips left out.
    m_deleted->setVisible(deleted > 0 && !m_outcome);
    m_deleted->setText(localText(ReelTexts::deletedCount, deleted)(language));
    m_outputText->setText(QDir::toNativeSeparators(m_output));
    m_withReport->setEnabled(!m_running);
    m_chooseOutput->setEnabled(!m_running && !m_input.cannotMake);
    // The test for a chosen playlist stands before the indexing, and the short circuit keeps -1
    // from being used as an index.
    m_make->setEnabled(!m_running && !m_input.cannotMake && current >= 0 && !m_output.isEmpty()
                       && !m_book.playlists()[static_cast<std::size_t>(current)].entries.empty());
    m_cancelClose->setText((m_running ? ExportTexts::cancel : ExportTexts::close).in(language));
    m_openReport->setVisible(!reportPage().isEmpty());
    // The bar stays visible after a run, full or empty according to how it ended.
    m_progress->setVisible(m_running || m_outcome);
    if (m_running) {
        m_log->hide();
        m_copyLog->hide();
        // Drops the colour that an earlier outcome or warning left on the label.
        m_status->setStyleSheet({});
        // Tested before the progress, so reports that still arrive after the request don't replace
        // the stopping text.
        if (m_stop->requested()) {
            m_status->setText(ReelTexts::stopping.in(language));
        } else if (m_progressShown && m_progressShown->cut == m_progressShown->total) {
            // A range of 0 to 0 turns the bar into Qt's busy indicator: all clips are cut, and
            // joining them has no count to show.
            m_progress->setRange(0, 0);
            m_status->setText(ReelTexts::joining.in(language));
        } else if (m_progressShown) {
            // Set on each report, because the bar may still have the 0 to 1 range of an earlier
            // outcome. `cut` counts finished clips while the text names the one in work: with 2 of
            // 5 done the bar stands at 2 and the text says 3 of 5.
            m_progress->setRange(0, m_progressShown->total);
            m_progress->setValue(m_progressShown->cut);
            QString text = fillPlaceholders(ReelTexts::cutting.in(language),
                                            {{"i", QString::number(m_progressShown->cut + 1)},
                                             {"n", QString::number(m_progressShown->total)}});
            // The time left is optional, and without it the text ends after the clip count.
            if (m_progressShown->left)
                text += QStringLiteral(" · ")
                        + fillPlaceholders(ReelTexts::timeLeft.in(language),
                                           {{"time", shortTimeText(*m_progressShown->left)}});
            m_status->setText(text);
        }
        return;
    }
    if (m_outcome) {
        showOutcome(language);
    } else if (m_input.cannotMake) {
        m_status->setStyleSheet(Theme::css("color: {warning};"));
        m_status->setText(m_input.cannotMake->in(language));
    } else {
        m_status->clear();
    }
}

// Needs m_outcome to be set, which refresh() checks before calling. The text is built up line by
// line, and later lines may replace the colour that the ending chose.
void ReelDialog::showOutcome(Language language)
{
    const ReelResult &result = m_outcome->reel;
    // Replaces the busy or per-clip range, so a finished reel fills the bar and a stopped or
    // failed one leaves it empty.
    m_progress->setRange(0, 1);
    m_progress->setValue(result.end == ReelResult::End::made ? 1 : 0);
    QString status;
    const char *colour = "color: {good};";
    switch (result.end) {
    case ReelResult::End::made:
        status
            = fillPlaceholders(ReelTexts::made.in(language, result.clipsCut),
                               {{"mb", ExportTexts::megabytes(QFileInfo(result.output).size())}});
        break;
    case ReelResult::End::stopped:
        status = ReelTexts::stopped.in(language);
        colour = "color: {warning};";
        break;
    case ReelResult::End::failed:
        colour = "color: {running};";
        switch (result.problem) {
        case ReelResult::Problem::ffmpeg:
            status = fillPlaceholders(ExportTexts::ffmpegMissing.in(language),
                                      {{"program", m_input.ffmpeg}});
            break;
        case ReelResult::Problem::nothingInside:
            status = ReelTexts::nothingToCut.in(language);
            break;
        case ReelResult::Problem::diskFull:
            status = ReelTexts::diskFull.in(language);
            break;
        // Both get the general message, but only `other` can bring up the log further down.
        case ReelResult::Problem::none:
        case ReelResult::Problem::other:
            status = ReelTexts::failed.in(language);
            break;
        }
        break;
    }
    // Compared as files and not as strings, so two spellings of one path don't count as a
    // different file. If reel.mp4 was asked for and reel-2.mp4 was made, the extra line names
    // both.
    if (result.end == ReelResult::End::made && QFileInfo(result.output) != QFileInfo(m_askedOutput))
        status += QLatin1Char('\n')
                  + fillPlaceholders(ReelTexts::savedAs.in(language),
                                     {{"file", QFileInfo(result.output).fileName()},
                                      {"wanted", QFileInfo(m_askedOutput).fileName()}});
    // Clips left out turn the good colour of a made reel into a warning; a stopped or failed run
    // keeps its own colour.
    if (m_outcome->leftOut > 0) {
        status += QLatin1Char('\n') + localText(ReelTexts::leftOut, m_outcome->leftOut)(language);
        if (result.end == ReelResult::End::made)
            colour = "color: {warning};";
    }
    // A failed report takes the failure colour even when the reel itself was made. With neither a
    // page nor a failure no line is added.
    if (!m_outcome->reportPage.isEmpty()) {
        status += QLatin1Char('\n') + ExportTexts::reportLine(m_outcome->reportPage, language);
    } else if (m_outcome->reportFailed) {
        status += QLatin1Char('\n') + ReelTexts::reportFailed.in(language);
        colour = "color: {running};";
    }
    m_status->setText(status);
    m_status->setStyleSheet(Theme::css(colour));
    // The log appears only for a failure without a more specific message, and only if it has text.
    // The copy button takes its text from this label, so the two are shown and hidden together.
    const bool showLog = result.end == ReelResult::End::failed
                         && result.problem == ReelResult::Problem::other && !result.log.isEmpty();
    m_log->setText(result.log);
    m_log->setVisible(showLog);
    m_copyLog->setVisible(showLog);
}

// Also fills the texts for the first time, as the constructor creates the labels and buttons
// blank. The close button and the status depend on the run, so they are left to refresh() at the
// end.
void ReelDialog::retranslate()
{
    const Language language = m_settings.locale();
    setWindowTitle(ReelTexts::title.in(language));
    m_panel->retranslate(language);
    m_outputLabel->setText(ReelTexts::reelFile.in(language));
    m_chooseOutput->setText(ReelTexts::choose.in(language));
    m_withReport->setText(ReelTexts::withReport.in(language));
    m_copyLog->setText(ExportTexts::copyLog.in(language));
    m_openReport->setText(ReelTexts::openReport.in(language));
    m_make->setText(ReelTexts::make.in(language));
    refresh();
}
