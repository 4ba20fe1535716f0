/*
 * Drives a match register through button presses and direct edits, then compares the clips it
 * holds. A test builds a board, makes a register from it, calls it with times in seconds and
 * mostly reads the result back as one line of text. Clips are shared pointers, so a test that
 * keeps one sees what the register later does to it, and the register tells clips apart by
 * pointer, not by content. Refused calls throw a logic error with a fixed text and leave the clips
 * as they were. A table of press sequences covers how clips are opened, closed and labelled.
 */
#include "core/MatchRegister.h"
#include "board/DefaultBoard.h"
#include "core/TagEventJson.h"
#include "core/UndoRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fractions are accepted: 0.5 gives 500,000 microseconds, and the cast cuts off what is smaller
// than one microsecond.
Micros sec(double s)
{
    return Micros{static_cast<std::int64_t>(s * 1'000'000)};
}

ButtonDef button(const char *id, ButtonKind kind, CaptureMode mode = CaptureMode::automatic)
{
    return ButtonDef{.id = id, .name = QString(id) + " name", .kind = kind, .mode = mode};
}

// A space follows each event, the last one too, so expected texts end in a space. An empty
// register gives an empty string.
std::string texts(const MatchRegister &reg)
{
    std::string result;
    for (const auto &event : reg.events())
        result += tagEventText(*event).toStdString() + " ";
    return result;
}

// Fails when the call returns without an error and when the message is not exactly the expected
// text. Classes derived from std::logic_error are caught as well; an exception of another kind
// passes through and fails the calling test.
void expectRefusal(const std::function<void()> &call, const char *text)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), text);
    }
}

TEST(MatchRegister, ChecksCallersWithFixedTexts)
{
    Board board;
    board.buttons = {button("A", ButtonKind::category),
                     button("B", ButtonKind::category, CaptureMode::manual),
                     button("L", ButtonKind::descriptor)};
    MatchRegister reg(board);
    // B is manual, so this press leaves a clip running, which the refusals below depend on.
    reg.press("B", sec(10));
    const TagEventPtr open = reg.events().at(0);
    const auto stranger = std::make_shared<TagEvent>();

    expectRefusal([&] { reg.press("Z", sec(1)); }, "Unknown button \"Z\"");
    expectRefusal([&] { reg.moveToCategory(stranger, "A"); }, "That event is not in this register");
    // The clip is running here too, so this text shows that the target's kind is checked before
    // the running state.
    expectRefusal([&] { reg.moveToCategory(open, "L"); }, "\"L\" is not a category");
    // A is a proper category, which leaves the running state as the one reason to refuse.
    expectRefusal([&] { reg.moveToCategory(open, "A"); }, "Switch the clip off before moving it");
    expectRefusal([&] { reg.checkLabel(stranger, "L"); }, "That event is not in this register");
    expectRefusal([&] { reg.checkLabel(open, "A"); }, "\"A\" is not a descriptor");
    EXPECT_EQ(reg.moveToCategory(open, "B"), "B") << "its own category is no change";
    EXPECT_EQ(texts(reg), "TagEvent#1(B 0:05-0:10 OPEN []) ") << "pre-roll 5 s, unchanged";
    EXPECT_NO_THROW(reg.checkLabel(open, "L"));
}

