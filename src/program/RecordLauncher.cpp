/*
 * Takes a recording through four phases, idle, starting, recording and finishing, with one button
 * whose look and effect follow the phase. A click starts a recording when idle and stops it when
 * recording; the live recorder does the work and reports trouble through signals, which become
 * notices in the workspace. A reopened match may bring a recording left unfinished, and completing
 * that one uses the same finishing phase and the same closing message as an ordinary stop. The
 * coroutines can outlive the launcher, so after each wait on the recorder they check a guarded
 * pointer before touching members.
 */
#include "program/RecordLauncher.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/Icons.h"
#include "app/ui/Question.h"
#include "app/ui/Theme.h"
#include "capture/CaptureTexts.h"
#include "capture/ui/RecordDialog.h"
#include "export/FfmpegCutter.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QToolButton>

namespace {

// The last addresses typed, newest first.
constexpr int kRecentAddresses = 8;

// Anything but an array gives an empty list, and entries that are not strings are skipped: ["a",
// 5, "b"] becomes a, b.
QStringList stringList(const Json &value)
{
    QStringList list;
    if (value.is_array()) {
        for (const Json &item : value) {
            if (item.is_string())
                list.append(QString::fromStdString(item.get<std::string>()));
        }
    }
    return list;
}

// The guarded pointer is taken by value because this coroutine runs detached and the dialog may be
// closed and deleted before the listing ends; the devices are then dropped.
QCoro::Task<void> showDevicesWhenListed(QPointer<RecordDialog> dialog)
{
    const QList<CaptureDevice> devices = co_await listCaptureDevices(locateFfmpeg());
    if (dialog)
        dialog->setDevices(devices);
}

// A missing key and a value of another type both give an empty string, so callers treat either as
// nothing remembered.
QString stringOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

} // namespace

RecordLauncher::RecordLauncher(QToolButton *button,
                               WorkspacePage &page,
                               Settings &settings,
                               JsonStore store,
                               QString defaultFolder)
    : QObject(button)
    , m_button(button)
    , m_page(page)
    , m_settings(settings)
    , m_store(std::move(store))
    , m_defaultFolder(std::move(defaultFolder))
    , m_live(page.workspace(), locateFfmpeg())
{
    Workspace &workspace = m_page.workspace();
    // Beside the recording choices, in the application folder.
    m_live.setEncoderChoice(EncoderChoice(
        locateFfmpeg(),
        JsonStore(QFileInfo(m_store.path()).dir().filePath(QStringLiteral("encoders.json")))));
    connect(m_button, &QToolButton::clicked, this, [this] { startDetached(clicked()); });
    connect(&m_settings, &Settings::localeChanged, this, &RecordLauncher::retranslate);
    connect(&m_live, &LiveRecording::reconnecting, this, [&workspace] {
        workspace.notices().setWarning(localText(CaptureTexts::reconnecting));
    });
    // Takes back the warning set when the source dropped, then leaves a lasting notice with the
    // gap in whole seconds, rounded to the nearest: 2.6 seconds reads as 3.
    connect(&m_live, &LiveRecording::reconnected, this, [&workspace](Micros gap) {
        workspace.notices().setWarning({});
        workspace.showLastingNotice(
            localText(CaptureTexts::reconnected,
                      {{"seconds", QString::number(std::lround(toSeconds(gap)))}}));
    });
    connect(&m_live, &LiveRecording::lowSpace, this, [&workspace](qint64 free) {
        workspace.showLastingNotice(
            localText(CaptureTexts::lowSpace, {{"space", QLocale::c().formattedDataSize(free)}}));
    });
    // The recording may end while the reconnecting warning still stands, and with no reconnection
    // to follow, it has to be cleared here.
    connect(&m_live, &LiveRecording::stoppedForSpace, this, [&workspace] {
        workspace.notices().setWarning({});
        workspace.showLastingNotice(localText(CaptureTexts::stoppedForSpace));
    });
    // A match whose video is a recording a crash cut short, whether reopened at the start or
    // switched to.
    connect(
        &workspace, &Workspace::reopened, this, [this] { startDetached(offerToFinishLeftOver()); });
    // However it ended, the button offers a new recording again.
    connect(&m_live, &LiveRecording::recorderEnded, this, [this] {
        // Only the recording phase is left from here. While starting or finishing, a coroutine is
        // still waiting on the recorder and sets the next phase itself; going idle early would
        // enable the button in the middle of that work.
        if (m_phase == Phase::recording)
            setPhase(Phase::idle);
    });
    retranslate();
}

