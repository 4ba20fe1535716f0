/*
 * Builds the page and runs its drift loop. Opening a file creates that camera's player if it has
 * none yet, and from then on the player's position signal stores the latest time in its Camera
 * entry. Between play and pause a timer compares the two stored times every 250 ms through
 * TwoCameraCheck, starts a seek on camera B when the result asks for one, and updates the drift
 * counters. The tiles and the verdict are worked out afresh from those counters at each refresh.
 * File opening is a coroutine that can outlive the page, so it checks for the page after each
 * wait.
 */
#include "techtest/ui/TwoCameraTestPage.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/Theme.h"
#include "techtest/PlaybackCheck.h"
#include "techtest/TechTestTexts.h"
#include "techtest/TwoCameraCheck.h"
#include "techtest/ui/FittedVideo.h"
#include "techtest/ui/TestBlocks.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"
#include "video/ui/PickVideoFile.h"
#include "video/ui/ShownPlayer.h"
#include "video/ui/VideoView.h"

#include <QCoroTask>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace T = TechTestTexts;

namespace {
const QColor kAmber{0xE0, 0xA8, 0x4A};
const QColor kGrey{0x9B, 0x9B, 0xA7};
// Micros counts microseconds, so the match-5 button seeks to 5 * 60,000,000 = 300,000,000.
constexpr Micros kMinute{60'000'000};
} // namespace

// Both players stay null here; ensurePlayer creates each one when a file is first opened for its
// camera.
TwoCameraTestPage::TwoCameraTestPage(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_cameras{Camera{"Camera A (master)"}, Camera{"Camera B (slave)"}}
{
    setObjectName(QStringLiteral("two-camera-test-page"));
    QVBoxLayout *layout = testPageColumn(this);
    QWidget *content = layout->parentWidget();

    auto *rows = new QVBoxLayout;
    auto *videos = new QHBoxLayout;
    videos->setSpacing(12);
    for (int i = 0; i < 2; ++i) {
        Camera &camera = m_cameras[static_cast<std::size_t>(i)];
        camera.row = new TestFileRow(content);
        camera.row->setObjectName(QStringLiteral("camera-%1-row").arg(i));
        auto *offset = new QWidget;
        auto *offsetLayout = new QHBoxLayout(offset);
        offsetLayout->setContentsMargins(6, 0, 0, 0);
        offsetLayout->setSpacing(6);
        camera.offsetLabel = new QLabel(offset);
        camera.offsetLabel->setStyleSheet(Theme::css("color: {secondaryText};"));
        camera.offsetField = new QLineEdit(QStringLiteral("0"), offset);
        camera.offsetField->setObjectName(QStringLiteral("camera-%1-offset").arg(i));
        camera.offsetField->setFixedWidth(132);
        offsetLayout->addWidget(camera.offsetLabel);
        offsetLayout->addWidget(camera.offsetField);
        camera.row->addExtra(offset);
        // The index is captured by value because the loop variable is gone by the time a signal
        // arrives.
        connect(camera.row, &TestFileRow::browseRequested, this, [this, i] { browse(i); });
        connect(camera.offsetField, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            // Runs on each edit, so a new offset shows in the times at once and counts from the
            // next tick. The field's initial 0 was set before this connection and agrees with
            // offsetMs's default.
            m_cameras[static_cast<std::size_t>(i)].offsetMs = TwoCameraCheck::offsetFromText(text);
            refreshTimes();
        });
        rows->addWidget(camera.row);
        videos->addWidget(buildCamera(camera, i, content), 1);
    }
    layout->addLayout(rows);
    layout->addLayout(videos);
    layout->addWidget(buildButtons(content));

    m_measurementsHeading = testSectionHeading(content);
    layout->addWidget(m_measurementsHeading);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    // This order is a contract: refreshFigures and retranslate address the tiles by the same
    // indexes.
    const char *names[4] = {"tile-live-drift", "tile-peak-drift", "tile-corrections", "tile-clock"};
    for (int i = 0; i < 4; ++i) {
        m_tiles[i] = new MetricTile(content);
        m_tiles[i]->setObjectName(QString::fromLatin1(names[i]));
        tiles->addWidget(m_tiles[i], 1);
    }
    layout->addLayout(tiles);
    const VerdictAndLog closing = addVerdictAndLog(layout, 130);
    m_verdict = closing.verdict;
    m_logHeading = closing.logHeading;
    m_log = closing.log;

    m_clock.setInterval(kTickMs);
    connect(&m_clock, &QTimer::timeout, this, &TwoCameraTestPage::tick);
    connect(&m_settings, &Settings::localeChanged, this, &TwoCameraTestPage::retranslate);
    // Has to come last, because it writes to the labels, buttons, tiles, verdict and log created
    // above.
    retranslate();
}

TwoCameraTestPage::~TwoCameraTestPage()
{
    // The child widgets are deleted by the QWidget base, after the members are gone. Left to that
    // order, the players would disappear while their views still exist, so each view is released
    // first and its player destroyed right after.
    m_clock.stop();
    for (Camera &camera : m_cameras) {
        camera.video->view()->release();
        camera.player.reset();
    }
}

