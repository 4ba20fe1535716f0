#pragma once

#include "app/Tr.h"
#include "board/KeyId.h"

#include <QString>

class BoardEditor;

// The shortcut field of a button's properties: whether it waits for a key, the message under it,
// and what a key pressed while it waits does to the board.
class ShortcutCapture
{
public:
    ShortcutCapture(BoardEditor &editor, QString buttonId);

    bool isCapturing() const { return m_capturing; }
    // Empty when there is no message.
    const LocalText &message() const { return m_message; }

    void start();
    // Ends the wait without a change, as Escape does.
    void stop() { m_capturing = false; }
    void clearShortcut();
    // A key-down while capturing. Escape and Tab end the capture, Delete clears the key, Space and
    // the modifiers are refused (the wait goes on), any other key is taken from whichever button
    // held it.
    void keyDown(KeyId key);

private:
    BoardEditor &m_editor;
    QString m_buttonId;
    bool m_capturing = false;
    LocalText m_message;
};
