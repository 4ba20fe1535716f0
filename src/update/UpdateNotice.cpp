/*
 * Works out what the update bar shows. stateOf() copies the needed values out of the Updater into
 * a plain State, and of() maps that State to a View with its text, progress and buttons, without
 * access to the Updater. Texts are functions of the language, filled in when they are called, so
 * one View serves both languages. buttonText() and buttonId() then supply the wording and the id
 * for the buttons a View lists.
 */
#include "update/UpdateNotice.h"

#include "update/Updater.h"

#include <algorithm>

namespace UpdateNotice {
namespace {

// The names in braces are keys: they must match those given to fillPlaceholders() or localText()
// below, and both languages need the same ones.
constexpr Tr kDownloading{"Downloading the update: {a} of {b}",
                          "Mengunduh pembaruan: {a} dari {b}"};
constexpr Tr kReconnecting{"Connection lost, reconnecting... {a} of {b}",
                           "Koneksi terputus, menyambung lagi... {a} dari {b}"};
constexpr Tr kInstalling{"Installing the update. Kavrin will reopen in a moment.",
                         "Memasang pembaruan. Kavrin akan terbuka lagi sebentar lagi."};
constexpr Tr kInstallFailed{
    "The update could not be installed; Kavrin stays on this version. "
    "Download it manually from the Kavrin page.",
    "Pembaruan tidak bisa dipasang, Kavrin tetap di versi ini. Unduh manual "
    "dari halaman Kavrin."};
constexpr Tr kCorrupt{"The update was damaged on the way. Try again, or download it manually.",
                      "File pembaruan rusak saat diunduh. Coba lagi, atau unduh manual."};
constexpr Tr kConnectionLost{"Connection lost. What's downloaded is kept, so Try again picks up "
                             "where it stopped.",
                             "Koneksi terputus. Yang sudah terunduh disimpan, jadi Coba lagi akan "
                             "melanjutkan."};
constexpr Tr kManualOnly{"Kavrin {version} is available. Download it from the Kavrin page.",
                         "Kavrin {version} tersedia. Unduh dari halaman Kavrin."};
constexpr Tr kStopFirst{"Stop the match clock first, then update.",
                        "Hentikan jam pertandingan dulu, lalu perbarui."};
constexpr Tr kWhatsNewTitle{"What's new in Kavrin {version}", "Yang baru di Kavrin {version}"};
constexpr Tr kAvailable{"Kavrin {version} is available ({size}).",
                        "Kavrin {version} tersedia ({size})."};

// The byte counts are captured, not formatted here, because the decimal sign depends on the
// language that is known only when the text is asked for.
LocalText progressText(Tr text, qint64 a, qint64 b)
{
    return [text, a, b](Language language) {
        return fillPlaceholders(text.in(language),
                                {{"a", megabytes(a, language)}, {"b", megabytes(b, language)}});
    };
}

} // namespace

QString megabytes(qint64 bytes, Language language)
{
    // Counts a million bytes to the megabyte and shows at least 0.1, so a download that has just
    // begun does not read as zero. 12,345,678 bytes give "12.3 MB", or "12,3 MB" in Indonesian.
    const double mb = std::max(0.1, static_cast<double>(bytes) / 1'000'000.0);
    QString text = QString::number(mb, 'f', 1);
    if (language == Language::id)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" MB");
}

State stateOf(const Updater &updater)
{
    State state;
    state.stage = updater.stage();
    state.hasManifest = updater.manifest().has_value();
    // The manifest is optional, so version and notes are read only when it is there and stay empty
    // otherwise.
    state.version = state.hasManifest ? updater.manifest()->version : QString();
    state.notes = state.hasManifest ? updater.manifest()->notes.trimmed() : QString();
    state.totalBytes = updater.totalBytes();
    state.downloadedBytes = updater.downloadedBytes();
    state.reconnecting = updater.isReconnecting();
    state.writable = updater.isWritable();
    state.dismissed = updater.isDismissed();
    state.waitingForPause = updater.isWaitingForPause();
    state.problem = updater.problem();
    return state;
}

