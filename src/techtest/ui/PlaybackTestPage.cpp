/*
 * Opens a video in a libmpv player made on first use, shuttles through it, times random seeks and
 * draws the figures with a verdict. The player's signals fill m_position and m_duration, which the
 * status line, the reverse timer and the benchmark read. openFile comes first: without a player
 * the transport moves nothing and the benchmark returns at once. Measured seeks collect in
 * m_samples, from which refreshFigures works out the tiles and the verdict afresh. The coroutines
 * check after a co_await that the page still exists before using its members.
 */
#include "techtest/ui/PlaybackTestPage.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/KeyboardHome.h"
#include "app/ui/Theme.h"
#include "techtest/SeekMeasurement.h"
#include "techtest/TechTestTexts.h"
#include "techtest/ui/FittedVideo.h"
#include "techtest/ui/TestBlocks.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"
#include "video/ui/PickVideoFile.h"
#include "video/ui/ShownPlayer.h"
#include "video/ui/VideoView.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace T = TechTestTexts;
using namespace std::chrono_literals;

namespace {
const QColor kAmber{0xE0, 0xA8, 0x4A};
constexpr int kSlowP95 = 400;
constexpr int kSeeks = 20;
} // namespace

PlaybackTestPage::PlaybackTestPage(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("playback-test-page"));
    setFocusPolicy(Qt::StrongFocus);
    // The arrows step frames after a click on Browse or Run benchmark too.
    new KeyboardHome(this, this);
    QVBoxLayout *layout = testPageColumn(this);
    QWidget *content = layout->parentWidget();

    m_fileRow = new TestFileRow(content);
    m_run = new QPushButton(content);
    m_run->setObjectName(QStringLiteral("run-benchmark"));
    m_fileRow->addExtra(m_run);
    connect(m_fileRow, &TestFileRow::browseRequested, this, &PlaybackTestPage::browse);
    connect(m_run, &QPushButton::clicked, this, [this] { startDetached(runBenchmark()); });
    layout->addWidget(m_fileRow);

    m_video = new FittedVideo(content);
    m_view = m_video->view();
    layout->addWidget(m_video);
    layout->addWidget(buildTransport());

    m_measurementsHeading = testSectionHeading(content);
    layout->addWidget(m_measurementsHeading);
    layout->addWidget(buildTiles());
    const VerdictAndLog closing = addVerdictAndLog(layout, 150);
    m_verdict = closing.verdict;
    m_logHeading = closing.logHeading;
    m_log = closing.log;

    m_reverseTimer.setInterval(kReverseTickMs);
    connect(&m_reverseTimer, &QTimer::timeout, this, &PlaybackTestPage::reverseTick);
    connect(&m_settings, &Settings::localeChanged, this, &PlaybackTestPage::retranslate);
    retranslate();
}

PlaybackTestPage::~PlaybackTestPage()
{
    m_reverseTimer.stop();
    // The picture goes before the player it shows.
    m_view->release();
    // The bridge was built on the player, so it goes first.
    m_bridge.reset();
    m_player.reset();
}

QWidget *PlaybackTestPage::buildTransport()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The order fixes the meaning of each index: the connections below and the captions in
    // retranslate use the same one.
    const char *names[5] = {"reverse", "stop", "faster", "frame-back", "frame-forward"};
    for (int i = 0; i < 5; ++i) {
        m_transport[i] = new QPushButton(row);
        m_transport[i]->setObjectName(QString::fromLatin1(names[i]));
        // A click leaves the keyboard focus where it was, so the keys go on working.
        m_transport[i]->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_transport[i]);
    }
    connect(m_transport[0], &QPushButton::clicked, this, &PlaybackTestPage::reverse);
    connect(m_transport[1], &QPushButton::clicked, this, &PlaybackTestPage::stop);
    connect(m_transport[2], &QPushButton::clicked, this, &PlaybackTestPage::faster);
    connect(m_transport[3], &QPushButton::clicked, this, [this] { startDetached(step(false)); });
    connect(m_transport[4], &QPushButton::clicked, this, [this] { startDetached(step(true)); });
    m_status = new QLabel(row);
    m_status->setObjectName(QStringLiteral("playback-status"));
    m_status->setFont(Theme::monoFont(9));
    layout->addSpacing(10);
    layout->addWidget(m_status, 1);
    return row;
}

QWidget *PlaybackTestPage::buildTiles()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const char *names[4] = {"tile-landing", "tile-p50", "tile-p95", "tile-hr-seek"};
    for (int i = 0; i < 4; ++i) {
        m_tiles[i] = new MetricTile(row);
        m_tiles[i]->setObjectName(QString::fromLatin1(names[i]));
        layout->addWidget(m_tiles[i], 1);
    }
    return row;
}

void PlaybackTestPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // 16:9 across the page, but never so tall that the figures leave the screen.
    const int width = std::max(1, m_video->width());
    // A video 1000 wide wants 562, but on a page 900 high the cap is 405, so it gets 405. The
    // inner max keeps the upper bound from falling below 180 on a low page, such as 135 at a
    // height of 300; std::clamp needs its bounds in order.
    m_video->setFixedHeight(
        std::clamp(width * 9 / 16, 180, std::max(180, this->height() * 45 / 100)));
}

void PlaybackTestPage::browse()
{
    const QString path = pickVideoFile(this, {}, m_settings.locale());
    if (!path.isEmpty())
        startDetached(openFile(path));
}

// Makes the player and its bridge once and reuses them for later files, so the signals are
// connected a single time. If the player can't be made, the reason is logged and the next openFile
// tries again.
bool PlaybackTestPage::ensurePlayer()
{
    if (m_player)
        return true;
    auto created = createShownPlayer(*m_view);
    if (!created) {
        log(created.error());
        return false;
    }
    m_player = std::move(created).value();
    m_bridge = std::make_unique<MpvBridge>(*m_player);
    connect(m_player.get(), &Player::positionChanged, this, [this](Micros position) {
        m_position = position;
        refreshStatus();
    });
    connect(m_player.get(), &Player::durationChanged, this, [this](Micros duration) {
        m_duration = duration;
        refreshStatus();
    });
    return true;
}

// The path is taken by value because the coroutine can outlive the caller's string, as it may when
// browse starts it.
QCoro::Task<void> PlaybackTestPage::openFile(QString path)
{
    QPointer<PlaybackTestPage> self(this);
    if (!ensurePlayer())
        co_return;
    m_file = path;
    m_samples.clear();
    m_fileRow->setPath(path);
    const Result<bool> opened = co_await m_player->open(path);
    if (!self)
        co_return;
    if (!opened) {
        log(opened.error());
        co_return;
    }
    log(QStringLiteral("Opened ") + path);
    m_hrSeek = co_await m_bridge->tune();
    if (!self)
        co_return;
    // Without an answer m_fps keeps the value it had, 25.0 on a page where none was read yet.
    const std::optional<double> fps = co_await m_bridge->readFps();
    if (self && fps)
        m_fps = *fps;
    if (!self)
        co_return;
    appendBridgeLog();
    refreshFigures();
}

// Clearing after the copy keeps a line from being shown twice. Needs a bridge, so the callers come
// here only once a player exists.
void PlaybackTestPage::appendBridgeLog()
{
    m_log->append(m_bridge->bridgeLog());
    m_bridge->clearLog();
}

// Redraws the figures as well, so state that they show should be changed before the call.
void PlaybackTestPage::log(const QString &line)
{
    m_log->append(line);
    refreshFigures();
}

// Reverse play is made of seeks: the player stays paused while the timer jumps back. The rate of
// -2.0 is for the status line and for the next faster; it is not passed to the player here.
void PlaybackTestPage::reverse()
{
    m_reverseTimer.stop();
    if (!m_player)
        return;
    m_player->pause();
    m_rate = -2.0;
    m_reverseTimer.start();
    refreshStatus();
}

// Steps back from the last position the player reported, so the pace holds only while reports keep
// up. Near the start the target stops at zero: 100 ms back by 160 gives 0. The timer goes on there
// until stop or faster ends it.
void PlaybackTestPage::reverseTick()
{
    if (m_player)
        startDetached(m_player->seek(std::max(Micros{0}, m_position - kReverseStep)));
}

void PlaybackTestPage::stop()
{
    m_reverseTimer.stop();
    if (m_player)
        m_player->pause();
    m_rate = 1.0;
    refreshStatus();
}

void PlaybackTestPage::faster()
{
    // A running reverse timer would keep pulling the playing video back.
    m_reverseTimer.stop();
    if (!m_player)
        return;
    m_rate = PlaybackCheck::fasterRate(m_rate);
    m_player->setRate(m_rate);
    m_player->play();
    refreshStatus();
}

QCoro::Task<void> PlaybackTestPage::step(bool forward)
{
    QPointer<PlaybackTestPage> self(this);
    if (!m_player)
        co_return;
    const QString via = co_await m_bridge->frameStep(forward, m_fps);
    if (!self)
        co_return;
    appendBridgeLog();
    log(QStringLiteral("frame ") + (forward ? QStringLiteral("+1") : QStringLiteral("-1"))
        + QStringLiteral(" via ") + via);
}