QWidget *TwoCameraTestPage::buildCamera(Camera &camera, int index, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    camera.caption = new QLabel(column);
    camera.caption->setFont(Theme::uiFont(9.5, true));
    camera.video = new FittedVideo(column);
    camera.video->setMinimumHeight(180);
    camera.video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    camera.times = new QLabel(column);
    camera.times->setObjectName(QStringLiteral("camera-%1-times").arg(index));
    camera.times->setFont(Theme::monoFont(9));
    layout->addWidget(camera.caption);
    layout->addWidget(camera.video, 1);
    layout->addWidget(camera.times);
    return column;
}

QWidget *TwoCameraTestPage::buildButtons(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The connections below and the texts in retranslate rely on these positions.
    const char *names[5] = {"play-both", "pause-both", "match-0", "match-5", "match-20"};
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QPushButton(row);
        m_buttons[i]->setObjectName(QString::fromLatin1(names[i]));
        layout->addWidget(m_buttons[i]);
    }
    layout->addStretch(1);
    connect(m_buttons[0], &QPushButton::clicked, this, &TwoCameraTestPage::playBoth);
    connect(m_buttons[1], &QPushButton::clicked, this, &TwoCameraTestPage::pauseBoth);
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { seekToMatch(Micros{0}); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { seekToMatch(5 * kMinute); });
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { seekToMatch(20 * kMinute); });
    return row;
}

void TwoCameraTestPage::browse(int camera)
{
    const QString path = pickVideoFile(this, {}, m_settings.locale());
    // An empty path leaves the camera as it is. The coroutine is started detached because a click
    // handler cannot wait for it.
    if (!path.isEmpty())
        startDetached(openFile(camera, path));
}

// Returns true when the camera has a player, old or new. A failed creation is logged and leaves
// the pointer null, so opening another file tries again.
bool TwoCameraTestPage::ensurePlayer(Camera &camera)
{
    if (camera.player)
        return true;
    auto created = createShownPlayer(*camera.video->view());
    if (!created) {
        log(QString::fromLatin1(camera.label) + QStringLiteral(": ") + created.error());
        return false;
    }
    camera.player = std::move(created).value();
    // Capturing the camera by reference works because m_cameras is a fixed array inside the page,
    // so its entries never move. This is where the position read by tick and refreshTimes comes
    // from.
    connect(camera.player.get(), &Player::positionChanged, this, [this, &camera](Micros position) {
        camera.position = position;
        refreshTimes();
    });
    return true;
}

QCoro::Task<void> TwoCameraTestPage::openFile(int index, QString path)
{
    // The page may be closed during either wait below. The camera reference points into it, so
    // nothing of the page may be touched after a co_await until this pointer has been tested.
    QPointer<TwoCameraTestPage> self(this);
    Camera &camera = m_cameras.at(static_cast<std::size_t>(index));
    if (!ensurePlayer(camera))
        co_return;
    camera.file = path;
    camera.row->setPath(path);
    const Result<bool> opened = co_await camera.player->open(path);
    if (!self)
        co_return;
    if (!opened) {
        log(QString::fromLatin1(camera.label) + QStringLiteral(": ") + opened.error());
        co_return;
    }
    // The bridge is a local of the coroutine, so it stays alive across the wait for tune.
    MpvBridge bridge(*camera.player);
    co_await bridge.tune();
    if (!self)
        co_return;
    log(QStringLiteral("%1: opened %2").arg(QString::fromLatin1(camera.label), path));
}

// Starts whichever cameras have a file and a player, then begins a new measurement: peak and
// corrections return to zero, while the live drift keeps its last value until the next tick.
void TwoCameraTestPage::playBoth()
{
    for (Camera &camera : m_cameras) {
        if (!camera.file.isEmpty() && camera.player)
            camera.player->play();
    }
    m_clock.stop();
    m_locked = true;
    m_peakDrift = 0;
    m_corrections = 0;
    m_clock.start();
    refreshFigures();
}

// The peak and the number of corrections are kept, so the figures of the run remain readable after
// the pause.
void TwoCameraTestPage::pauseBoth()
{
    // Stopped before the players are paused, so no further tick can start a correction.
    m_clock.stop();
    m_locked = false;
    for (Camera &camera : m_cameras) {
        if (!camera.file.isEmpty() && camera.player)
            camera.player->pause();
    }
    refreshFigures();
}

// Converts one match time into a separate file time per camera, using that camera's own offset.
void TwoCameraTestPage::seekToMatch(Micros match)
{
    std::array<Micros, 2> targets{};
    for (std::size_t i = 0; i < 2; ++i) {
        Camera &camera = m_cameras[i];
        // Computed even for a camera without a file, because the log line below shows both
        // targets.
        targets[i] = TwoCameraCheck::fileTime(match, camera.offsetMs);
        // Neither seek is awaited: the second starts without waiting for the first to finish, and
        // the log line records the request, not the arrival.
        if (!camera.file.isEmpty() && camera.player)
            startDetached(camera.player->seek(targets[i]));
    }
    log(QStringLiteral("seek to match %1  ->  A %2 / B %3")
            .arg(PlaybackCheck::timeText(match),
                 PlaybackCheck::timeText(targets[0]),
                 PlaybackCheck::timeText(targets[1])));
}