// The stages are settled in order: those with nothing to show return an untouched View,
// downloading, installing and failed return from the switch, and only available goes on to the
// choices after it.
View of(const State &state)
{
    View view;
    const UpdateStage stage = state.stage;
    const bool relevant = stage == UpdateStage::available || stage == UpdateStage::downloading
                          || stage == UpdateStage::installing || stage == UpdateStage::failed;
    // A dismissed notice stays hidden in every stage, failures included.
    if (state.dismissed || !relevant || !state.hasManifest)
        return view;
    view.shown = true;
    const QString version = state.version;
    const qint64 total = state.totalBytes;
    switch (stage) {
    case UpdateStage::downloading:
        view.text = progressText(
            state.reconnecting ? kReconnecting : kDownloading, state.downloadedBytes, total);
        view.progressShown = true;
        // Without a known total there is nothing to divide by and progress keeps its default. 30
        // of 120 million bytes give 0.25, and the clamp holds the bar at 1.0 if more bytes are
        // counted than expected.
        if (total > 0)
            view.progress
                = std::clamp(static_cast<double>(state.downloadedBytes) / total, 0.0, 1.0);
        return view;
    // The bar is shown here without a value being set for it.
    case UpdateStage::installing:
        view.text = localText(kInstalling);
        view.progressShown = true;
        return view;
    case UpdateStage::failed:
        // Later is always there: a failure must never leave a bar that cannot be put away.
        if (state.problem == UpdateProblem::install) {
            view.text = localText(kInstallFailed);
            view.buttons = {Button::later, Button::manual};
        } else {
            // Any problem other than install or corrupt gets the connection text. Trying again is
            // offered for these, but not after a failed install.
            view.text
                = localText(state.problem == UpdateProblem::corrupt ? kCorrupt : kConnectionLost);
            view.buttons = {Button::later, Button::manual, Button::retry};
        }
        return view;
    default:
        break;
    }
    // Tested before the wait for a pause: where the install folder cannot be written, stopping the
    // clock would not help, so only the manual download is offered.
    if (!state.writable) {
        view.text = localText(kManualOnly, {{"version", version}});
        view.buttons = {Button::later, Button::manual};
    } else if (state.waitingForPause) {
        // The update button stays, so the user can press it again once the clock has stopped.
        view.text = localText(kStopFirst);
        view.buttons = {Button::later, Button::updateNow};
    } else {
        view.text = [version, total](Language language) {
            return fillPlaceholders(kAvailable.in(language),
                                    {{"version", version}, {"size", megabytes(total, language)}});
        };
        view.buttons = {Button::later, Button::updateNow};
    }
    // Reached only in the available stage, for all three variants above, and placed in front of
    // the other buttons. stateOf() trims the notes, so notes of nothing but spaces add no button.
    if (!state.notes.isEmpty())
        view.buttons.insert(view.buttons.begin(), Button::whatsNew);
    return view;
}

LocalText whatsNewTitle(const QString &version)
{
    return localText(kWhatsNewTitle, {{"version", version}});
}

Tr buttonText(Button button)
{
    switch (button) {
    case Button::whatsNew:
        return {"What's new", "Yang baru"};
    case Button::later:
        return {"Later", "Nanti"};
    case Button::manual:
        return {"Download manually", "Unduh manual"};
    case Button::updateNow:
        return {"Update now", "Perbarui sekarang"};
    case Button::retry:
        return {"Try again", "Coba lagi"};
    }
    // Reached only by a value outside the enumerators. Leaving default out of the switch lets
    // compilers warn when a new button has no text.
    return {"", ""};
}

// The ids do not depend on the language, unlike buttonText(). A new Button needs a case in both
// functions, or it ends up with an empty id.
const char *buttonId(Button button)
{
    switch (button) {
    case Button::whatsNew:
        return "update-whats-new";
    case Button::later:
        return "update-later";
    case Button::manual:
        return "update-manual";
    case Button::updateNow:
        return "update-now";
    case Button::retry:
        return "update-retry";
    }
    return "";
}

} // namespace UpdateNotice
