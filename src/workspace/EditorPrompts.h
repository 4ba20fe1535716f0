#pragma once

#include "core/TagEvent.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The questions clip editing asks the analyst. The window answers them with its dialogs; tests
// answer them directly. An unset prompt counts as a cancelled dialog.
struct EditorPrompts
{
    // The current note in; the saved text out, or nothing on cancel.
    std::function<std::optional<QString>(const QString &note)> askNote{};
    // The initial choice of label ids in; the saved choice out, or nothing on cancel.
    std::function<std::optional<QSet<QString>>(const TagEventPtr &clip,
                                               const QSet<QString> &choice)>
        askLabels{};
    // The words of a text drawn on the picture (empty for a new one) in; the words out, or
    // nothing on cancel.
    std::function<std::optional<QString>(const QString &text)> askDrawingText{};
    // The number of tags that would be deleted in; true to delete them all.
    std::function<bool(int tagCount)> confirmReset{};
    // The new kick-off position and the number of tags that move with it; true to move it.
    std::function<bool(Micros kickOff, int tagCount)> confirmKickOff{};
};
