/*
 * Lets one button wait for a key and then binds it, changing the board through the editor so that
 * undo covers it. While waiting, a key can end the wait, clear the shortcut, be refused with a
 * message, or be bound. Presses outside the wait are ignored.
 */
#include "workspace/boardeditor/ShortcutCapture.h"

#include "workspace/boardeditor/BoardEditor.h"
#include "workspace/boardeditor/BoardEditorTexts.h"
#include "workspace/keys/Shortcuts.h"

ShortcutCapture::ShortcutCapture(BoardEditor &editor, QString buttonId)
    : m_editor(editor)
    , m_buttonId(std::move(buttonId))
{}

void ShortcutCapture::start()
{
    m_capturing = true;
    m_message = {};
}

void ShortcutCapture::clearShortcut()
{
    m_capturing = false;
    m_message = {};
    // Uses the button's own undo target, so clearing can join other edits of this button in one
    // step; binding a key below is a step of its own.
    m_editor.editButton(m_buttonId, [](ButtonDef &button) { button.key.reset(); });
}

void ShortcutCapture::keyDown(KeyId key)
{
    if (!m_capturing)
        return;
    if (key == Keys::escape || key == Keys::tab) {
        stop();
        return;
    }
    if (key == Keys::deleteKey) {
        clearShortcut();
        return;
    }
    // Returns with m_capturing still set, so the next press is tried again.
    if (key == Keys::space) {
        m_message = localText(BoardEditorTexts::spaceRefused);
        return;
    }
    if (Keys::isModifier(key)) {
        m_message = localText(BoardEditorTexts::modifierRefused);
        return;
    }

    // The holder is looked up and its name copied before the edit, which takes its key away and
    // may leave the pointer stale. Pressing the key this button already has does not count as a
    // move.
    const ButtonDef *holder = findButtonByKey(m_editor.board(), key);
    const bool moved = holder && holder->id != m_buttonId;
    const QString previousHolder = moved ? holder->name : QString();
    // Every other holder lets go, not only the first: a board file may bind one key twice, and
    // an earlier holder would otherwise still take the presses.
    m_editor.editButtons([&](Board &board) {
        for (auto &button : board.buttons) {
            if (button.id == m_buttonId)
                button.key = key;
            else if (button.key == key)
                button.key.reset();
        }
    });
    m_capturing = false;
    // One message is shown at most, and a key taken from another button comes before the shortcut
    // hint.
    if (moved) {
        m_message = localText(BoardEditorTexts::keyMoved, {{"name", previousHolder}});
    } else if (const auto action = plainShortcutFor(key)) {
        const Tr label = shortcutLabel(*action);
        const QString shown = keyLabel(key);
        // The label and key text are captured by value because the message is made later, for the
        // language asked for then.
        m_message = [label, shown](Language language) {
            return fillPlaceholders(BoardEditorTexts::keyHidesShortcut.in(language),
                                    {{"key", shown}, {"action", label.in(language)}});
        };
    } else {
        m_message = {};
    }
}
