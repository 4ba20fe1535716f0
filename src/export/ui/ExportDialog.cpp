/*
 * Shows the modal export dialog and drives one export run from it. The constructor builds the
 * widgets and retranslate() fills in their texts; from then on refresh() derives visibility,
 * enabled state and status from the member flags, while buildRows() redraws the clip list.
 * startExport() launches the coroutine run(), which copies the settings into a ClipExportRun,
 * gathers results through a callback and ends in showOutcome() by way of refresh(). Code that
 * changes a flag therefore has to call refresh() afterwards. The run can outlive the dialog, so
 * its callbacks and its continuation check the shared m_alive flag before touching members.
 */
#include "export/ui/ExportDialog.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/DesktopOpen.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Icons.h"
#include "app/ui/ScreenFit.h"
#include "app/ui/Theme.h"
#include "export/ExportTexts.h"
#include "export/ui/NameEditor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBodyWidth = 600;
constexpr int kListHeight = 150;

} // namespace

// The initialisers depend on the declaration order in the class: m_input comes before m_names and
// m_folder, which read the moved-in value rather than the emptied parameter.
ExportDialog::ExportDialog(Input input, Settings &settings, JsonStore patternStore, QWidget *parent)
    : QDialog(parent)
    , m_input(std::move(input))
    , m_settings(settings)
    , m_patternStore(std::move(patternStore))
    , m_names(m_input.items, m_input.labelButtons)
    , m_folder(m_input.defaultFolder)
    , m_stop(new CutStop(this))
{
    setObjectName(QStringLiteral("clip-export"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setFixedWidth(kBodyWidth);
    auto *layout = new QVBoxLayout(body);
    layout->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(body);
    icon->setPixmap(Icons::icon(Icons::exportClips(), Theme::accent, 22).pixmap(22, 22));
    m_title = new QLabel(body);
    m_title->setFont(Theme::uiFont(13, true));
    m_count = new QLabel(body);
    m_count->setObjectName(QStringLiteral("clip-export-count"));
    m_count->setStyleSheet(Theme::css("color: {secondaryText};"));
    titleRow->addWidget(icon);
    titleRow->addWidget(m_title);
    titleRow->addWidget(m_count);
    titleRow->addStretch();
    layout->addLayout(titleRow);

    m_folderLabel = new QLabel(body);
    layout->addWidget(m_folderLabel);
    auto *folderRow = new QHBoxLayout;
    m_folderText = new ElidedLabel(body);
    m_folderText->setObjectName(QStringLiteral("clip-export-folder"));
    // A long path loses its start and keeps the folder's own name in view.
    m_folderText->setElideMode(Qt::ElideLeft);
    m_folderText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_folderText->setStyleSheet(Theme::css(
        "background: {row}; border: 1px solid {controlBorder}; border-radius: 4px; padding: 4px;"));
    m_chooseFolder = new QPushButton(body);
    connect(m_chooseFolder, &QPushButton::clicked, this, &ExportDialog::chooseFolder);
    folderRow->addWidget(m_folderText, 1);
    folderRow->addWidget(m_chooseFolder);
    layout->addLayout(folderRow);

    auto *modeRow = new QHBoxLayout;
    auto *modes = new QVBoxLayout;
    m_exact = new QRadioButton(body);
    m_exact->setObjectName(QStringLiteral("mode-exact"));
    // Checked before the signal is connected, because the handler calls refresh(), which uses
    // widgets that are created further down.
    m_exact->setChecked(true);
    m_copy = new QRadioButton(body);
    m_copy->setObjectName(QStringLiteral("mode-copy"));
    // The two radio buttons share a parent and so exclude each other; watching this one is enough
    // to follow both.
    connect(m_exact, &QRadioButton::toggled, this, [this](bool exact) {
        m_streamCopy = !exact;
        refresh();
    });
    modes->addWidget(m_exact);
    modes->addWidget(m_copy);
    modeRow->addLayout(modes, 1);
    modeRow->addWidget(new QLabel(QStringLiteral("CRF"), body));
    m_crfField = new QLineEdit(QString::number(m_crf), body);
    m_crfField->setObjectName(QStringLiteral("clip-export-crf"));
    // The pattern accepts an empty field too. QLineEdit emits editingFinished only for acceptable
    // input, so this is what lets a cleared field be filled with the default again.
    m_crfField->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_crfField));
    m_crfField->setFixedWidth(48);
    // m_crf follows each keystroke and stays within 0 to 51. Text that toInt() cannot read, either
    // empty or too long for an int, gives the default instead.
    connect(m_crfField, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        m_crf = ok ? std::clamp(value, 0, 51) : FfmpegCutter::kDefaultCrf;
    });
    // Once typed, the field shows the value the cut will use: 99 becomes 51, nothing 21.
    connect(m_crfField, &QLineEdit::editingFinished, this, [this] {
        m_crfField->setText(QString::number(m_crf));
    });
    modeRow->addWidget(m_crfField);
    layout->addLayout(modeRow);

    // The editor works on m_names and m_input.items by reference, so its edits are already in
    // m_names when changed arrives; what is left is to store the pattern and show the new file
    // names.
    m_nameEditor = new NameEditor(m_names, m_input.items, m_settings, body);
    connect(m_nameEditor, &NameEditor::changed, this, [this] {
        savePattern();
        buildRows();
    });
    layout->addWidget(m_nameEditor);

    m_rows = new QTreeWidget(body);
    m_rows->setObjectName(QStringLiteral("clip-export-list"));
    m_rows->setColumnCount(4);
    m_rows->setHeaderHidden(true);
    m_rows->setRootIsDecorated(false);
    m_rows->setFixedHeight(kListHeight);
    m_rows->header()->setStretchLastSection(false);
    m_rows->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_rows->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_rows->setColumnWidth(0, 28);
    m_rows->setTextElideMode(Qt::ElideRight);
    layout->addWidget(m_rows);

    m_progress = new QProgressBar(body);
    m_progress->setTextVisible(false);
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("clip-export-status"));
    m_status->setWordWrap(true);
    m_sheetNote = new QLabel(body);
    m_sheetNote->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_failureLog = new QLabel(body);
    m_failureLog->setObjectName(QStringLiteral("clip-export-failure-log"));
    m_failureLog->setFont(Theme::monoFont(9));
    m_failureLog->setWordWrap(true);
    m_failureLog->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_failureLog->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_copyLog = new QPushButton(body);
    m_copyLog->setObjectName(QStringLiteral("clip-export-copy-log"));
    m_copyLog->setAutoDefault(false);
    // The label shows just the first failure, whereas this copies them all: the file name, its log
    // and a blank line for each failed clip, with the trailing blank lines trimmed.
    connect(m_copyLog, &QPushButton::clicked, this, [this] {
        QString log;
        for (const CutResult &result : m_results) {
            if (!result.ok)
                log += QFileInfo(result.outputPath).fileName() + QLatin1Char('\n') + result.log
                       + QStringLiteral("\n\n");
        }
        QGuiApplication::clipboard()->setText(log.trimmed());
    });
    // Off unless asked for: an export writes only its clips, clips.json and tags.xlsx.
    m_withReport = new QCheckBox(body);
    m_withReport->setObjectName(QStringLiteral("clip-export-report"));
    // Without a report writer the box stays hidden and unchecked, so run() leaves the writer of
    // the run unset.
    m_withReport->setVisible(static_cast<bool>(m_input.writeReport));
    layout->addWidget(m_withReport);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_failureLog);
    layout->addWidget(m_copyLog, 0, Qt::AlignLeft);
    layout->addWidget(m_sheetNote);
    layout->addStretch();
    scroll->setWidget(body);
    // The buttons are added outside the scroll area, so they stay in view however tall the body
    // is.
    outer->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_openFolder = new QPushButton(this);
    m_openFolder->setObjectName(QStringLiteral("clip-export-open"));
    m_openFolder->setAutoDefault(false);
    connect(m_openFolder, &QPushButton::clicked, this, &ExportDialog::openFolder);
    m_cancelClose = new QPushButton(this);
    m_cancelClose->setObjectName(QStringLiteral("clip-export-close"));
    m_cancelClose->setAutoDefault(false);
    connect(m_cancelClose, &QPushButton::clicked, this, &ExportDialog::reject);
    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("clip-export-start"));
    // Enter starts the export as soon as the dialog opens.
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &ExportDialog::startExport);
    buttons->addWidget(m_openFolder);
    buttons->addWidget(m_cancelClose);
    buttons->addWidget(m_start);
    outer->addLayout(buttons);
    // As tall as its content, within the screen; the body scrolls beyond that.
    resizeWithinScreen(this, {kBodyWidth + 60, body->sizeHint().height() + 160});

    // Only now do all the widgets that retranslate() and the refresh() inside it touch exist.
    // buildRows() is called separately because refresh() leaves the list alone.
    connect(&m_settings, &Settings::localeChanged, this, &ExportDialog::retranslate);
    retranslate();
    buildRows();

    // The stored pattern arrives after the dialog is up; a dialog closed by then ignores it.
    QTimer::singleShot(0, this, [this] {
        const Json stored = m_patternStore.read();
        if (!stored.is_object() || stored.empty())
            return;
        // Uses the editor's refresh(), which does not emit changed, so loading the pattern does
        // not write it straight back to the store.
        m_names.applyStored(namePatternFromJson(stored));
        m_nameEditor->refresh();
        buildRows();
    });
}

