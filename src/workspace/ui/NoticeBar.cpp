/*
 * Shows the current notice as one line of text and hides itself when there is none. Changes of
 * notice and of language both lead to refresh, which reads everything again from Notices.
 */
#include "workspace/ui/NoticeBar.h"

#include "app/Settings.h"
#include "app/ui/Theme.h"
#include "workspace/Notices.h"

#include <QEvent>

NoticeBar::NoticeBar(Notices &notices, Settings &settings, QWidget *parent)
    : QLabel(parent)
    , m_notices(notices)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("notice-bar"));
    setFixedHeight(30);
    setContentsMargins(14, 0, 14, 0);
    setStyleSheet(Theme::css("#notice-bar { background: {surface}; color: {noticeText}; "
                             "border-top: 2px solid {accent}; }"));
    connect(&m_notices, &Notices::changed, this, &NoticeBar::refresh);
    connect(&m_settings, &Settings::localeChanged, this, &NoticeBar::refresh);
    // Sets the first text and visibility, since the signals only tell of later changes.
    refresh();
}

void NoticeBar::refresh()
{
    setText(m_notices.text(m_settings.locale()));
    setVisible(m_notices.isShown());
}
