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
    parent->installEventFilter(this);
    refresh();
}

bool NoticeBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void NoticeBar::place()
{
    const QWidget *page = parentWidget();
    setGeometry(0, page->height() - height(), page->width(), height());
    raise();
}

void NoticeBar::refresh()
{
    setText(m_notices.text(m_settings.locale()));
    if (m_notices.isShown())
        place();
    setVisible(m_notices.isShown());
}
