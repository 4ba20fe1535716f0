#include "workspace/ui/transport/ClockBar.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/Tr.h"
#include "app/ui/Icons.h"
#include "app/ui/StyleSheets.h"
#include "app/ui/Theme.h"
#include "core/TimeText.h"
#include "workspace/Workspace.h"
#include "workspace/ui/transport/SeekSlider.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace {
constexpr Tr kPause{"Pause (Space)", "Jeda (Spasi)"};
constexpr Tr kStart{"Start (Space)", "Mulai (Spasi)"};
constexpr Tr kRunning{"match running", "pertandingan berjalan"};
constexpr Tr kNotStarted{"not started", "belum mulai"};
constexpr Tr kPaused{"paused", "jeda"};
constexpr Tr kOpenVideo{"Open video", "Buka video"};
constexpr Tr kKickOffHere{"Kick-off here", "Kick-off di sini"};
constexpr Tr kLive{"Live [End]", "Langsung [End]"};
constexpr Tr kLiveTip{"Back to the picture as it is being recorded, playing",
                      "Kembali ke gambar yang sedang direkam, dan putar"};
} // namespace

ClockBar::ClockBar(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("clock-bar"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Theme::css("#clock-bar { background: black; border-top: 1px solid {divider}; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 0);
    layout->setSpacing(10);
    m_play = new QToolButton(this);
    m_play->setObjectName(QStringLiteral("clock-play"));
    m_play->setFocusPolicy(Qt::NoFocus);
    m_play->setAutoRaise(true);
    m_play->setFont(Icons::font(20));
    connect(m_play, &QToolButton::clicked, &m_workspace, &Workspace::toggleClock);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("clock-time"));
    QFont clockFont = Theme::monoFont(1, true);
    clockFont.setPixelSize(20);
    m_time->setFont(clockFont);
    m_time->setStyleSheet(QStringLiteral("color: white;"));
    m_dot = new QLabel(this);
    m_dot->setFixedSize(8, 8);
    m_state = new QLabel(this);
    QFont stateFont = Theme::uiFont(1);
    stateFont.setPixelSize(12);
    m_state->setFont(stateFont);
    m_state->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_openVideo = new QPushButton(this);
    m_openVideo->setObjectName(QStringLiteral("clock-open-video"));
    m_openVideo->setFocusPolicy(Qt::NoFocus);
    connect(m_openVideo, &QPushButton::clicked, this, [this] {
        if (m_openVideoAction)
            m_openVideoAction();
    });
    m_scrubber = new SeekSlider(this);
    m_scrubber->setObjectName(QStringLiteral("scrubber"));
    m_scrubber->setFocusPolicy(Qt::NoFocus);
    // The scrubber runs in video time; the tip says it as match time, like the clock.
    m_scrubber->setValueText(
        [this](int value) { return shortTimeText(fromMs(value) - m_workspace.syncOffset()); });
    // Every value the analyst gives it, by a drag or a click on the track; the values the video
    // reports are set with signals blocked.
    connect(m_scrubber, &QSlider::valueChanged, this, [this](int value) {
        startDetached(m_workspace.seekToMatchTime(fromMs(value) - m_workspace.syncOffset()));
    });
    m_length = new QLabel(this);
    m_length->setFont(Theme::monoFont(8.5));
    m_length->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_kickOff = new QPushButton(this);
    m_kickOff->setObjectName(QStringLiteral("kick-off"));
    m_kickOff->setFocusPolicy(Qt::NoFocus);
    connect(m_kickOff, &QPushButton::clicked, this, [this] {
        startDetached(m_workspace.markKickOff());
    });

    m_live = new QPushButton(this);
    m_live->setObjectName(QStringLiteral("clock-live"));
    m_live->setFocusPolicy(Qt::NoFocus);
    connect(m_live, &QPushButton::clicked, &m_workspace, &Workspace::goToEnd);

    layout->addWidget(m_play);
    layout->addWidget(m_time);
    layout->addWidget(m_dot);
    layout->addWidget(m_state);
    layout->addStretch();
    layout->addWidget(m_openVideo);
    layout->addWidget(m_scrubber, 1);
    layout->addWidget(m_length);
    layout->addWidget(m_live);
    layout->addWidget(m_kickOff);

    connect(&m_workspace.matchTimeNotifier(),
            &MatchTimeNotifier::changed,
            this,
            &ClockBar::refreshTime);
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (changes & (Change::clock | Change::video | Change::clips))
            refresh();
    });
    connect(&m_settings, &Settings::localeChanged, this, &ClockBar::refresh);
    refresh();
}

