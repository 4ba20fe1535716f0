/*
 * Keeps three independent kinds of message: a timed notice, a growing list and one warning. A call
 * that would alter nothing returns before changed().
 */
#include "workspace/Notices.h"

#include <QStringList>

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
    // Starting a running timer begins its interval afresh, so a replacing notice gets its full
    // time.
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

void Notices::showLasting(LocalText text)
{
    if (!text)
        return;
    m_lasting.push_back(std::move(text));
    emit changed();
}

void Notices::closeLasting()
{
    if (m_lasting.empty())
        return;
    m_lasting.clear();
    emit changed();
}

QString Notices::lastingText(Language language) const
{
    QStringList sentences;
    for (const LocalText &text : m_lasting)
        sentences << text(language);
    return sentences.join(QLatin1Char(' '));
}

void Notices::setWarning(LocalText text)
{
    // Two texts are not compared: setting the same warning again still announces it.
    if (!text && !m_warning)
        return;
    m_warning = std::move(text);
    emit changed();
}