// Tells a run that is still going, which holds its own copies of the shared flag, that the members
// are gone.
ExportDialog::~ExportDialog()
{
    *m_alive = false;
}

// Does not check the folder; a run copies the value when it starts and reports a folder problem
// through its outcome.
void ExportDialog::setFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

void ExportDialog::chooseFolder()
{
    // The chooser opens beside the video, not in the folder currently set. An empty answer changes
    // nothing.
    const QString chosen = FileDialogs::folder(
        this, {.start = QFileInfo(m_input.videoPath).absolutePath()}, m_settings.locale());
    if (!chosen.isEmpty())
        setFolder(chosen);
}

// Also reached by Escape and by the window's close button, as QDialog sends both here. While a run
// is going the dialog therefore stays open and the request becomes a cancel.
void ExportDialog::reject()
{
    if (m_running) {
        // The clip being cut is finished and the run ends before the next one; asked again, the
        // cut ends now.
        if (m_cancelRequested)
            m_stop->request();
        m_cancelRequested = true;
        refresh();
        return;
    }
    QDialog::reject();
}

void ExportDialog::savePattern()
{
    m_patternStore.write(namePatternToJson(m_names.pattern()));
}

void ExportDialog::startExport()
{
    // Refuses a second run while one is going, a restart after clips were handled and an export
    // without clips. A finished run may be repeated only where canStartAgain() allows it.
    if (m_running || (m_done && !canStartAgain()) || m_input.items.empty())
        return;
    startDetached(run());
}

