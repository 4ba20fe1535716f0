#pragma once

#include "app/Tr.h"
#include "update/Updater.h"

#include <optional>
#include <vector>

// What the update bar says and offers for the updater's state; the bar keeps nothing itself.
namespace UpdateNotice {

enum class Button { whatsNew, later, manual, updateNow, retry };

struct View
{
    bool shown = false;
    LocalText text;
    std::vector<Button> buttons;
    bool progressShown = false;
    // 0 to 1; nothing while the amount is not known (installing, or no total yet).
    std::optional<double> progress;
};

// The updater's state as the bar reads it.
struct State
{
    UpdateStage stage = UpdateStage::idle;
    bool hasManifest = false;
    QString version;
    // The release notes of the offered version; empty when it has none.
    QString notes;
    qint64 totalBytes = 0;
    qint64 downloadedBytes = 0;
    bool reconnecting = false;
    bool writable = true;
    bool dismissed = false;
    bool waitingForPause = false;
    std::optional<UpdateProblem> problem;
};

State stateOf(const Updater &updater);
View of(const State &state);

// Bytes as megabytes of 1,000,000, at least 0.1, one decimal in the language's own form.
QString megabytes(qint64 bytes, Language language);

Tr buttonText(Button button);
// The title of the dialog that shows the release notes.
LocalText whatsNewTitle(const QString &version);
const char *buttonId(Button button);

} // namespace UpdateNotice
