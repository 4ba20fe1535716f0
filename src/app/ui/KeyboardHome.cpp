/*
 * Follows the application's focus changes and passes the focus on to the home widget when a
 * control inside the area gets it while a mouse button is down. Widgets that take text are
 * recognised by type or by property and keep it.
 */
#include "app/ui/KeyboardHome.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool takesText(const QWidget *widget)
{
    if (widget->property(KeyboardHome::kTakesKeys).toBool())
        return true;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    // A combo box that only offers a list takes no text, so it gives the focus up.
    return combo && combo->isEditable();
}
} // namespace

KeyboardHome::KeyboardHome(QWidget *area, QWidget *home)
    : QObject(area)
    , m_area(area)
    , m_home(home)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        onFocusChanged(now);
    });
}

void KeyboardHome::onFocusChanged(QWidget *now)
{
    // now is null when the focus leaves the application. The setFocus() below reports a change of
    // its own, which ends here because now is then the home widget.
    if (!now || !m_area || !m_home || now == m_home || takesText(now))
        return;
    if (now->window() != m_area->window() || !m_area->isAncestorOf(now))
        return;
    // Only a click sends it home: whoever tabs through the controls works them with the keys.
    if (QApplication::mouseButtons() == Qt::NoButton)
        return;
    m_home->setFocus(Qt::OtherFocusReason);
}
