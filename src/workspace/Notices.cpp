#include "workspace/Notices.h"

Notices::Notices(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMs);
    connect(&m_timer, &QTimer::timeout, this, &Notices::dismiss);
}

void Notices::show(LocalText text)
{
    if (!text)
        return;
    m_current = std::move(text);
    m_timer.start();
    emit changed();
}

void Notices::dismiss()
{
    m_timer.stop();
    if (!m_current)
        return;
    m_current = {};
    emit changed();
}