// Copies what the export needs into a ClipExportRun before the first co_await, so nothing chosen
// later alters a run in progress. m_running is set first, which makes startExport() turn away a
// second start.
QCoro::Task<void> ExportDialog::run()
{
    m_running = true;
    m_done = false;
    m_problem = ClipExportOutcome::Problem::none;
    m_diskFull = false;
    m_results.clear();
    m_nameEditor->setBusy(true);
    refresh();
    ClipExportRun run;
    run.cutter = FfmpegCutter(m_input.ffmpeg);
    // The flag is captured by value and tested first: once the dialog is gone, the short circuit
    // keeps m_cancelRequested from being read through a dead pointer.
    run.cancelled = [this, alive = m_alive] {
        return !*alive || m_cancelRequested;
    };
    run.crf = m_crf;
    // Pressing Start can come before the field has been tidied, so it is made to show the value
    // that was just passed on.
    m_crfField->setText(QString::number(m_crf));
    run.videoPath = m_input.videoPath;
    run.items = m_input.items;
    // The index is ignored and the result appended, so buildRows() pairs results with clips by
    // position. This holds only as long as results arrive in the order of the items.
    run.onResult = [this, alive = m_alive](int, const CutResult &result) {
        if (!*alive)
            return;
        m_results.push_back(result);
        buildRows();
        refresh();
    };
    run.folder = m_folder;
    run.stop = m_stop;
    run.texts = SheetTexts::in(m_settings.locale());
    run.streamCopy = m_streamCopy;
    run.pattern = m_names.pattern();
    if (m_withReport->isChecked())
        run.writeReport = m_input.writeReport;
    run.recordedUpTo = m_input.recordedUpTo;
    // A local copy, because m_alive is itself a member and could not be read after the dialog has
    // been destroyed during the wait.
    std::shared_ptr<bool> alive = m_alive;
    const ClipExportOutcome outcome = co_await runClipExport(std::move(run));
    if (!*alive)
        co_return;
    m_problem = outcome.problem;
    m_diskFull = outcome.diskFull;
    // The run may report a folder of its own; taking it over makes the folder line, the messages
    // and the open button refer to that one. An empty value keeps the chosen folder.
    if (!outcome.folder.isEmpty())
        m_folder = outcome.folder;
    m_reportPage = outcome.reportPage;
    m_reportFailed = outcome.reportFailed;
    // Both flags change together before refresh(), which picks the running or the finished view
    // from them.
    m_running = false;
    m_done = true;
    refresh();
}

