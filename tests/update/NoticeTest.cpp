/*
 * Checks how the state of an update becomes the notice a user sees: whether it is shown, its text
 * in two languages, its buttons and its progress. A helper builds a complete state for a stage,
 * and each table row changes at most one field of it, so a differing result comes from that field.
 * UpdateNotice::of turns the state into a view, and the language is chosen only when the view's
 * text is asked for.
 */
#include "update/UpdateNotice.h"

#include <gtest/gtest.h>

namespace {

using UpdateNotice::Button;

// Fields not set here keep their defaults, and the rows depend on them: an available update offers
// the update button unless a row sets writable to false.
UpdateNotice::State state(UpdateStage stage)
{
    UpdateNotice::State s;
    s.stage = stage;
    s.hasManifest = true;
    s.version = "0.1.7";
    s.totalBytes = 12'345'678;
    s.downloadedBytes = 40'000;
    return s;
}

TEST(UpdateNotice, MegabytesInEitherLanguage)
{
    // A megabyte is a million bytes here: 12,345,678 gives 12.3, where 1,048,576 bytes to the
    // megabyte would give 11.8.
    EXPECT_EQ(UpdateNotice::megabytes(12'345'678, Language::en), "12.3 MB");
    EXPECT_EQ(UpdateNotice::megabytes(12'345'678, Language::id), "12,3 MB");
    // 40,000 bytes are 0.04 MB and would round to 0.0, so 0.1 is the smallest amount shown, even
    // for zero bytes.
    EXPECT_EQ(UpdateNotice::megabytes(40'000, Language::en), "0.1 MB");
    EXPECT_EQ(UpdateNotice::megabytes(0, Language::id), "0,1 MB");
}

TEST(UpdateNotice, EachStateHasItsRow)
{
    // Takes the state by value, so the change touches only a copy and a row can be written as one
    // expression.
    auto with = [](UpdateNotice::State s, auto change) {
        change(s);
        return s;
    };
    struct Case
    {
        UpdateNotice::State state;
        const char *text;
        std::vector<Button> buttons;
    };
    // Buttons are compared in order as well as by kind. Retry is offered for a corrupt or network
    // failure but not for a failed install, and What's new appears only when there are notes.
    const Case cases[] = {
        {state(UpdateStage::downloading), "Downloading the update: 0.1 MB of 12.3 MB", {}},
        {with(state(UpdateStage::downloading), [](auto &s) { s.reconnecting = true; }),
         "Connection lost, reconnecting... 0.1 MB of 12.3 MB",
         {}},
        {state(UpdateStage::installing),
         "Installing the update. Kavrin will reopen in a moment.",
         {}},
        {with(state(UpdateStage::failed), [](auto &s) { s.problem = UpdateProblem::install; }),
         "The update could not be installed; Kavrin stays on this version. Download it manually "
         "from the Kavrin page.",
         {Button::later, Button::manual}},
        {with(state(UpdateStage::failed), [](auto &s) { s.problem = UpdateProblem::corrupt; }),
         "The update was damaged on the way. Try again, or download it manually.",
         {Button::later, Button::manual, Button::retry}},
        {with(state(UpdateStage::failed), [](auto &s) { s.problem = UpdateProblem::network; }),
         "Connection lost. What's downloaded is kept, so Try again picks up where it stopped.",
         {Button::later, Button::manual, Button::retry}},
        {with(state(UpdateStage::available), [](auto &s) { s.writable = false; }),
         "Kavrin 0.1.7 is available. Download it from the Kavrin page.",
         {Button::later, Button::manual}},
        {with(state(UpdateStage::available), [](auto &s) { s.waitingForPause = true; }),
         "Stop the match clock first, then update.",
         {Button::later, Button::updateNow}},
        {state(UpdateStage::available),
         "Kavrin 0.1.7 is available (12.3 MB).",
         {Button::later, Button::updateNow}},
        {with(state(UpdateStage::available), [](auto &s) { s.notes = "Faster seeks."; }),
         "Kavrin 0.1.7 is available (12.3 MB).",
         {Button::whatsNew, Button::later, Button::updateNow}},
    };
    for (const Case &c : cases) {
        const UpdateNotice::View view = UpdateNotice::of(c.state);
        ASSERT_TRUE(view.shown) << c.text;
        EXPECT_EQ(view.text(Language::en), QString::fromUtf8(c.text));
        EXPECT_EQ(view.buttons, c.buttons) << c.text;
    }
    EXPECT_EQ(UpdateNotice::of(state(UpdateStage::available)).text(Language::id),
              "Kavrin 0.1.7 tersedia (12,3 MB).");
    const auto downloading = UpdateNotice::of(state(UpdateStage::downloading));
    EXPECT_TRUE(downloading.progressShown);
    // Progress is a fraction and not a percentage: 40,000 of 12,345,678 is about 0.0032.
    EXPECT_NEAR(*downloading.progress, 40'000.0 / 12'345'678, 1e-9);
    EXPECT_FALSE(UpdateNotice::of(state(UpdateStage::installing)).progress) << "indeterminate";
}

TEST(UpdateNotice, HiddenWhenNothingIsOfferedOrAfterLater)
{
    // These states still carry a manifest and a version, so the stage alone must hide the notice.
    for (const UpdateStage stage :
         {UpdateStage::idle, UpdateStage::checking, UpdateStage::upToDate})
        EXPECT_FALSE(UpdateNotice::of(state(stage)).shown);
    // The same state is shown in the table above; only the dismissed flag differs.
    auto later = state(UpdateStage::available);
    later.dismissed = true;
    EXPECT_FALSE(UpdateNotice::of(later).shown);
}

} // namespace