TEST(MatchRegister, WritesOnlyClipsItHoldsAndCategoriesAndLabelsOfItsBoard)
{
    Board board;
    board.buttons = {button("A", ButtonKind::category),
                     button("B", ButtonKind::category, CaptureMode::manual),
                     button("L", ButtonKind::descriptor)};
    MatchRegister reg(board);
    reg.press("A", sec(10));
    const TagEventPtr clip = reg.events().at(0);
    const auto stranger = std::make_shared<TagEvent>();
    // Its category is on no button of the board, so inserting it has to fail whatever its id is.
    auto orphan = std::make_shared<TagEvent>();
    orphan->category = "GONE";
    orphan->id = 7;
    const char *notHere = "That event is not in this register";
    expectRefusal([&] { reg.setTimes(stranger, sec(1), sec(2)); }, notHere);
    expectRefusal([&] { reg.setMarks(stranger, 1, true, "x"); }, notHere);
    expectRefusal([&] { reg.setDescriptors(stranger, {}); }, notHere);
    expectRefusal([&] { reg.setDescriptors(clip, {{"A", sec(1)}}); }, "\"A\" is not a descriptor");
    auto fitting = std::make_shared<TagEvent>();
    fitting->category = "A";
    // The fitting clip comes first in the list on purpose: a register that inserted while it was
    // still checking would already hold it when the orphan is refused.
    expectRefusal(
        [&] {
            reg.insertEvents({{fitting, 0}, {orphan, 0}});
        },
        "\"GONE\" is not a category");
    EXPECT_EQ(reg.events().size(), 1u) << "all or nothing: the fitting clip did not go in either";
    // An automatic press at 10 s starts 5 s earlier and ends 3 s later, hence 0:05 to 0:13.
    EXPECT_EQ(texts(reg), "TagEvent#1(A 0:05-0:13 []) ") << "no refused call changed the clip";

    reg.setTimes(clip, sec(4), sec(14));
    reg.setMarks(clip, 5, true, "note");
    reg.setDescriptors(clip, {{"L", sec(6)}});
    EXPECT_EQ(texts(reg), "TagEvent#1(A 0:04-0:14 [L]) ");
    EXPECT_EQ(clip->rating, 1) << "held within -1..1";

    reg.press("B", sec(20));
    const TagEventPtr running = reg.events().at(1);
    // The press at 20 s gave a start of 15 s and an end of 20 s. The new start of 18 s is taken,
    // the new end of 99 s is ignored.
    reg.setTimes(running, sec(18), sec(99));
    EXPECT_EQ(running->start, sec(18));
    EXPECT_EQ(running->end, sec(20)) << "a running clip's end belongs to the clock";

    // A clip put back into a register rebuilt for the same board keeps its id, and later clips
    // never repeat it.
    MatchRegister rebuilt(board);
    // The two clips bring ids 1 and 2 with them, so the next press must get 3 although this
    // register has handed out no id yet.
    rebuilt.insertEvents({{clip, 0}, {running, 1}});
    rebuilt.press("A", sec(30));
    EXPECT_EQ(rebuilt.events().back()->id, 3);
}

TEST(MatchRegister, RemovesAndReinsertsByIdentity)
{
    MatchRegister reg(defaultBoard());
    for (double t : {10, 20, 30})
        reg.press("SHOT", sec(t));
    const TagEventPtr last = reg.lastEvent();
    ASSERT_EQ(last, reg.events().at(2));

    // The copy has the same id, times and category as the first clip, so a comparison by value
    // would wrongly find it.
    const auto twin = std::make_shared<TagEvent>(*reg.events().at(0));
    EXPECT_EQ(reg.removeEvent(twin), -1) << "an equal copy is not the event";
    EXPECT_EQ(reg.lastEvent(), last);

    const TagEventPtr first = reg.events().at(0);
    // The return value is the place the clip had, which a caller can use to put it back.
    EXPECT_EQ(reg.removeEvent(first), 0);
    // Two clips are left, so 99 is past the end and the clip goes to the back, at index 2.
    reg.insertEvent(first, 99);
    EXPECT_EQ(reg.indexOf(first), 2);
    reg.insertEvent(first, 0);
    EXPECT_EQ(reg.indexOf(first), 2) << "an event already present stays where it is";

    // The order is now the 20 s clip, the 30 s clip, then the 10 s clip, so the last pressed one
    // sits at index 1.
    EXPECT_EQ(reg.removeEvent(last), 1);
    // Removing the last event does not make an older clip the last one; there is none until
    // something sets it again.
    EXPECT_EQ(reg.lastEvent(), nullptr);
}

TEST(MatchRegister, InsertingSwitchesARunningClipOff)
{
    MatchRegister reg(defaultBoard());
    reg.press("ATT", sec(60));
    const TagEventPtr att = reg.events().at(0);
    // Removal takes the clip out of the running ones too, though the test still holds it.
    reg.removeEvent(att);
    EXPECT_TRUE(reg.openEvents().empty());
    // A negative index is held at 0. The clip comes back switched off, so its button is not
    // running afterwards.
    reg.insertEvent(att, -5);
    EXPECT_FALSE(att->open);
    EXPECT_FALSE(reg.isRunning("ATT"));
    EXPECT_EQ(reg.indexOf(att), 0);
}