// Phase changes go through here so that the button is redrawn with them; assigning the field
// directly would leave the old text, icon and enabled state.
void RecordLauncher::setPhase(Phase phase)
{
    m_phase = phase;
    retranslate();
}

void RecordLauncher::retranslate()
{
    const Language language = m_settings.locale();
    const bool recording = m_phase == Phase::recording;
    // While it finishes the button still names the recording it ends, disabled.
    const bool ending = recording || m_phase == Phase::finishing;
    m_button->setText((ending ? CaptureTexts::stopRecording : CaptureTexts::record).in(language));
    // While starting, the button keeps its record text and icon, and only this tooltip tells the
    // phase apart from idle.
    m_button->setToolTip((m_phase == Phase::starting    ? CaptureTexts::starting
                          : m_phase == Phase::finishing ? CaptureTexts::finishing
                          : recording                   ? CaptureTexts::stopRecordingTip
                                                        : CaptureTexts::recordTip)
                             .in(language));
    Icons::setIfChanged(*m_button,
                        Icons::icon(ending ? Icons::stop() : Icons::record(),
                                    ending ? Theme::text : Theme::running,
                                    16));
    // Starting and finishing disable the button, since neither can be interrupted by a click.
    m_button->setEnabled(m_phase == Phase::idle || recording);
}

QCoro::Task<void> RecordLauncher::clicked()
{
    if (m_phase == Phase::recording)
        co_await stop();
    else if (m_phase == Phase::idle)
        co_await start();
}

QCoro::Task<void> RecordLauncher::start()
{
    QPointer<RecordLauncher> self(this);
    Workspace &workspace = m_page.workspace();
    const Language language = m_settings.locale();
    const Json stored = m_store.read();
    RecordDialog::Start remembered;
    remembered.fromDevice = stringOf(stored, "source") == QLatin1String("device");
    remembered.deviceName = stringOf(stored, "device");
    remembered.pictureSize = stringOf(stored, "pictureSize");
    remembered.frameRate = stringOf(stored, "frameRate");
    remembered.recentAddresses = stringList(stored.value("recentAddresses", Json::array()));
    // Gives an empty string when no address is remembered, where indexing an empty list would be
    // invalid.
    remembered.address = remembered.recentAddresses.value(0);
    remembered.folder = stringOf(stored, "folder");
    if (remembered.folder.isEmpty())
        remembered.folder = m_defaultFolder;
    remembered.replacedVideo = workspace.videoPath();

    // The page is the dialog's parent and could delete it while exec runs its event loop. The
    // dialog is therefore held by a guarded pointer, and both it and the launcher are checked
    // afterwards.
    QPointer<RecordDialog> dialog = new RecordDialog(remembered, language, &m_page);
    // The dialog opens at once; the devices appear when ffmpeg has listed them.
    startDetached(showDevicesWhenListed(dialog));
    dialog->exec();
    if (!self || !dialog)
        co_return;
    // The choice is copied out because the dialog is deleted on the next line.
    const std::optional<RecordDialog::Choice> choice = dialog->choice();
    delete dialog;
    workspace.requestFocus();
    if (!choice)
        co_return;

    // Starting from the stored object keeps the entries of the source not used this time:
    // recording from a device leaves the recent addresses in place.
    Json remember = stored;
    const bool fromDevice = choice->source.kind == CaptureSource::Kind::device;
    remember["source"] = fromDevice ? "device" : "address";
    remember["folder"] = choice->folder.toStdString();
    if (fromDevice) {
        remember["device"] = choice->deviceName.toStdString();
        remember["pictureSize"] = choice->source.pictureSize.toStdString();
        remember["frameRate"] = choice->source.frameRate.toStdString();
    } else {
        // Removing the address before putting it in front keeps the list free of duplicates: a, b,
        // c with c chosen becomes c, a, b. A new address on top of eight stored ones makes nine,
        // and the cut below drops the oldest.
        QStringList recent = remembered.recentAddresses;
        recent.removeAll(choice->source.input);
        recent.prepend(choice->source.input);
        Json list = Json::array();
        for (const QString &address : recent.mid(0, kRecentAddresses))
            list.push_back(address.toStdString());
        remember["recentAddresses"] = list;
    }
    // Written before the recorder is started, so the choices are remembered even when starting
    // fails.
    m_store.write(remember);

    // Set before the wait, so the button is disabled and the launcher counts as busy while the
    // source is being opened.
    setPhase(Phase::starting);
    const auto started = co_await m_live.start(choice->source, choice->folder);
    if (!self)
        co_return;
    if (!started) {
        setPhase(Phase::idle);
        workspace.showLastingNotice(localText(CaptureTexts::failed, "reason", started.error()));
        co_return;
    }
    setPhase(Phase::recording);
    workspace.showNotice(
        localText(CaptureTexts::recording, {{"file", QFileInfo(m_live.growingFile()).fileName()}}));
}

