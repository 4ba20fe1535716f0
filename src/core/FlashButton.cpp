/*
 * Holds one button id until a single-shot timer clears it; stop() clears it at once and, unlike
 * the timeout, emits no changed().
 */
#include "core/FlashButton.h"

FlashButton::FlashButton(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kFlashMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_buttonId.clear();
        emit changed();
    });
}

void FlashButton::flash(const QString &buttonId)
{
    m_buttonId = buttonId;
    m_timer.start();
    emit changed();
}

void FlashButton::stop()
{
    m_timer.stop();
    m_buttonId.clear();
}