void TwoCameraTestPage::tick()
{
    Camera &a = m_cameras[0];
    Camera &b = m_cameras[1];
    // Drift needs two positions. With one camera missing the clock keeps running, but nothing is
    // measured or corrected.
    if (a.file.isEmpty() || b.file.isEmpty() || !a.player || !b.player)
        return;
    // Uses the positions last reported by the players' signals; the players are not queried here.
    const TwoCameraCheck::Tick t
        = TwoCameraCheck::tick(a.position, a.offsetMs, b.position, b.offsetMs);
    m_liveDrift = t.driftMs;
    // The live drift keeps its sign and the peak holds the largest size: after -80 and then 30,
    // live is 30 and peak is still 80.
    m_peakDrift = std::max(m_peakDrift, std::abs(t.driftMs));
    if (t.correctB) {
        // Camera A is never moved. The correction is counted when the seek is started, whether or
        // not it has finished by the next tick.
        startDetached(b.player->seek(*t.correctB));
        ++m_corrections;
    }
    refreshFigures();
}

void TwoCameraTestPage::log(const QString &line)
{
    m_log->append(line);
    // openFile does no refresh of its own, so this call is what makes the verdict notice a newly
    // chosen file.
    refreshFigures();
}

// Runs once from the constructor and again at each locale change.
void TwoCameraTestPage::retranslate()
{
    const Language language = m_settings.locale();
    const Tr rowLabels[2] = {T::cameraA, T::cameraB};
    const Tr captions[2] = {T::cameraAMaster, T::cameraBSlave};
    for (std::size_t i = 0; i < 2; ++i) {
        m_cameras[i].row->setTexts(
            rowLabels[i].in(language), T::browse.in(language), T::noFile.in(language));
        m_cameras[i].offsetLabel->setText(T::offsetMs.in(language));
        m_cameras[i].caption->setText(captions[i].in(language));
    }
    const Tr buttons[5] = {T::playBoth, T::pauseBoth, T::match0, T::match5, T::match20};
    for (int i = 0; i < 5; ++i)
        m_buttons[i]->setText(buttons[i].in(language));
    m_measurementsHeading->setText(T::measurements.in(language).toUpper());
    const Tr tiles[4] = {T::liveDrift, T::peakDrift, T::corrections, T::masterClock};
    for (int i = 0; i < 4; ++i)
        m_tiles[i]->setCaption(tiles[i].in(language));
    m_logHeading->setText(T::syncLog.in(language).toUpper());
    m_log->setEmptyText(T::noOutput.in(language));
    // The figures contain translated words too, such as the lock state, the tolerance note and the
    // verdict's message, so they are rebuilt along with the fixed texts.
    refreshTimes();
    refreshFigures();
}

// Rewrites both cameras' lines, whichever of them changed. The match time is derived from the
// stored position and offset on each call, so it cannot go stale after an offset edit.
void TwoCameraTestPage::refreshTimes()
{
    for (Camera &camera : m_cameras) {
        camera.times->setText(QStringLiteral("file %1   match %2")
                                  .arg(PlaybackCheck::timeText(camera.position),
                                       TwoCameraCheck::signedTimeText(TwoCameraCheck::matchTime(
                                           camera.position, camera.offsetMs))));
    }
}

void TwoCameraTestPage::refreshFigures()
{
    const Language language = m_settings.locale();
    // The comparison is strict, so a drift exactly at the tolerance still gets the good colour.
    // The sign is dropped for the colour but kept in the number.
    m_tiles[0]->setValue(QString::number(m_liveDrift),
                         std::abs(m_liveDrift) > TwoCameraCheck::kToleranceMs ? kAmber
                                                                              : Theme::good,
                         QStringLiteral("ms"));
    // The peak is judged against its own limit, not the live tolerance, and needs no abs because
    // it is never negative.
    m_tiles[1]->setValue(QString::number(m_peakDrift),
                         m_peakDrift > TwoCameraCheck::kPeakAllowedMs ? Theme::running
                                                                      : Theme::good,
                         QStringLiteral("ms"));
    m_tiles[1]->setNote(T::tolerance.in(language));
    m_tiles[2]->setValue(QString::number(m_corrections), Theme::text);
    m_tiles[3]->setValue((m_locked ? T::locked : T::idle).in(language),
                         m_locked ? Theme::good : kGrey);
    // The first value is true only when both cameras have a file. The verdict is not stored: it
    // follows from these four values alone, so any change to them needs a refresh to show.
    const Verdict verdict
        = TwoCameraCheck::verdict({!m_cameras[0].file.isEmpty() && !m_cameras[1].file.isEmpty(),
                                   m_locked,
                                   m_peakDrift,
                                   m_corrections});
    m_verdict->setVerdict(
        verdict.state, VerdictTexts::mark(verdict.state).in(language), verdict.message(language));
}
