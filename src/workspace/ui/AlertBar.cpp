/*
 * Shows either the warning or the lasting text held by Notices, depending on the kind fixed at
 * construction. The constructor builds the label, adds a close button for the lasting kind and
 * connects both sources of change to refresh. From then on refresh reads text, language and
 * visibility anew, so the bar keeps no message state of its own. Notices and Settings are held by
 * reference and must outlive the bar.
 */
#include "workspace/ui/AlertBar.h"

#include "app/Settings.h"
#include "app/ui/Theme.h"
#include "workspace/Notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr Tr kClose{"Close", "Tutup"};
}

AlertBar::AlertBar(Kind kind, Notices &notices, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_notices(notices)
    , m_settings(settings)
    , m_text(new QLabel(this))
{
    const bool warning = kind == Kind::warning;
    setObjectName(warning ? QStringLiteral("warning-bar") : QStringLiteral("lasting-notice-bar"));
    // A QWidget subclass without its own painting shows a stylesheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(warning ? Theme::css("#warning-bar { background: {running}; }"
                                       "#warning-bar QLabel { color: white; font-weight: bold; }")
                          : Theme::css("#lasting-notice-bar { background: {surface}; "
                                       "border-top: 2px solid {star}; }"
                                       "#lasting-notice-bar QLabel { color: {text}; }"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 8, 6);
    layout->addWidget(m_text, 1);
    // A warning gets no button, so m_close stays null for that kind and refresh has to check it.
    if (!warning) {
        m_close = new QToolButton(this);
        m_close->setObjectName(QStringLiteral("close-lasting-notice"));
        m_close->setText(QStringLiteral("✕"));
        m_close->setAutoRaise(true);
        // A click must not take the keyboard from the board.
        m_close->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_close, 0, Qt::AlignTop);
        connect(m_close, &QToolButton::clicked, &m_notices, &Notices::closeLasting);
    }
    connect(&m_notices, &Notices::changed, this, &AlertBar::refresh);
    connect(&m_settings, &Settings::localeChanged, this, &AlertBar::refresh);
    // The signals report later changes only; this call puts up the state that already exists.
    refresh();
}

void AlertBar::refresh()
{
    const Language language = m_settings.locale();
    const bool warning = m_kind == Kind::warning;
    m_text->setText(warning ? m_notices.warningText(language) : m_notices.lastingText(language));
    if (m_close)
        m_close->setToolTip(kClose.in(language));
    setVisible(warning ? m_notices.hasWarning() : m_notices.hasLasting());
}