QCoro::Task<void> PlaybackTestPage::runBenchmark()
{
    QPointer<PlaybackTestPage> self(this);
    // A duration of zero leaves no range to pick targets from; it stays zero until the player
    // reports one.
    if (!m_player || m_running || m_duration <= Micros{0})
        co_return;
    m_running = true;
    m_samples.clear();
    refreshFigures();
    log(QStringLiteral("--- benchmark: %1 random seeks across %2 ---")
            .arg(kSeeks)
            .arg(PlaybackCheck::timeText(m_duration)));
    for (const Micros target : SeekMeasurement::targets(m_duration, kSeeks)) {
        // No value means the seek timed out: it is logged and adds no sample, so the last line can
        // read 18/20.
        const auto landing = co_await SeekMeasurement::measure(*m_player, target);
        if (!self)
            co_return;
        if (landing) {
            // The first report only echoes the request on this libmpv; the frame the seek ended
            // on is what the viewer sees.
            const Micros landed = landing->shownFrame.value_or(landing->position);
            m_samples.push_back({static_cast<int>(landing->latency.count()),
                                 SeekMeasurement::errorMs(landed, target)});
            refreshFigures();
        } else {
            log(QStringLiteral("SEEK TIMEOUT at %1 (no position update in 5s)")
                    .arg(PlaybackCheck::timeText(target)));
        }
        co_await QCoro::sleepFor(120ms);
        if (!self)
            co_return;
    }
    // Cleared before log, whose redraw enables the Run button again.
    m_running = false;
    log(QStringLiteral("--- done: %1/%2 seeks completed ---").arg(m_samples.size()).arg(kSeeks));
}

void PlaybackTestPage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_J:
        reverse();
        break;
    case Qt::Key_K:
        stop();
        break;
    case Qt::Key_L:
        faster();
        break;
    case Qt::Key_Right:
        startDetached(step(true));
        break;
    case Qt::Key_Left:
        startDetached(step(false));
        break;
    default:
        // Other keys go to the base class, and the return skips accept so that the event can
        // travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PlaybackTestPage::retranslate()
{
    const Language language = m_settings.locale();
    m_fileRow->setTexts(T::matchFile.in(language), T::browse.in(language), T::noFile.in(language));
    const Tr transport[5] = {T::reverse, T::stop, T::faster, T::frameBack, T::frameForward};
    for (int i = 0; i < 5; ++i)
        m_transport[i]->setText(transport[i].in(language));
    m_measurementsHeading->setText(T::measurements.in(language).toUpper());
    const Tr captions[4] = {T::landingError, T::latencyP50, T::latencyP95, T::hrSeek};
    for (int i = 0; i < 4; ++i)
        m_tiles[i]->setCaption(captions[i].in(language));
    m_logHeading->setText(T::libmpvLog.in(language).toUpper());
    m_log->setEmptyText(T::noOutput.in(language));
    refreshStatus();
    refreshFigures();
}

void PlaybackTestPage::refreshStatus()
{
    m_status->setText(PlaybackCheck::statusLine(m_position, m_duration, m_rate, m_fps));
}

void PlaybackTestPage::refreshFigures()
{
    const Language language = m_settings.locale();
    m_run->setText((m_running ? T::running : T::runBenchmark).in(language));
    m_run->setEnabled(m_player && !m_file.isEmpty() && !m_running);
    refreshStatus();

    const PlaybackCheck::Figures f = PlaybackCheck::figures(m_samples, m_fps);
    const bool measured = !m_samples.empty();
    auto figure = [measured](int value) {
        return measured ? QString::number(value) : QStringLiteral("--");
    };
    // Neutral while there are no samples: the figures are then no measurement, and colouring them
    // good would claim a result.
    auto judged = [measured](bool bad, const QColor &badColour) {
        return !measured ? Theme::text : (bad ? badColour : Theme::good);
    };
    // The median error may reach two frames: with 40 ms frames 80 is good and 81 is not.
    m_tiles[0]->setValue(figure(f.landingErrorP50),
                         judged(f.landingErrorP50 > 2 * f.frameMs, Theme::running),
                         QStringLiteral("ms"));
    m_tiles[0]->setNote(
        fillPlaceholders(T::oneFrame.in(language), {{"f", QString::number(f.frameMs)}}));
    m_tiles[1]->setValue(figure(f.latencyP50), Theme::text, QStringLiteral("ms"));
    m_tiles[1]->setNote({});
    m_tiles[2]->setValue(
        figure(f.latencyP95), judged(f.latencyP95 > kSlowP95, kAmber), QStringLiteral("ms"));
    m_tiles[2]->setNote({});
    // Comes from tuning and not from the samples, so it reads off until a file has been opened and
    // tuned.
    m_tiles[3]->setValue((m_hrSeek ? T::on : T::off).in(language),
                         m_hrSeek ? Theme::good : Theme::running);
    m_tiles[3]->setNote(
        fillPlaceholders(T::samples.in(language), {{"n", QString::number(m_samples.size())}}));

    const Verdict verdict = PlaybackCheck::verdict(m_samples, m_fps);
    m_verdict->setVerdict(
        verdict.state, VerdictTexts::mark(verdict.state).in(language), verdict.message(language));
}