QString ClockBar::timeText() const
{
    return m_time->text();
}

void ClockBar::refreshTime()
{
    const Micros t = m_workspace.matchTime();
    // The clock is held at its text's size, so that a new time lays nothing out: a label that may
    // change size has the whole bar laid out again on every tick. Its face is monospaced, so the
    // size changes only when the time gains or loses a digit.
    const QString text = clockTimeText(t);
    const bool sizeMayChange = text.size() != m_time->text().size();
    m_time->setText(text);
    if (sizeMayChange) {
        // A label's size hint is never below its minimum size: the held size is let go first,
        // or a shorter time would keep the longer one's room.
        m_time->setMinimumSize(0, 0);
        m_time->setFixedSize(m_time->sizeHint());
    }
    const bool running = m_workspace.isRunning();
    const Language language = m_settings.locale();
    m_state->setText((running ? kRunning : t == Micros{0} ? kNotStarted : kPaused).in(language));
    if (const VideoSession *video = m_workspace.videoSession();
        video && !m_scrubber->isSliderDown()) {
        const QSignalBlocker quiet(m_scrubber);
        m_scrubber->setValue(static_cast<int>(toWholeMs(video->position())));
    }
}

void ClockBar::refresh()
{
    const Language language = m_settings.locale();
    const bool running = m_workspace.isRunning();
    m_play->setText(running ? Icons::pause() : Icons::play());
    m_play->setToolTip((running ? kPause : kStart).in(language));
    setStyleSheetIfChanged(m_dot,
                           running
                               ? Theme::css("background: {running}; border-radius: 4px;")
                               : Theme::css("background: {secondaryText}; border-radius: 4px;"));
    // The seek bar and the kick-off belong to an open file, not to a player without one.
    const VideoSession *video = m_workspace.hasVideo() ? m_workspace.videoSession() : nullptr;
    m_openVideo->setVisible(!video);
    m_openVideo->setText(kOpenVideo.in(language));
    Icons::setIfChanged(*m_openVideo, Icons::icon(Icons::video(), Theme::text, 14));
    m_openVideo->setEnabled(m_workspace.openingVideo().isEmpty() && m_openVideoAction != nullptr);
    m_scrubber->setVisible(video);
    m_length->setVisible(video);
    m_kickOff->setVisible(video);
    // A video still being recorded has an edge to go back to.
    m_live->setVisible(video && video->isGrowing());
    m_live->setToolTip(kLive.in(language) + QStringLiteral(": ") + kLiveTip.in(language));
    Icons::setIfChanged(*m_live, Icons::icon(Icons::record(), Theme::running, 12));
    m_kickOff->setText(kKickOffHere.in(language));
    if (video) {
        const auto durationMs = static_cast<int>(toWholeMs(video->duration()));
        const QSignalBlocker quiet(m_scrubber);
        m_scrubber->setRange(0, std::max(1, durationMs));
        m_scrubber->setEnabled(durationMs > 0);
        m_length->setText(shortTimeText(video->duration()));
    }
    refreshTime();
    fitToWidth();
}

void ClockBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

void ClockBar::fitToWidth()
{
    // On a narrow window the words go first, the clock and the controls stay: the state beside
    // the dot, then Live's label (its tooltip keeps it). Measured as if both were shown, and
    // changed only when their fit changes: this runs on every press.
    const Language language = m_settings.locale();
    const QString liveLabel = kLive.in(language);
    const int spacing = layout()->spacing();
    int withBoth = layout()->minimumSize().width();
    if (m_state->isHidden())
        withBoth += m_state->minimumSizeHint().width() + spacing;
    const int labelWidth = m_live->fontMetrics().horizontalAdvance(liveLabel);
    if (m_live->isVisible() && m_live->text().isEmpty())
        withBoth += labelWidth;
    const bool stateFits = withBoth <= width();
    const int withoutState = withBoth - m_state->minimumSizeHint().width() - spacing;
    const bool labelFits = stateFits || withoutState <= width();
    if (m_state->isHidden() == stateFits)
        m_state->setVisible(stateFits);
    const QString shownLabel = labelFits ? liveLabel : QString();
    if (m_live->text() != shownLabel)
        m_live->setText(shownLabel);
}