TEST(MatchRegister, LoadingKeepsKnownCategoriesAndContinuesTheIds)
{
    MatchRegister reg(defaultBoard());
    auto make = [](std::int64_t id, const char *category, bool open = false) {
        auto event = std::make_shared<TagEvent>();
        event->id = id;
        event->category = category;
        event->open = open;
        return event;
    };
    // GOAL is a label on the default board and NOPE is unknown to it, so neither can be a clip's
    // category and both are dropped. The other three keep the order given.
    reg.loadEvents({make(4, "SHOT"),
                    make(9, "ATT", true),
                    make(2, "DEF"),
                    make(11, "GOAL"),
                    make(12, "NOPE")});
    EXPECT_EQ(reg.events().size(), 3u);
    // The highest kept id is 9, so the next is 10. The dropped ids 11 and 12 do not count.
    EXPECT_EQ(reg.nextId(), 10);
    EXPECT_FALSE(reg.events().at(1)->open);
    EXPECT_TRUE(reg.openEvents().empty());

    reg.press("SHOT", sec(1));
    EXPECT_EQ(reg.events().back()->id, 10);
    // Clearing also starts the ids again at 1.
    reg.clear();
    reg.press("SHOT", sec(1));
    EXPECT_EQ(reg.events().back()->id, 1);

    // One more than the largest 64-bit id would overflow, so the next id stays at that maximum.
    reg.loadEvents({make(std::numeric_limits<std::int64_t>::max(), "SHOT")});
    EXPECT_EQ(reg.nextId(), std::numeric_limits<std::int64_t>::max());
}

TEST(MatchRegister, ALaterButtonWithTheSameIdWins)
{
    Board board;
    board.buttons = {button("A", ButtonKind::category),
                     button("X", ButtonKind::descriptor),
                     button("A", ButtonKind::descriptor)};
    MatchRegister reg(board);
    // The later A replaces the first one in its place, before X, and takes over its kind.
    ASSERT_EQ(reg.buttons().size(), 2u);
    EXPECT_EQ(reg.buttons()[0].id, "A");
    EXPECT_EQ(reg.button("A")->kind, ButtonKind::descriptor);
}

// Each row presses buttons of the default board at match times and reads the register.
struct PressCase
{
    // Serves as the test's name and also picks the board: a name beginning with "autoAdd" keeps
    // the labels that add themselves. It must be unique and made of letters and digits, as
    // GoogleTest requires of parameter names.
    const char *name;
    std::vector<std::pair<const char *, double>> presses;
    const char *expected;
};

class PressSemantics : public testing::TestWithParam<PressCase>
{};

TEST_P(PressSemantics, ShapesTheClips)
{
    Board board = defaultBoard();
    // H1 adds itself to every clip on the default board; most rows are clearer without it.
    const bool keepAutoAdd = std::string(GetParam().name).starts_with("autoAdd");
    // Both edits go by position: H1 has to be the last button of the default board and SB the
    // fifth. A change in that order needs a change here.
    if (!keepAutoAdd)
        board.buttons.back().autoAdd = false;
    else
        board.buttons[4].autoAdd = true; // SB too, before H1 in board order
    MatchRegister reg(board);
    for (const auto &[id, t] : GetParam().presses)
        reg.press(id, sec(t));
    EXPECT_EQ(texts(reg), GetParam().expected);
}

// SHOT takes 5 s before and 3 s after its press: pressed at 2 s, it would start at -3 s and is
// held at 0, ending at 5 s. ATT, DEF and PP start at the press and run until switched off. DEF at
// 30 s ends a running ATT at that time. A label goes to the running clips and to the last clip,
// and moves the end of the running ones only: SB at 25 s takes PP to 0:25 while the closed ATT
// stays at 0:20.
INSTANTIATE_TEST_SUITE_P(
    Register,
    PressSemantics,
    testing::Values(
        PressCase{"autoPreRollNeverNegative", {{"SHOT", 2}}, "TagEvent#1(SHOT 0:00-0:05 []) "},
        PressCase{"autoWhole", {{"SHOT", 60}}, "TagEvent#1(SHOT 0:55-1:03 []) "},
        PressCase{
            "manualOpensThenCloses", {{"ATT", 60}, {"ATT", 80}}, "TagEvent#1(ATT 1:00-1:20 []) "},
        PressCase{"manualStaysOpen", {{"PP", 60}}, "TagEvent#1(PP 1:00-1:00 OPEN []) "},
        PressCase{"exclusionGroupSwitchesOff",
                  {{"ATT", 10}, {"DEF", 30}},
                  "TagEvent#1(ATT 0:10-0:30 []) TagEvent#2(DEF 0:30-0:30 OPEN []) "},
        PressCase{"otherGroupsKeepRunning",
                  {{"PP", 5}, {"ATT", 10}, {"DEF", 30}},
                  "TagEvent#1(PP 0:05-0:05 OPEN []) TagEvent#2(ATT 0:10-0:30 []) "
                  "TagEvent#3(DEF 0:30-0:30 OPEN []) "},
        PressCase{"autoLeavesRunningClips",
                  {{"ATT", 10}, {"SHOT", 20}},
                  "TagEvent#1(ATT 0:10-0:10 OPEN []) TagEvent#2(SHOT 0:15-0:23 []) "},
        PressCase{"labelPullsRunningEndsUp",
                  {{"DEF", 30}, {"GOAL", 40}},
                  "TagEvent#1(DEF 0:30-0:40 OPEN [GOAL]) "},
        PressCase{"labelOnLastAutoClip",
                  {{"SHOT", 50}, {"TARGET", 50}},
                  "TagEvent#1(SHOT 0:45-0:53 [TARGET]) "},
        PressCase{"labelOnRunningAndLastClosed",
                  {{"PP", 5}, {"ATT", 10}, {"ATT", 20}, {"SB", 25}},
                  "TagEvent#1(PP 0:05-0:25 OPEN [SB]) TagEvent#2(ATT 0:10-0:20 [SB]) "},
        PressCase{"labelTwice",
                  {{"ATT", 1}, {"SB", 2}, {"SB", 3}},
                  "TagEvent#1(ATT 0:01-0:03 OPEN [SB,SB]) "},
        PressCase{"labelWithNothingToLabel", {{"GOAL", 5}}, ""},
        PressCase{"autoAddInBoardOrder",
                  {{"SHOT", 10}, {"ATT", 20}, {"ATT", 30}},
                  "TagEvent#1(SHOT 0:05-0:13 [SB,H1]) TagEvent#2(ATT 0:20-0:30 [SB,H1]) "}),
    [](const testing::TestParamInfo<PressCase> &info) { return info.param.name; });

