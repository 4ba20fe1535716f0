/*
 * Builds the header and the canvas once, then keeps the header current through refresh(), which
 * rewrites its texts, button states and styles from the workspace, the settings and the canvas. It
 * runs after a timeline change in the workspace, a new drop target on the canvas or a change of
 * language. The zoom buttons call the workspace directly and touch nothing in the header, which
 * follows once the workspace reports the change.
 */
#include "workspace/ui/timeline/TimelinePane.h"

#include "app/Settings.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/Icons.h"
#include "app/ui/StyleSheets.h"
#include "app/ui/Theme.h"
#include "core/TimeText.h"
#include "workspace/Workspace.h"
#include "workspace/timeline/TimelineGeometry.h"
#include "workspace/timeline/TimelineTexts.h"
#include "workspace/ui/timeline/TimelineCanvas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Minutes and seconds, or from an hour up hours, minutes and seconds.
QString spanTextOf(double seconds)
{
    // Fractions are dropped first, so 3599.9 s still counts as less than an hour. 3725 s gives
    // 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 1:02:05.
    const auto whole = static_cast<long long>(std::floor(seconds));
    if (whole < 3600)
        return shortTimeText(Micros{whole * 1'000'000});
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QToolButton *zoomButton(const QString &glyph, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // A click must not take the keyboard focus away from where the user was working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFont(Icons::font(16));
    button->setText(glyph);
    button->setFixedSize(26, 22);
    return button;
}

} // namespace

TimelinePane::TimelinePane(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("timeline"));
    // A subclass of QWidget paints a style sheet background only with this attribute. The selector
    // uses the object name set above, which keeps the rule off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#timeline { background: #17171B; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    header->setFixedHeight(static_cast<int>(Timeline::kHeaderHeight));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 8, 0);
    row->setSpacing(10);
    m_title = new QLabel(header);
    m_title->setFont(Theme::uiFont(9.5, true));
    m_hint = new ElidedLabel(header);
    m_hint->setObjectName(QStringLiteral("timeline-hint"));
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_span = new QLabel(header);
    m_span->setFont(Theme::monoFont(8.5));
    m_span->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_showMore = zoomButton(Icons::zoomOut(), header);
    m_showMore->setObjectName(QStringLiteral("timeline-show-more"));
    m_showLess = zoomButton(Icons::zoomIn(), header);
    m_showLess->setObjectName(QStringLiteral("timeline-show-less"));
    // The buttons are named for what the user sees: zooming out lengthens the span and so shows
    // more of the match.
    connect(m_showMore, &QToolButton::clicked, &m_workspace, &Workspace::zoomOut);
    connect(m_showLess, &QToolButton::clicked, &m_workspace, &Workspace::zoomIn);
    row->addWidget(m_title);
    // The stretch gives the hint all spare width, which keeps the span and the buttons at the
    // right edge.
    row->addWidget(m_hint, 1);
    row->addWidget(m_span);
    row->addWidget(m_showMore);
    row->addWidget(m_showLess);
    layout->addWidget(header);

    m_canvas = new TimelineCanvas(m_workspace, m_settings, this);
    layout->addWidget(m_canvas, 1);

    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (changes & Change::timeline)
            refresh();
    });
    connect(m_canvas, &TimelineCanvas::dropTargetChanged, this, &TimelinePane::refresh);
    connect(&m_settings, &Settings::localeChanged, this, &TimelinePane::refresh);
    // Comes last because refresh() asks the canvas for its drop tag, and because the labels and
    // tooltips have no text until it has run.
    refresh();
}

QString TimelinePane::hintText() const
{
    return m_hint->text();
}

QString TimelinePane::spanText() const
{
    return m_span->text();
}

void TimelinePane::refresh()
{
    const Language language = m_settings.locale();
    m_title->setText(TimelineTexts::title.in(language));
    // Not empty while a drag would retag the clip; the hint then names that tag and turns white
    // and bold.
    const QString dropTag = m_canvas->dropTagName();
    const QString hint
        = dropTag.isEmpty()
              ? TimelineTexts::hint.in(language)
              : fillPlaceholders(TimelineTexts::releaseToChange.in(language), {{"tag", dropTag}});
    m_hint->setText(hint);
    // The label may have to shorten the hint, so the tooltip carries it in full.
    m_hint->setToolTip(hint);
    // This runs on every timeline change, and setting a style sheet makes Qt restyle the widget,
    // so an unchanged one is not set again.
    setStyleSheetIfChanged(m_hint,
                           dropTag.isEmpty() ? Theme::css("color: {secondaryText};")
                                             : QStringLiteral("color: white; font-weight: bold;"));
    const TimelineView &view = m_workspace.timelineView();
    m_span->setText(spanTextOf(view.span()));
    // At exactly the longest or the shortest span the button that could go no further is disabled.
    const bool canShowMore = view.span() < TimelineView::kMaxSpan;
    const bool canShowLess = view.span() > TimelineView::kMinSpan;
    m_showMore->setEnabled(canShowMore);
    m_showLess->setEnabled(canShowLess);
    m_showMore->setToolTip(TimelineTexts::showMore.in(language));
    m_showLess->setToolTip(TimelineTexts::showLess.in(language));
    // The disabled colour is part of the sheet, so setEnabled alone changes the look and the sheet
    // stays the same.
    const QString accent
        = QStringLiteral("QToolButton { color: %1; border: none; padding: 0; background: "
                         "transparent; } QToolButton:disabled { color: #5A5A62; }")
              .arg(Theme::accent.name());
    setStyleSheetIfChanged(m_showMore, accent);
    setStyleSheetIfChanged(m_showLess, accent);
}
