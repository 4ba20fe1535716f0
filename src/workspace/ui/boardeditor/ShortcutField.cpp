/*
 * Shows a button's shortcut and feeds key presses to a ShortcutCapture while one is running. A
 * mouse press starts the capture and takes the focus, so that key events arrive here;
 * keyPressEvent() translates each key and hands it on. Losing the focus stops the capture. After
 * each of these steps the field repaints and emits captureChanged(), so that a listener can update
 * what it shows about the capture.
 */
#include "workspace/ui/boardeditor/ShortcutField.h"

#include "app/Settings.h"
#include "app/ui/KeyboardHome.h"
#include "app/ui/Theme.h"
#include "workspace/Workspace.h"
#include "workspace/boardeditor/BoardEditorTexts.h"
#include "workspace/ui/keys/QtKeys.h"

#include <QKeyEvent>
#include <QPainter>

// The id is copied into m_buttonId and only then moved into m_capture. Members are initialised in
// the order the class declares them, so m_buttonId must stay declared before m_capture.
ShortcutField::ShortcutField(Workspace &workspace,
                             QString buttonId,
                             Settings &settings,
                             QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_buttonId(buttonId)
    , m_settings(settings)
    , m_capture(workspace.boardEditor(), std::move(buttonId))
{
    setObjectName(QStringLiteral("shortcut-field"));
    setProperty(KeyboardHome::kTakesKeys, true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QString ShortcutField::shownText() const
{
    const Language language = m_settings.locale();
    if (m_capture.isCapturing())
        return BoardEditorTexts::pressAKey.in(language);
    // The button is looked up by its id on each call, so the text follows the board; a button that
    // is no longer there reads like one without a key.
    const ButtonDef *button = findButton(m_workspace.board(), m_buttonId);
    if (!button || !button->key)
        return BoardEditorTexts::noKey.in(language);
    return keyLabel(*button->key);
}

void ShortcutField::clearShortcut()
{
    m_capture.clearShortcut();
    update();
    emit captureChanged();
}

bool ShortcutField::event(QEvent *event)
{
    // Tab would otherwise move the focus on before the capture could see it.
    if (event->type() == QEvent::KeyPress && m_capture.isCapturing()) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

void ShortcutField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool capturing = m_capture.isCapturing();
    painter.setPen(capturing ? QPen(Theme::accent, 2) : QPen(QColor(0x3A, 0x3A, 0x42), 1));
    painter.setBrush(QColor(0x14, 0x14, 0x14));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.setPen(capturing ? Theme::secondaryText : Theme::text);
    painter.setFont(Theme::uiFont(10, !capturing));
    painter.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

void ShortcutField::mousePressEvent(QMouseEvent *)
{
    m_capture.start();
    setFocus(Qt::MouseFocusReason);
    update();
    emit captureChanged();
}

void ShortcutField::keyPressEvent(QKeyEvent *event)
{
    if (!m_capture.isCapturing()) {
        // Without a capture the key is left to the parent widgets.
        event->ignore();
        return;
    }
    // Accepted before the checks below, so a key without a KeyId and the repeats of a held key are
    // swallowed while capturing, though the capture never sees them.
    event->accept();
    const std::optional<KeyId> key = keyIdOf(*event);
    if (!key || event->isAutoRepeat())
        return;
    m_capture.keyDown(*key);
    update();
    emit captureChanged();
}

void ShortcutField::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Keys no longer reach the field, so it must not go on saying it waits for one.
    if (m_capture.isCapturing()) {
        m_capture.stop();
        update();
        emit captureChanged();
    }
}