QCoro::Task<void> RecordLauncher::stop()
{
    QPointer<RecordLauncher> self(this);
    Workspace &workspace = m_page.workspace();
    setPhase(Phase::finishing);
    workspace.showNotice(localText(CaptureTexts::finishing));
    const auto finished = co_await m_live.stop();
    if (!self)
        co_return;
    // The recording may have been stopped while its source was lost; the reconnecting warning
    // would otherwise outlast it.
    workspace.notices().setWarning({});
    tellFinished(finished);
}

QCoro::Task<void> RecordLauncher::offerToFinishLeftOver()
{
    QPointer<RecordLauncher> self(this);
    Workspace &workspace = m_page.workspace();
    const QString video = workspace.videoPath();
    // A match can be reopened while a recording is under way, so a busy launcher asks nothing. The
    // file must also still exist, since the match may name a video that has been moved or deleted.
    if (m_phase != Phase::idle || !LiveRecording::isLeftOver(video) || !QFileInfo::exists(video))
        co_return;
    const Language language = m_settings.locale();
    const bool finish = askQuestion(&m_page,
                                    "recording-left-over",
                                    fillPlaceholders(CaptureTexts::leftText.in(language),
                                                     {{"file", QFileInfo(video).fileName()}}),
                                    CaptureTexts::finishNow,
                                    CaptureTexts::later,
                                    language,
                                    true);
    // The open match may have changed while the question stood, so the answer counts only if the
    // video is still the one asked about.
    if (!self || !finish || workspace.videoPath() != video)
        co_return;
    setPhase(Phase::finishing);
    const auto finished = co_await m_live.finishLeftOver(video);
    if (!self)
        co_return;
    tellFinished(finished);
}

void RecordLauncher::tellFinished(const Result<QString, LiveRecording::Reason> &finished)
{
    // Comes before the result is looked at, so the button is usable again after a failure as well.
    setPhase(Phase::idle);
    Workspace &workspace = m_page.workspace();
    if (!finished) {
        workspace.showLastingNotice(
            localText(CaptureTexts::notFinished, "reason", finished.error()));
        return;
    }
    const QString file = QFileInfo(finished.value()).fileName();
    // A successful result can still name a file that counts as left over. That case gets a lasting
    // notice, unlike the ordinary one for a finished file.
    if (LiveRecording::isLeftOver(finished.value()))
        workspace.showLastingNotice(localText(CaptureTexts::keptForItsMatch, {{"file", file}}));
    else
        workspace.showNotice(localText(CaptureTexts::finished, {{"file", file}}));
}
