#pragma once

#include "core/TagEvent.h"

#include <QSet>
#include <QString>

#include <optional>

class QWidget;
class Settings;
struct Board;

// The dialogs through which clip editing asks the analyst. Each follows the language while open.
namespace EditorDialogs {

std::optional<QString> askNote(QWidget *parent, Settings &settings, const QString &note);
// The words of a text drawn on the picture; nothing on cancel.
std::optional<QString> askDrawingText(QWidget *parent, Settings &settings, const QString &text);
std::optional<QSet<QString>>
askLabels(QWidget *parent, Settings &settings, const Board &board, const QSet<QString> &choice);
bool confirmReset(QWidget *parent, Settings &settings, int tagCount);
bool confirmKickOff(QWidget *parent, Settings &settings, Micros kickOff, int tagCount);

} // namespace EditorDialogs