// Rebuilds the whole list from the current pattern and the results so far. With 5 clips and 2
// results, the first two rows get a tick or a cross and the other three keep the bullet.
void ExportDialog::buildRows()
{
    const QStringList names = clipFileNames(m_names.pattern(), m_input.items);
    m_rows->clear();
    for (std::size_t i = 0; i < m_input.items.size(); ++i) {
        const ExportItem &item = m_input.items[i];
        auto *row = new QTreeWidgetItem(m_rows);
        const CutResult *result = i < m_results.size() ? &m_results[i] : nullptr;
        if (!result) {
            row->setText(0, QStringLiteral("\u2022"));
            row->setForeground(0, Theme::secondaryText);
        } else {
            row->setText(0, result->ok ? QStringLiteral("\u2713") : QStringLiteral("\u2715"));
            row->setForeground(0, result->ok ? Theme::good : Theme::running);
        }
        row->setText(1, names[static_cast<qsizetype>(i)]);
        row->setFont(1, Theme::monoFont(9));
        // Whole seconds by integer division: a length of 7'900'000 is shown as 7s.
        row->setText(
            2, QStringLiteral("%1s").arg((item.fileEnd - item.fileStart).count() / 1'000'000));
        if (result) {
            row->setText(3,
                         result->ok ? ExportTexts::megabytes(result->bytes) + QStringLiteral(" MB")
                                    : QStringLiteral("x"));
            if (!result->ok) {
                row->setForeground(3, Theme::running);
                // The full log of a failed clip is available as the tooltip of its file name.
                row->setToolTip(1, result->log);
            }
        }
    }
    m_rows->resizeColumnToContents(2);
    m_rows->resizeColumnToContents(3);
}

QString ExportDialog::statusText() const
{
    return m_status->text();
}

bool ExportDialog::canStartAgain() const
{
    // Stopped before a clip was cut (no folder, no ffmpeg): the analyst may fix that and retry.
    return m_done
           && (m_problem == ClipExportOutcome::Problem::folder
               || m_problem == ClipExportOutcome::Problem::ffmpeg);
}

// Safe to call at any time after construction, as it derives everything from the members and can
// be repeated without effect. It does not rebuild the clip list.
void ExportDialog::refresh()
{
    m_withReport->setEnabled(!m_running);
    const Language language = m_settings.locale();
    const int n = static_cast<int>(m_input.items.size());
    const int count = static_cast<int>(m_results.size());
    m_folderText->setText(m_folder);
    m_folderText->setToolTip(m_folder);
    m_chooseFolder->setEnabled(!m_running);
    m_exact->setEnabled(!m_running);
    m_copy->setEnabled(!m_running);
    // The quality value applies to the exact cut only, so the field is also disabled for stream
    // copy.
    m_crfField->setEnabled(!m_running && !m_streamCopy);
    m_progress->setVisible(m_running || m_done);
    // A maximum of 0 would turn the bar into Qt's endless busy display, hence at least 1.
    m_progress->setMaximum(std::max(1, n));
    m_progress->setValue(n == 0 ? 0 : count);
    // Hidden on each pass; showOutcome() shows them again if a clip failed.
    m_failureLog->hide();
    m_copyLog->hide();
    if (m_running) {
        QString status
            = fillPlaceholders(ExportTexts::exporting.in(language),
                               {{"i", QString::number(count)}, {"n", QString::number(n)}});
        if (m_cancelRequested)
            status += QLatin1Char('\n') + ExportTexts::stopping.in(language);
        m_status->setText(status);
        m_status->setStyleSheet(Theme::css("color: {text};"));
    } else if (m_done) {
        showOutcome(language);
    }
    m_status->setVisible(m_running || m_done);
    // The note has two uses: it says that the sheet was saved after a run without problems, or
    // that the folder could not be opened, which has to be visible whatever the outcome was.
    m_sheetNote->setVisible(
        m_done && (m_problem == ClipExportOutcome::Problem::none || m_folderNotOpened));
    if (m_folderNotOpened) {
        m_sheetNote->setText(
            fillPlaceholders(ExportTexts::folderNotOpened.in(language), {{"folder", m_folder}}));
    } else {
        m_sheetNote->setText(ExportTexts::sheetSaved.in(language));
    }
    // These two problems mean that cutting never began, so there is no output folder worth
    // opening.
    const bool folderWritten = m_problem != ClipExportOutcome::Problem::folder
                               && m_problem != ClipExportOutcome::Problem::ffmpeg;
    m_openFolder->setVisible(m_done && folderWritten);
    m_cancelClose->setText((m_running ? ExportTexts::cancel : ExportTexts::close).in(language));
    m_start->setVisible(!m_done || canStartAgain());
    m_start->setEnabled(!m_running && n >= 1);
}