TEST(MatchRegister, CountsRunningTagsAndLabelUses)
{
    MatchRegister reg(defaultBoard());
    reg.press("ATT", sec(1));
    reg.press("GOAL", sec(2));
    reg.press("SHOT", sec(3));
    // ATT is still running and SHOT is the last clip, so this press labels both. With the one at 2
    // s that makes three uses.
    reg.press("GOAL", sec(4));
    EXPECT_TRUE(reg.isRunning("ATT"));
    EXPECT_FALSE(reg.isRunning("SHOT"));
    EXPECT_EQ(reg.labelUses("GOAL"), 3); // ATT twice, SHOT once
    // H1 adds itself once to ATT and once to SHOT.
    EXPECT_EQ(reg.labelUses("H1"), 2);
    reg.closeAll(sec(9));
    EXPECT_FALSE(reg.isRunning("ATT"));
    EXPECT_EQ(reg.events().at(0)->end, sec(9));
    // SHOT was pressed at 3 s and ends 3 s later, before the closing time of 9 s.
    EXPECT_EQ(reg.events().at(1)->end, sec(6)) << "closed clips keep their end";
}

} // namespace

namespace {

// A clip moved whole takes its stills to the same frames of the moved clip; a trim leaves them on
// their frames, even outside the clip; a stills edit is undone and redone as one record.
TEST(MatchRegister, StillsMoveWithTheirClipAndStayPutAtATrim)
{
    Board board;
    board.buttons = {button("A", ButtonKind::category)};
    MatchRegister reg(board);
    reg.press("A", sec(20));
    const TagEventPtr clip = reg.events().at(0);
    const Drawing ring{Drawing::Shape::ellipse, {{0.2, 0.2}, {0.3, 0.3}}};
    // The record holds the clip, its stills before and its stills after. The later frame is listed
    // first so that the sorting shows.
    UndoRecord record
        = ClipStills{clip, {}, {Still{sec(19), sec(3), {ring}}, Still{sec(16), {}, {}}}};
    redoRecord(record, reg);
    ASSERT_EQ(clip->stills.size(), 2u);
    EXPECT_EQ(clip->stills.front().videoAt, sec(16)) << "kept in order of their frames";

    const Micros start = clip->start;
    const Micros end = clip->end;
    // Both ends shift by 2 s, which counts as a move: the stills go from 16 s and 19 s to 18 s and
    // 21 s.
    reg.setTimes(clip, start + sec(2), end + sec(2));
    EXPECT_EQ(clip->stills.front().videoAt, sec(18));
    EXPECT_EQ(clip->stills.back().videoAt, sec(21));

    // The start stays at 17 s and the end drops from 25 s to 20 s. That is a trim, so the still at
    // 21 s is not pulled along.
    reg.setTimes(clip, start + sec(2), end - sec(3));
    EXPECT_EQ(clip->stills.back().videoAt, sec(21)) << "outside after the trim, still there";

    // The record writes whole lists, so undoing it empties the stills even though they have moved
    // since.
    undoRecord(record, reg);
    EXPECT_TRUE(clip->stills.empty());
    redoRecord(record, reg);
    EXPECT_EQ(clip->stills.back().drawings.front(), ring);
}

} // namespace
