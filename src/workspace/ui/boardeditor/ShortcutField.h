#pragma once

#include "workspace/boardeditor/ShortcutCapture.h"

#include <QWidget>

class Settings;
class Workspace;

// The button's shortcut: a click makes it wait for a key, and while it waits it takes every
// key-down before the workspace does. Shows the key, "<none>" or "Press a key...".
class ShortcutField : public QWidget
{
    Q_OBJECT
public:
    ShortcutField(Workspace &workspace,
                  QString buttonId,
                  Settings &settings,
                  QWidget *parent = nullptr);

    const ShortcutCapture &capture() const { return m_capture; }
    void clearShortcut();
    QString shownText() const;
    QSize sizeHint() const override { return {150, 30}; }

signals:
    // The capture state or its message changed.
    void captureChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Workspace &m_workspace;
    QString m_buttonId;
    Settings &m_settings;
    ShortcutCapture m_capture;
};
