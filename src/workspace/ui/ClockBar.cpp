/*
 * Draws a status dot and the match time, both read from Workspace. Time changes and general
 * workspace changes arrive through separate signals but end in the same refresh, which the
 * constructor also calls once for the first picture.
 */
#include "workspace/ui/ClockBar.h"

#include "app/ui/StyleSheets.h"
#include "app/ui/Theme.h"
#include "core/TimeText.h"
#include "workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>

ClockBar::ClockBar(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
{
    setObjectName(QStringLiteral("clock-bar"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#clock-bar { background: #17171B; border-top: 1px solid #2C2C33; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    m_state = new QLabel(this);
    m_state->setFixedSize(10, 10);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("clock-time"));
    m_time->setFont(Theme::monoFont(15, true));
    layout->addWidget(m_state);
    layout->addWidget(m_time);
    layout->addStretch();
    connect(
        &m_workspace.matchTimeNotifier(), &MatchTimeNotifier::changed, this, &ClockBar::refresh);
    connect(&m_workspace, &Workspace::changed, this, &ClockBar::refresh);
    refresh();
}

// Returns what the label shows, so it is as recent as the last refresh and not a new reading of
// the clock.
QString ClockBar::timeText() const
{
    return m_time->text();
}

void ClockBar::refresh()
{
    m_time->setText(clockTimeText(m_workspace.matchTime()));
    // This runs at each change of the match time although the dot has just two looks, and a new
    // stylesheet makes Qt restyle the widget. A radius of 5 on the 10 by 10 label makes the dot
    // round.
    setStyleSheetIfChanged(m_state,
                           m_workspace.isRunning()
                               ? QStringLiteral("background: #F0546A; border-radius: 5px;")
                               : QStringLiteral("background: #44444C; border-radius: 5px;"));
}
