#pragma once

#include "app/JsonStore.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "app/UpdaterHooks.h"
#include "core/Autosave.h"
#include "core/FlashButton.h"
#include "core/MatchTimeNotifier.h"
#include "video/ReviewOptions.h"
#include "workspace/Commit.h"
#include "workspace/EditorPrompts.h"
#include "workspace/Match.h"
#include "workspace/Notices.h"
#include "workspace/WorkspaceTab.h"
#include "workspace/boardeditor/BoardEditor.h"
#include "workspace/drawing/DrawingRoom.h"
#include "workspace/layout/Layout.h"
#include "workspace/timeline/TimelineRoom.h"
#include "workspace/transport/Transport.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <set>

struct EditOutcome;
struct MatchReading;

// The hub of the tagging page. Its state lives in rooms, each the one writer of its slice: the
// match (board, register, clock, undo, selection), the transport (the video), the pane layout, the
// timeline and the board editor. The hub runs every operation inside one commit, which ends in
// exactly one changed() naming what it changed, and keeps what spans rooms: presses, undo, clip
// corrections, the saved match, the notices and the tab.
class Workspace : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickerMs = 100;

    // Opens at once: the autosave timer runs and the updater hooks are registered. Until
    // reopenLastMatch() has finished nothing is written.
    explicit Workspace(MatchStore store, MatchClock::Now now = {}, QObject *parent = nullptr);
    ~Workspace() override;

    // Saves, then stops every timer and drops the hooks. Idempotent.
    void close();
    bool isClosed() const { return m_closed; }

    const Board &board() const { return m_match.board(); }
    const MatchRegister &matchRegister() const { return m_match.matchRegister(); }
    const Selection &selection() const { return m_match.selection(); }
    const UndoHistory &undoHistory() const { return m_match.undoHistory(); }
    MatchTimeNotifier &matchTimeNotifier() { return m_matchTimeNotifier; }
    FlashButton &flashButton() { return m_flash; }
    Notices &notices() { return m_notices; }
    // The autosave itself, for the tests and tools that drive its timer by hand; everything else
    // reads the saved state through savedText(), saveProblem() and saved().
    Autosave &autosave() { return m_autosave; }
    const MatchClock &clock() const { return m_match.clock(); }
    void setPrompts(EditorPrompts prompts) { m_prompts = std::move(prompts); }

    // Runs a change as one operation: nested commits merge into the outermost, which alone
    // announces what all of them changed.
    template<class F>
    decltype(auto) commit(Changes changes, F &&change)
    {
        return m_commits.run(changes, std::forward<F>(change));
    }
    // The keyboard goes back to the workspace, so the next key reaches board and shortcuts.
    void requestFocus() { m_commits.add(Change::focus); }

    // Clock and presses
    Micros matchTime() const { return clock().matchTime(); }
    bool isRunning() const { return clock().isRunning(); }
    void toggleClock();
    void pressButton(const QString &buttonId);
    void allOff();
    void showNotice(LocalText text);
    // Stays until the analyst closes it: what a start found and mended.
    void showLastingNotice(LocalText text) { m_notices.showLasting(std::move(text)); }

    // Undo and redo
    void undo();
    void redo();

    // The saved match
    // Which match of the library the window holds: every save names it, so the file itself says
    // which match it is. Kept across reopens; set before a reopen that brings another match.
    void setMatchId(QString id) { m_match.setMatchId(std::move(id)); }
    // The text the disk holds of the match, after the last save that worked.
    const std::string &savedText() const { return m_autosave.lastSavedText(); }
    // Why the last save failed; nothing once one worked.
    const std::optional<SaveProblem> &saveProblem() const { return m_autosave.problem(); }
    std::string encodeSnapshot() const;
    void encodeSnapshotInto(std::string &out) const;
    void saveMatchNow();
    // Reads the stored match off the UI thread and restores it. Until it is restored, presses,
    // the clock, undo and opening a video are refused with a notice rather than taken and lost.
    QCoro::Task<void> reopenLastMatch();
    bool isReopening() const { return !m_autosave.restoreDone(); }
    // Another match is about to be put into the match's file: nothing is written until
    // reopenAfterSwitch() has read it, or resumeSaving() says the switch came to nothing.
    void suspendSaving()
    {
        m_openingOtherMatch = true;
        m_autosave.suspend();
    }
    void resumeSaving()
    {
        m_openingOtherMatch = false;
        m_autosave.resume();
    }
    // An earlier version of this match comes back. Its clips replace the match's as one step that
    // undo takes back; a version with another board brings its board too, and then the steps
    // before it are gone. Returns whether it can be undone.
    bool restoreVersion(RestoredMatch version);
    // The match's file now holds another match: this one's video, steps and notices go, and that
    // one is reopened as at start.
    QCoro::Task<void> reopenAfterSwitch();

    // Video. The first open creates the player through the factory (the window installs one that
    // shows the picture; without one the player shows nothing) and switches the clock to the video.
    using PlayerFactory = Transport::PlayerFactory;
    void setPlayerFactory(PlayerFactory factory)
    {
        m_transport.setPlayerFactory(std::move(factory));
    }
    QCoro::Task<void>
    loadVideo(QString path, bool quiet = false, VideoGrowth growth = VideoGrowth::whole);
    // The same video in another file (a recording finished into its MP4): the kick-off and the
    // match time stay. False when the file did not open.
    QCoro::Task<bool> swapVideoFile(QString path);
    // The gaps kept beside `path` changed; the open video reads them again when it is that file.
    void videoGapsChanged(const QString &path);
    // The stored video that could not be found at reopen, or nothing.
    std::optional<QString> missingVideo() const
    {
        return m_storedVideo && videoPath().isEmpty() ? std::optional(m_storedVideo->path)
                                                      : std::nullopt;
    }
    // Opens `path` in place of the missing stored video, keeping the match's kick-off, and shows
    // the match time. `acceptLength` is asked with the file's length; when it says no, the file
    // goes again and the stored video stays missing. Returns whether it was linked.
    QCoro::Task<bool> relinkVideo(QString path, std::function<bool(Micros length)> acceptLength);
    VideoSession *videoSession() const { return m_transport.session(); }
    // The file name of the video being opened, or empty.
    const QString &openingVideo() const { return m_transport.openingVideo(); }
    Micros syncOffset() const { return clock().syncOffset(); }
    QCoro::Task<void> markKickOff();
    // Pauses a playing video and waits until the player says it has stopped.
    QCoro::Task<void> pauseVideo();

    // Transport: J/K/L shuttle, frame steps and the video's ends. Without a video the shuttle
    // keys start and stop the stopwatch and the rest does nothing.
    static constexpr int kReverseTickMs = Transport::kReverseTickMs;
    int shuttle() const { return m_transport.shuttle(); }
    void shuttleForward() { m_transport.shuttleForward(); }
    void shuttleStop() { m_transport.shuttleStop(); }
    void shuttleReverse() { m_transport.shuttleReverse(); }
    // Steps queue up: n presses move n frames, however fast they come. A held key's repeats
    // step only once the last step has landed, so the picture keeps up and stops with the key.
    QCoro::Task<void> stepFrames(int frames, bool held = false);
    void goToStart() { m_transport.goToStart(); }
    void goToEnd() { m_transport.goToEnd(); }

    // Selection and clip editing
    void selectClip(const TagEventPtr &event);
    void setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor = {});
    // The clip list shows only these clips, the first of them selected, until cleared.
    // The video goes to the first of them, as a click on it in the list does.
    void narrowClips(QString key, CountedText title, const std::vector<TagEventPtr> &clips);
    void clearNarrowing();
    void setClipFilter(ClipFilter filter);
    void markIn();
    void markOut();
    void goToIn();
    void goToOut();
    void previousClip();
    void nextClip();
    void moveClipToCategory(const TagEventPtr &event, const QString &category);
    // The clip card's "Good" (1) and "Needs work" (-1) toggles.
    void pressRating(const TagEventPtr &event, int rating);
    void toggleStar(const TagEventPtr &event);
    void editNote(const TagEventPtr &event);
    void editLabels(const TagEventPtr &event);
    void deleteClips();
    // The clip menu's delete: exactly that clip.
    void deleteClip(const TagEventPtr &event);
    void resetMatch();

    // Video time: without a video nothing moves.
    QCoro::Task<void> seekToMatchTime(Micros t);
    QString videoPath() const;
    // A player exists: the clock follows the video from then on.
    bool hasVideo() const { return clock().video() != nullptr; }

    // Timeline. Times in seconds, as the timeline draws them.
    const TimelineView &timelineView() const { return m_timeline.view(); }
    double matchTimeSeconds() const;
    // The playable rest of the video after the kick-off; without one, the furthest of the match
    // time and the clips' ends, at least a minute.
    double matchLength() const;
    void zoomIn();
    void zoomOut();
    void zoomFit();
    // The wheel, a pinch, the overview bar: each one commit that names the timeline.
    void zoomTimelineBy(double factor, std::optional<double> anchor = std::nullopt)
    {
        m_timeline.zoomBy(factor, matchTimeSeconds(), anchor);
    }
    void setTimelineWindow(double start, double span) { m_timeline.setWindow(start, span); }
    void panTimeline(double seconds) { m_timeline.panBy(seconds, matchTimeSeconds()); }
    // A drag on the timeline shows the clip at its new times (the end only when it is closed) and
    // the video follows the dragged edge at most every 60 ms; the register is untouched until the
    // drop. A running clip never moves the video: its end is the playhead.
    void trimClipLive(const TagEventPtr &clip, Micros start, Micros end, bool seekToEnd);
    const std::optional<LiveTrim> &liveTrim() const { return m_timeline.liveTrim(); }
    // The drop: one record from the clip's times to the shown ones, if they differ and the clip
    // is still in the match.
    void finishTrim();
    // The drag ended without a drop, or its clip went meanwhile.
    void cancelTrim();

    // Drawing on the paused picture: the clip whose frame on screen is drawn on, and the drawings
    // of its still there. Draw mode ends when the video plays, goes, or the clip leaves the match.
    const DrawingRoom &drawingRoom() const { return m_drawing; }
    // Pauses a playing video first; refused with a notice without a video or outside a clip.
    QCoro::Task<void> toggleDrawMode();
    void leaveDrawMode();
    void setDrawingTool(DrawingTool tool);
    void setDrawingColour(std::uint32_t colour);
    void setDrawingWidth(double width);
    // The pointer went down on the picture at `at`. With the pick tool, `hit` is the drawing under
    // it (as the view draws them) and `point` the handle grabbed; with another tool a new drawing
    // begins there (a text asks for its words).
    void drawingPointerDown(PicturePoint at,
                            std::optional<std::size_t> hit,
                            std::optional<std::size_t> point);
    void drawingPointerMove(PicturePoint at);
    // The gesture's drawing is stored in the still as one step.
    void drawingPointerUp();
    void deletePickedDrawing();
    // The still of a clip at the frame on screen: the one drawn on in draw mode, otherwise that
    // of the selected clip or of any clip. Nothing when no still is there.
    const Still *stillOnScreen() const;
    // Selects the clip and takes the video to its still at `videoAt`, or without it to its next
    // still after the frame on screen (the first one after its last).
    void goToStill(const TagEventPtr &clip, std::optional<Micros> videoAt = std::nullopt);
    // The hold time of the still drawn on in draw mode (zero: the video does not stop there).
    void setStillHold(Micros hold);
    // How review treats stills; the window reads them from its settings.
    void setReviewOptions(const ReviewOptions &options) { m_review = options; }
    // True while playback stands at a still's frame for its hold time.
    bool isHoldingStill() const { return m_holdingStill; }

    // The pane layout, its own room; the hub lends it out.
    Layout &paneLayout() { return m_layout; }
    const LayoutState &layout() const { return m_layout.state(); }
    int tagButtonCount() const;

    // Tabs
    WorkspaceTab tab() const { return m_tab; }
    // The board tab stays locked while editing would lose tags; then a notice says why and the
    // tab does not change. Returns whether the tab is now current.
    bool selectTab(WorkspaceTab tab);

    // Board
    // The board editor is open only while nothing would be lost by editing.
    bool canEdit() const;
    // The board editor, its own room; the hub forwards its operations.
    // The board editor's room, for the parts of the editor that need nothing else of the hub.
    BoardEditor &boardEditor() { return m_boardEditor; }
    const QString &selectedButtonId() const { return m_boardEditor.selectedButtonId(); }
    void selectButton(const QString &id) { m_boardEditor.selectButton(id); }
    void setButtonBounds(const QString &id, const QRectF &bounds)
    {
        m_boardEditor.setButtonBounds(id, bounds);
    }
    void setBoard(Board board) { m_boardEditor.setBoard(std::move(board)); }
    void addButton(ButtonKind kind, Language language) { m_boardEditor.addButton(kind, language); }
    void duplicateSelectedButton() { m_boardEditor.duplicateSelectedButton(); }
    void removeSelectedButton() { m_boardEditor.removeSelectedButton(); }
    void editButton(const QString &id, const std::function<void(ButtonDef &)> &edit)
    {
        m_boardEditor.editButton(id, edit);
    }
    void editButtons(const std::function<void(Board &)> &edit) { m_boardEditor.editButtons(edit); }
    void editBoardLook(const std::function<void(Board &)> &edit)
    {
        m_boardEditor.editBoardLook(edit);
    }
    QCoro::Task<void> exportBoard(QString path);
    QCoro::Task<void> importBoard(QString path);