// Chooses one main line for the outcome and then appends lines for the report, the manifest or
// sheet, and a full disk. Each appended problem also overrides the colour, so a run with all clips
// cut but no manifest is not shown as a success.
void ExportDialog::showOutcome(Language language)
{
    const int n = static_cast<int>(m_input.items.size());
    const int ok = static_cast<int>(
        std::count_if(m_results.begin(), m_results.end(), [](const CutResult &r) { return r.ok; }));
    const auto firstFailure = std::find_if(
        m_results.begin(), m_results.end(), [](const CutResult &r) { return !r.ok; });
    qint64 bytes = 0;
    for (const CutResult &result : m_results)
        bytes += result.bytes;
    const QString okText = QString::number(ok);
    const QString nText = QString::number(n);

    QString status;
    const char *colour = "color: {good};";
    // These two come first because such a run has no results and would otherwise count as stopped.
    if (m_problem == ClipExportOutcome::Problem::ffmpeg) {
        status = fillPlaceholders(ExportTexts::ffmpegMissing.in(language),
                                  {{"program", m_input.ffmpeg}});
        colour = "color: {running};";
    } else if (m_problem == ClipExportOutcome::Problem::folder) {
        status = fillPlaceholders(ExportTexts::folderFailed.in(language), {{"folder", m_folder}});
        colour = "color: {running};";
    } else if (static_cast<int>(m_results.size()) < n) {
        status
            = fillPlaceholders(ExportTexts::stopped.in(language), {{"ok", okText}, {"n", nText}});
        colour = "color: {warning};";
    } else if (ok == n) {
        status = fillPlaceholders(
            ExportTexts::done.in(language),
            {{"ok", okText}, {"n", nText}, {"mb", ExportTexts::megabytes(bytes)}});
    } else if (ok == 0) {
        status = fillPlaceholders(ExportTexts::noneCut.in(language), {{"n", nText}});
        colour = "color: {running};";
    } else {
        status = fillPlaceholders(ExportTexts::doneWithFailures.in(language),
                                  {{"failed", QString::number(n - ok)}, {"n", nText}});
        colour = "color: {warning};";
    }
    if (!m_reportPage.isEmpty()) {
        status += QLatin1Char('\n') + ExportTexts::reportLine(m_reportPage, language);
    } else if (m_reportFailed) {
        status += QLatin1Char('\n') + ExportTexts::reportFailed.in(language);
        colour = "color: {running};";
    }
    if (m_problem == ClipExportOutcome::Problem::manifest) {
        status += QLatin1Char('\n') + ExportTexts::manifestFailed.in(language);
        colour = "color: {running};";
    } else if (m_problem == ClipExportOutcome::Problem::sheet) {
        status += QLatin1Char('\n') + ExportTexts::sheetFailed.in(language);
        colour = "color: {running};";
    }
    if (m_diskFull) {
        status += QLatin1Char('\n') + ExportTexts::diskFull.in(language);
        colour = "color: {running};";
    }
    m_status->setText(status);
    m_status->setStyleSheet(Theme::css(colour));
    if (firstFailure != m_results.end()) {
        m_failureLog->setText(
            fillPlaceholders(ExportTexts::firstFailure.in(language),
                             {{"file", QFileInfo(firstFailure->outputPath).fileName()}})
            + QLatin1Char('\n') + firstFailure->log);
        m_failureLog->show();
        m_copyLog->show();
    }
}

// The outcome is kept in a flag so that refresh() can word the note, also after a change of
// language. A later successful attempt clears it.
void ExportDialog::openFolder()
{
    m_folderNotOpened = !openInDesktop(m_folder);
    refresh();
}

// Sets the texts that depend on the language alone and leaves those that also depend on the state
// of the run to refresh() at the end.
void ExportDialog::retranslate()
{
    const Language language = m_settings.locale();
    setWindowTitle(ExportTexts::title.in(language));
    m_title->setText(ExportTexts::title.in(language));
    m_count->setText(
        localText(ExportTexts::clipCount, static_cast<long long>(m_input.items.size()))(language));
    m_folderLabel->setText(ExportTexts::outputFolder.in(language));
    m_chooseFolder->setText(ExportTexts::chooseFolder.in(language));
    m_exact->setText(ExportTexts::exactCut.in(language));
    m_copy->setText(ExportTexts::fastCut.in(language));
    m_sheetNote->setText(ExportTexts::sheetSaved.in(language));
    m_openFolder->setText(ExportTexts::openFolder.in(language));
    m_copyLog->setText(ExportTexts::copyLog.in(language));
    m_withReport->setText(ExportTexts::withReport.in(language));
    m_start->setText(ExportTexts::start.in(language));
    refresh();
}