signals:
    void changed(Changes changes);
    // The player is about to go; its picture must be let go of first.
    void videoReleasing();
    // A file began or ended opening: progress, like the notices, not a change of the match.
    void openingVideoChanged();
    // The stored match was reopened, its video too when it could be found.
    void reopened();
    // A save finished; savedText() is what it put on disk.
    void saved();

private:
    // A clip handed in by a view may have left the match since the view drew it.
    bool inMatch(const TagEventPtr &event) const { return m_match.holds(event); }
    void announce(Changes changes);
    void publishMatchTime();
    // A clip correction: the match keeps its step, the analyst sees its notice.
    void editClips(const std::function<EditOutcome(MatchRegister &, Selection &)> &change);
    void goToSelectedEdge(Micros TagEvent::*edge);
    void goToClip(const TagEventPtr &clip);
    void applyReset();
    // True, with the notice, while the stored match is still being reopened.
    bool refusedWhileReopening();
    void restoreStoredMatch(MatchReading &reading);
    void showSaveProblem();
    void followTheClock(Micros now);
    // Where the video stands, for the still of that frame; nothing without an open file.
    std::optional<Micros> framePosition() const;
    const Still *stillAtFrame(const TagEvent &clip) const;
    // Stores `drawings` as the still at the frame on screen of the clip drawn on; a still left
    // without drawings goes. One step.
    void storeDrawings(std::vector<Drawing> drawings);
    // After another file of the match's video opened: its kick-off and the match time as before.
    QCoro::Task<void> keepPlaceInNewFile(Micros syncOffset, Micros matchTime);
    // Gives `clip` these stills, one undoable step.
    void storeStills(const TagEventPtr &clip, std::vector<Still> stills);
    // Playback passed over a still's frame between its last report and `position`.
    void stillsPlayedTo(Micros position);
    QCoro::Task<void> holdStill(TagEventPtr clip, Still still);

    CommitBatch m_commits;
    Match m_match;
    MatchTimeNotifier m_matchTimeNotifier;
    FlashButton m_flash;
    Notices m_notices;
    QTimer m_ticker;
    Autosave m_autosave;
    // Between suspendSaving() and the end of the switch: a press is refused for another match's
    // opening, not the start's.
    bool m_openingOtherMatch = false;
    EditorPrompts m_prompts;
    TimelineRoom m_timeline{m_commits};
    Transport m_transport;
    BoardEditor m_boardEditor;
    DrawingRoom m_drawing;
    ReviewOptions m_review;
    std::optional<Micros> m_lastPlayedTo;
    // The clips that have stills, looked through at every frame while playing: a long match has
    // tens of thousands of clips and few stills.
    std::vector<TagEventPtr> m_clipsWithStills;
    bool m_holdingStill = false;
    // A still shown while the video plays on (stopping at stills is off), until its hold ends.
    struct ShownStill
    {
        TagEventPtr clip;
        Micros videoAt;
    };
    std::optional<ShownStill> m_stillPlayingOver;
    QTimer m_stillShownTimer;
    Layout m_layout{m_commits};
    UpdaterHooks::Token m_runningHook = 0;
    UpdaterHooks::Token m_restartHook = 0;
    WorkspaceTab m_tab = WorkspaceTab::tagging;
    // The video the stored match names and its kick-off, kept in the saved match while no video
    // is open (it is still opening, or could not be found), so a save never forgets it.
    struct StoredVideo
    {
        QString path;
        Micros syncOffset{0};
    };
    std::optional<StoredVideo> m_storedVideo;
    // Says why the stored file was kept aside, once Autosave has named it.
    std::function<LocalText(const QString &)> m_keptAsideNotice;
    bool m_closed = false;
};
