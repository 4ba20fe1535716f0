/*
 * Builds the page around a match: a tab strip, a toolbar and one body per tab, all kept in step
 * with the Workspace it is given. Clicks and keys become calls on the Workspace, whose changed
 * signal comes back to refresh; that reads the state again and updates the parts the flags name.
 * The tab strip, the toolbar stack and the body stack share one tab order, and the current tab
 * also decides which of the two board views is fed. Callbacks handed over in the constructor let
 * the Workspace reach this page's dialogs and video view. Exporting clips stays off until
 * enableClipExport supplies the action.
 */
#include "workspace/ui/WorkspacePage.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/FloatingBars.h"
#include "app/ui/Icons.h"
#include "app/ui/KeyboardHome.h"
#include "app/ui/StyleSheets.h"
#include "app/ui/Theme.h"
#include "app/ui/ToolRowFit.h"
#include "board/ui/BoardView.h"
#include "export/RegisterExport.h"
#include "export/ui/RegisterDialog.h"
#include "stats/ui/StatsView.h"
#include "video/MpvPlayer.h"
#include "video/ui/PickVideoFile.h"
#include "video/ui/ShownPlayer.h"
#include "video/ui/VideoView.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceTexts.h"
#include "workspace/drawing/DrawingTexts.h"
#include "workspace/layout/PaneTexts.h"
#include "workspace/ui/AlertBar.h"
#include "workspace/ui/EditorDialogs.h"
#include "workspace/ui/NoticeBar.h"
#include "workspace/ui/TaggingArea.h"
#include "workspace/ui/ToolbarTexts.h"
#include "workspace/ui/boardeditor/BoardEditorPanel.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/TagList.h"
#include "workspace/ui/drawing/DrawingOverlay.h"
#include "workspace/ui/keys/QtKeys.h"
#include "workspace/ui/keys/ShortcutsDialog.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePane.h"
#include "workspace/ui/transport/ClockBar.h"
#include "workspace/ui/transport/VideoColumn.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One row of the View menu. The value does three jobs: it ends the action's object name, it is the
// data handed to applyViewChoice, and paneFromName reads it to tell a pane from a preset.
struct ViewEntry
{
    const char *value;
    Tr text;
    bool separatorBefore = false;
};
// The order here is the order in the menu. refreshViewMenu finds an entry again by its value, so
// the values must stay distinct.
constexpr ViewEntry kViewEntries[] = {
    {"tags", PaneTexts::tagList},
    {"video", PaneTexts::video},
    {"board", PaneTexts::buttonBoard},
    {"clips", PaneTexts::clipList},
    {"timeline", PaneTexts::timeline},
    {"preset-list", PaneTexts::presetList, true},
    {"preset-buttons", PaneTexts::presetButtons},
    {"preset-big", PaneTexts::presetBig},
    {"preset-all", PaneTexts::presetAll},
    {"preset-reset", PaneTexts::presetReset},
};
constexpr int kTabBarHeight = 28;
// The buttons are made 4 less than this, 30 - 4 = 26, which with the tagging row's margins of 2
// above and below fills the height exactly.
constexpr int kToolbarHeight = 30;
// The position in this array ties together the button names in buildTabBar, the texts in
// refreshToolbar and m_tabButtons. Reordering it means reordering those lists too.
constexpr WorkspaceTab kTabs[3] = {WorkspaceTab::tagging, WorkspaceTab::board, WorkspaceTab::stats};

// Puts the key's hint in brackets behind the label: with the label "Draw" and the hint "D" the
// result is "Draw (D)". Without an action the label comes back unchanged.
QString withHint(const QString &label, std::optional<ShortcutAction> action)
{
    return action ? label + QStringLiteral(" (") + shortcutHint(*action) + QLatin1Char(')') : label;
}
} // namespace

// The order of building matters. The toolbar must exist before anything calls refreshToolbar, and
// buildTaggingBody sets m_videoColumn and m_clipList, which the connections and the closing
// refresh use without a null check.
WorkspacePage::WorkspacePage(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("workspace-page"));
    // The page itself takes the keyboard so that keys arrive in keyPressEvent. The tool and tab
    // buttons refuse the focus for the same reason: a click on one of them leaves it where it was.
    setFocusPolicy(Qt::StrongFocus);
    m_router = std::make_unique<KeyRouter>(
        m_workspace,
        KeyRouter::WindowActions{.showShortcuts = [this] { showShortcuts(); },
                                 .openVideo = [this] { openVideo(); },
                                 .exportClips =
                                     [this] {
                                         // The key can be pressed before enableClipExport has
                                         // supplied an action, and calling an empty std::function
                                         // throws.
                                         if (m_exportClipsAction)
                                             m_exportClipsAction();
                                     },
                                 .boardEditorKey =
                                     [this](const KeyPress &press) {
                                         return handleBoardEditorKey(press);
                                     }});
    // These callbacks capture this page, so they must not outlive it; the destructor replaces them
    // with empty ones.
    m_workspace.setPrompts({
        .askNote
        = [this](const QString &note) { return EditorDialogs::askNote(this, m_settings, note); },
        .askLabels =
            [this](const TagEventPtr &, const QSet<QString> &choice) {
                // The board is looked up when the question is asked, not when the callback is set,
                // so the choice follows the board as it is then. The tag passed in is not needed.
                return EditorDialogs::askLabels(this, m_settings, m_workspace.board(), choice);
            },
        .askDrawingText =
            [this](const QString &text) {
                return EditorDialogs::askDrawingText(this, m_settings, text);
            },
        .confirmReset
        = [this](int count) { return EditorDialogs::confirmReset(this, m_settings, count); },
        .confirmKickOff =
            [this](Micros kickOff, int count) {
                return EditorDialogs::confirmKickOff(this, m_settings, kickOff, count);
            },
    });
    // The Workspace calls this when it wants a player. The video view is made on the first such
    // call, so a page that never opens a video has none.
    m_workspace.setPlayerFactory([this] { return createShownPlayer(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTabBar());
    layout->addWidget(buildToolbar());
    // The bodies go in as tagging, board, stats. refresh uses the numeric value of the tab as the
    // index, so this order must match the values of WorkspaceTab.
    m_bodies = new QStackedWidget(this);
    m_bodies->addWidget(buildTaggingBody());
    m_bodies->addWidget(buildBoardEditorBody());
    m_statsView
        = new StatsView([this]() -> const MatchRegister & { return m_workspace.matchRegister(); },
                        m_settings,
                        m_bodies);
    m_bodies->addWidget(m_statsView);
    // A number of the matrix opens its shots in the clip list, on the tagging tab.
    m_statsView->setNarrowing(
        {[this](QString key, CountedText title, std::vector<TagEventPtr> clips) {
             // The narrowing is set before the tab is switched, so the clip list is already
             // narrowed when the tagging tab comes up.
             m_workspace.narrowClips(std::move(key), std::move(title), clips);
             m_workspace.selectTab(WorkspaceTab::tagging);
         },
         [this] { m_workspace.clearNarrowing(); },
         [this] {
             const auto &narrowing = m_workspace.selection().narrowing();
             return narrowing ? narrowing->key : QString();
         }});
    layout->addWidget(m_bodies, 1);
    // Over the page's foot, never in its layout: a bar that comes or goes moves nothing.
    new FloatingBars(
        this,
        {new AlertBar(AlertBar::Kind::warning, m_workspace.notices(), m_settings, this),
         new AlertBar(AlertBar::Kind::lasting, m_workspace.notices(), m_settings, this),
         m_noticeBar = new NoticeBar(m_workspace.notices(), m_settings, this)});

    // The main way back from the match to the screen: the handlers on this page change the
    // Workspace and leave the redrawing to this signal.
    connect(&m_workspace, &Workspace::changed, this, &WorkspacePage::refresh);
    connect(&m_workspace, &Workspace::videoReleasing, this, [this] {
        if (VideoView *view = m_videoColumn->videoView())
            view->release();
    });
    connect(&m_workspace, &Workspace::openingVideoChanged, this, [this] {
        m_videoColumn->setOpeningFile(m_workspace.openingVideo());
        refreshToolbar();
    });
    // A flash touches nothing but the board, so it skips the rest of refresh.
    connect(
        &m_workspace.flashButton(), &FlashButton::changed, this, &WorkspacePage::refreshBoardView);
    connect(&m_settings, &Settings::localeChanged, this, &WorkspacePage::retranslate);
    // Inverting the empty set turns on all flags, so each flagged part of refresh runs once and
    // the widgets get their first state. That includes the focus flag, which gives the page the
    // keyboard.
    refresh(~Changes{});
}

BoardView *WorkspacePage::boardView() const
{
    return m_videoColumn->boardView();
}

WorkspacePage::~WorkspacePage()
{
    // The prompts point at this page's dialogs.
    m_workspace.setPrompts({});
}

// Makes a button without text or icon. The glyph is kept as a property because the label helper in
// refreshToolbar draws the icon again from it, in the colour for an enabled or a disabled button.
QToolButton *WorkspacePage::toolButton(const char *objectName, const QString &glyph)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFixedHeight(kToolbarHeight - 4);
    button->setIconSize(QSize(16, 16));
    button->setProperty("glyph", glyph);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; padding: 0 8px; }"
                       "QToolButton:hover { background: #2E2E35; border-radius: 4px; }"
                       "QToolButton:disabled { color: #5E5E66; }"
                       "QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

// Adds a button that refreshToolbar does not know about. Its icon is therefore drawn here, once
// and in the normal text colour, and its text, tooltip and click are left to the caller.
QToolButton *
WorkspacePage::insertToolButton(int index, const char *objectName, const QString &glyph)
{
    QToolButton *button = toolButton(objectName, glyph);
    button->setIcon(Icons::icon(glyph, Theme::text, 16));
    m_taggingTools->insertWidget(index, button);
    return button;
}

// Each call inserts at the very front, so the last button added stands first: adding A and then B
// gives B, A, whistle.
QToolButton *WorkspacePage::addLeadingToolButton(const char *objectName, const QString &glyph)
{
    return insertToolButton(0, objectName, glyph);
}

// The position is looked up on each call because earlier insertions shift it. In the row as built,
// the stretch counts as item 5 and the clip export button is item 8, so the new button becomes 9
// and the register export moves to 10. A second call again lands directly behind the clip export,
// in front of the button added first.
QToolButton *WorkspacePage::addExportToolButton(const char *objectName, const QString &glyph)
{
    return insertToolButton(m_taggingTools->indexOf(m_exportClips) + 1, objectName, glyph);
}

QToolButton *WorkspacePage::addVideoToolButton(const char *objectName, const QString &glyph)
{
    return insertToolButton(m_taggingTools->indexOf(m_openVideo) + 1, objectName, glyph);
}

// Lays out the three tabs on the left and the video's name on the right. The tabs' texts, icons
// and colours are filled in by refreshToolbar, as they depend on the language and the state of the
// match.
QWidget *WorkspacePage::buildTabBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tab-bar"));
    bar->setFixedHeight(kTabBarHeight);
    // Lets a plain widget paint the background its style sheet asks for.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(Theme::css("#tab-bar { background: {accent}; }"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 0, 10, 0);
    layout->setSpacing(2);
    const char *names[3] = {"tab-tagging", "tab-board", "tab-stats"};
    for (int i = 0; i < 3; ++i) {
        auto *tab = new QToolButton(bar);
        tab->setObjectName(QString::fromLatin1(names[i]));
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setFixedHeight(kTabBarHeight);
        tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tab->setFont(Theme::uiFont(9.5, true));
        // A click only asks for the tab. The pages switch when the Workspace reports the change
        // and refresh runs, so a tab chosen from code takes the same path.
        connect(tab, &QToolButton::clicked, this, [this, i] { m_workspace.selectTab(kTabs[i]); });
        m_tabButtons[i] = tab;
        layout->addWidget(tab);
    }
    layout->addStretch();
    m_videoName = new QLabel(bar);
    m_videoName->setObjectName(QStringLiteral("video-name"));
    m_videoName->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85);"));
    layout->addWidget(m_videoName);
    return bar;
}

// Builds a stack with one page per tab, in the same order as the bodies: the tagging tools, then a
// hint line each for the board and the stats tab.
QWidget *WorkspacePage::buildToolbar()
{
    m_toolbars = new QStackedWidget(this);
    m_toolbars->setFixedHeight(kToolbarHeight);
    m_toolbars->setAttribute(Qt::WA_StyledBackground);
    m_toolbars->setObjectName(QStringLiteral("toolbar"));
    m_toolbars->setStyleSheet(
        Theme::css("#toolbar { background: {toolbar}; border-bottom: 1px solid {divider}; }"));

    auto *tagging = new QWidget(m_toolbars);
    auto *layout = new QHBoxLayout(tagging);
    // Kept so that insertToolButton can add buttons to this row later.
    m_taggingTools = layout;
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    m_whistle = toolButton("whistle", Icons::play());
    connect(m_whistle, &QToolButton::clicked, &m_workspace, &Workspace::toggleClock);
    m_allOff = toolButton("all-off", Icons::allOff());
    connect(m_allOff, &QToolButton::clicked, &m_workspace, &Workspace::allOff);
    m_reset = toolButton("reset", Icons::reset());
    connect(m_reset, &QToolButton::clicked, &m_workspace, &Workspace::resetMatch);
    m_viewMenuButton = toolButton("view-menu", Icons::view());
    m_viewMenu = new QMenu(m_viewMenuButton);
    m_viewMenu->setObjectName(QStringLiteral("view-menu-list"));
    for (const ViewEntry &entry : kViewEntries) {
        if (entry.separatorBefore)
            m_viewMenu->addSeparator();
        // The text stays empty until refreshViewMenu fills it in the current language.
        QAction *action = m_viewMenu->addAction(QString());
        action->setObjectName(QStringLiteral("view-") + QLatin1String(entry.value));
        action->setData(QString::fromLatin1(entry.value));
        // Panes are either shown or hidden and carry a check mark; presets are plain commands.
        action->setCheckable(paneFromName(QString::fromLatin1(entry.value)).has_value());
    }
    connect(m_viewMenu, &QMenu::triggered, this, [this](QAction *action) {
        m_workspace.paneLayout().applyViewChoice(action->data().toString());
    });
    m_viewMenuButton->setMenu(m_viewMenu);
    // A press opens the menu at once; the button has no click action of its own.
    m_viewMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_shortcuts = toolButton("shortcuts-button", Icons::keyboard());
    connect(m_shortcuts, &QToolButton::clicked, this, &WorkspacePage::showShortcuts);
    m_drawMode = toolButton("draw-mode", Icons::draw());
    m_drawMode->setCheckable(true);
    // Connected to clicked and not to toggled: refreshToolbar sets the check mark from the drawing
    // room's state, and setChecked emits toggled but never clicked, so showing the state cannot
    // switch the mode again.
    connect(m_drawMode, &QToolButton::clicked, this, [this] {
        startDetached(m_workspace.toggleDrawMode());
    });
    m_openVideo = toolButton("open-video", Icons::video());
    // Its click is connected in enableClipExport, where the action arrives.
    m_exportClips = toolButton("export-clips", Icons::exportClips());
    m_exportRegister = toolButton("export-register", Icons::exportRegister());
    connect(m_exportRegister, &QToolButton::clicked, this, &WorkspacePage::showRegisterExport);
    connect(m_openVideo, &QToolButton::clicked, this, &WorkspacePage::openVideo);
    // The row as built is whistle 0, all-off 1, reset 2, view menu 3, draw 4, the stretch 5, then
    // shortcuts 6, open video 7, clip export 8 and register export 9. The stretch pushes the last
    // four to the right edge.
    for (QToolButton *button : {m_whistle, m_allOff, m_reset, m_viewMenuButton, m_drawMode})
        layout->addWidget(button);
    layout->addStretch();
    for (QToolButton *button : {m_shortcuts, m_openVideo, m_exportClips, m_exportRegister})
        layout->addWidget(button);
    // Where the row is short of room, the labels of what is used while tagging stay longest: the
    // clock, Record or Stop recording (added with the match menu and Reel by the program), the
    // match's name and Draw.
    new ToolRowFit(tagging,
                   {QStringLiteral("export-register"),
                    QStringLiteral("shortcuts-button"),
                    QStringLiteral("reel-report"),
                    QStringLiteral("view-menu"),
                    QStringLiteral("reset"),
                    QStringLiteral("export-clips"),
                    QStringLiteral("open-video"),
                    QStringLiteral("all-off"),
                    QStringLiteral("draw-mode"),
                    QStringLiteral("matches-menu"),
                    QStringLiteral("record"),
                    QStringLiteral("whistle")});
    m_toolbars->addWidget(tagging);

    for (QLabel **hint : {&m_boardHint, &m_statsHint}) {
        *hint = new QLabel(m_toolbars);
        (*hint)->setContentsMargins(12, 0, 12, 0);
        (*hint)->setStyleSheet(Theme::css("color: {secondaryText};"));
        m_toolbars->addWidget(*hint);
    }
    return m_toolbars;
}

// Creates the tagging area and keeps pointers to the parts of it that this page talks to.
QWidget *WorkspacePage::buildTaggingBody()
{
    m_taggingArea = new TaggingArea(m_workspace, m_settings, this);
    m_tagList = m_taggingArea->tagList();
    m_clipList = m_taggingArea->clipList();
    m_videoColumn = m_taggingArea->videoColumn();
    m_videoColumn->clockBar()->setOpenVideoAction([this] { openVideo(); });
    // The timeline borrows the clip list's menu, so a clip offers the same choices in both places.
    m_taggingArea->timeline()->canvas()->setOpenClipMenu(
        [this](const TagEventPtr &clip, const QPoint &at) { m_clipList->openClipMenu(clip, at); });
    return m_taggingArea;
}

// Uses a board view of its own, apart from the one in the video column. Selecting a button or
// changing its bounds goes to the Workspace and not straight to the panel, which reads the result
// in refresh. m_bodies must already exist, as it is the parent.
QWidget *WorkspacePage::buildBoardEditorBody()
{
    auto *body = new QWidget(m_bodies);
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_editorBoardView = new BoardView(body);
    m_editorBoardView->setObjectName(QStringLiteral("editor-board-view"));
    connect(m_editorBoardView, &BoardView::selectRequested, &m_workspace, &Workspace::selectButton);
    connect(
        m_editorBoardView, &BoardView::boundsChanged, &m_workspace, &Workspace::setButtonBounds);
    m_boardEditorPanel = new BoardEditorPanel(m_workspace, m_settings, body);
    // Delete and Escape act on the board after a click on any of the panel's controls.
    new KeyboardHome(m_boardEditorPanel, this);
    layout->addWidget(m_editorBoardView, 1);
    layout->addWidget(m_boardEditorPanel);
    return body;
}

// Handles the keys of the board tab and returns true when the press has been used up.
bool WorkspacePage::handleBoardEditorKey(const KeyPress &press)
{
    // Tested before the focus, so an Escape that arrives here drops the selection even while a
    // field of the panel holds the keyboard.
    if (press.key == Keys::escape) {
        m_workspace.selectButton({});
        return true;
    }
    // Only while no field holds the keyboard: there Delete and Ctrl+Z belong to the text.
    if (!hasFocus())
        return false;
    // Only the bare key removes the button; Delete with a modifier falls through to the lookup
    // below.
    if (press.key == Keys::deleteKey && !press.anyModifier()) {
        m_workspace.removeSelectedButton();
        return true;
    }
    // Undo and redo keep their keys from the tagging page; they undo the board's changes here.
    const auto action = actionFor(press);
    if (action == ShortcutAction::undo) {
        m_workspace.undo();
        return true;
    }
    if (action == ShortcutAction::redo) {
        m_workspace.redo();
        return true;
    }
    return false;
}

// Feeds only the view belonging to the current tab; the stats tab falls under the tagging view.
// The other view keeps its old input, which is why a change of tab must also lead here.
void WorkspacePage::refreshBoardView()
{
    const MatchRegister &reg = m_workspace.matchRegister();
    BoardView::Input input;
    input.board = m_workspace.board();
    input.flashId = m_workspace.flashButton().buttonId();
    // The two callbacks outlive this function inside the view's input. They refer to the
    // Workspace's own register and so answer with its state at the time of the call; the register
    // must stay in place as long as a view holds them.
    input.isRunning = [&reg](const QString &id) {
        return reg.isRunning(id);
    };
    input.labelUses = [&reg](const QString &id) {
        return reg.labelUses(id);
    };
    if (m_workspace.tab() == WorkspaceTab::board) {
        // Editing and the selection are set for the editor's view alone, so the board on the
        // tagging page shows no selected button.
        input.editing = true;
        input.selectedId = m_workspace.selectedButtonId();
        m_editorBoardView->setInput(std::move(input));
    } else {
        m_videoColumn->boardView()->setInput(std::move(input));
    }
}

// Keeps a copy for createShownPlayer as well as passing the options on. A player that already
// exists is not touched here, so the options have to be set before the player they are meant for
// is made.
void WorkspacePage::setReviewOptions(const ReviewOptions &options)
{
    m_reviewOptions = options;
    m_workspace.setReviewOptions(options);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments. Its result is unpacked and packed again as one holding a Player: a failure passes
// its error on, a success hands over ownership.
Result<std::unique_ptr<Player>> WorkspacePage::createShownPlayer()
{
    auto player = ::createShownPlayer(m_videoColumn->ensureVideoView(), m_reviewOptions);
    if (!player)
        return Result<std::unique_ptr<Player>>::failure(player.error());
    return std::unique_ptr<Player>(std::move(player).value());
}

// Call this once, after construction: each call adds another click connection, and a second one
// would run the action twice per click. The final retranslate updates the button, which
// refreshToolbar keeps disabled while there is no action.
void WorkspacePage::enableClipExport(std::function<void()> exportClips)
{
    m_exportClipsAction = std::move(exportClips);
    m_clipList->setExportAction(m_exportClipsAction);
    connect(m_exportClips, &QToolButton::clicked, this, [this] { m_exportClipsAction(); });
    retranslate();
}

void WorkspacePage::openVideo()
{
    // The button is disabled while a file is opening, but the key and the clock bar call this
    // function directly, so the check is needed here too.
    if (!m_workspace.openingVideo().isEmpty())
        return;
    // The dialog starts in the folder of the current video: for /games/a.mp4 that is /games.
    // Without a video it gets no starting folder.
    const QString current = m_workspace.videoPath();
    const QString path
        = pickVideoFile(this,
                        current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                        m_settings.locale());
    if (path.isEmpty()) {
        m_workspace.requestFocus();
        return;
    }
    // Loading runs on after this function returns; the page learns of its progress through
    // openingVideoChanged and changed.
    startDetached(m_workspace.loadVideo(path));
}

// Updates only what the flags call for, and several flags may arrive together. A new part of the
// page that shows match state needs its own test here, with all the flags that can alter it.
void WorkspacePage::refresh(Changes changes)
{
    if (changes & Change::video) {
        // A file opening keeps the picture it replaces until it shows its own.
        if (VideoView *view = m_videoColumn->videoView())
            view->setPictureShown(m_workspace.hasVideo() || !m_workspace.openingVideo().isEmpty());
    }
    if (changes & Change::tab) {
        // One index serves both stacks, so they must keep the same number of pages in the same
        // order.
        const int tabIndex = static_cast<int>(m_workspace.tab());
        m_bodies->setCurrentIndex(tabIndex);
        m_toolbars->setCurrentIndex(tabIndex);
    }
    if (changes & (Change::board | Change::clips | Change::tab))
        refreshBoardView();
    // The selection carries the narrowing the matrix shows as its chosen number.
    if (changes & (Change::board | Change::clips | Change::selection))
        m_statsView->matchChanged();
    // The panel is left alone while its tab is hidden; the tab flag brings it up to date when the
    // tab is opened.
    if ((changes & (Change::board | Change::tab)) && m_workspace.tab() == WorkspaceTab::board)
        m_boardEditorPanel->refresh();
    if (changes
        & (Change::clock | Change::video | Change::clips | Change::tab | Change::layout
           | Change::board | Change::drawing))
        refreshToolbar();
    // The overlay may not exist yet. Once it does, it gets the flags unfiltered and decides for
    // itself what to redraw.
    if (DrawingOverlay *overlay = m_videoColumn->drawingOverlay())
        overlay->refresh(changes);
    // Stays last: switching the pages of a stack can move the keyboard focus, and the page has to
    // hold it at the end.
    if (changes & Change::focus)
        setFocus(Qt::OtherFocusReason);
}

void WorkspacePage::refreshViewMenu(Language language)
{
    const LayoutState &layout = m_workspace.layout();
    for (QAction *action : m_viewMenu->actions()) {
        // A separator carries no value, so the lookup below would find no entry for it.
        if (action->isSeparator())
            continue;
        const QString value = action->data().toString();
        const auto entry
            = std::find_if(std::begin(kViewEntries),
                           std::end(kViewEntries),
                           [&](const ViewEntry &e) { return value == QLatin1String(e.value); });
        // Used without a check for the end: the menu's actions are built from kViewEntries, so the
        // value is found. An action added to this menu from elsewhere would break that.
        action->setText(entry->text.in(language));
        if (const auto pane = paneFromName(value)) {
            // A check mark means the pane is shown, hence the negation. setChecked does not emit
            // the menu's triggered signal, so this does not come back as a choice.
            action->setChecked(!layout.hidden(*pane));
            // Video and board can only be arranged once there is a video.
            action->setEnabled(m_workspace.hasVideo()
                               || (*pane != Pane::video && *pane != Pane::board));
        }
    }
}

// Sets the hints of the board and stats tabs, which depend on the language alone; the other texts
// of the bars are renewed by refreshToolbar.
void WorkspacePage::retranslate()
{
    const Language language = m_settings.locale();
    m_boardHint->setText(ToolbarTexts::boardHint.in(language));
    m_statsHint->setText(ToolbarTexts::statsHint.in(language));
    refreshToolbar();
}

// Works out the tab strip and the tools afresh from the Workspace, without relying on what was
// shown before, so it can be called at any time and more than once.
void WorkspacePage::refreshToolbar()
{
    const Language language = m_settings.locale();
    const bool running = m_workspace.isRunning();
    const bool hasTags = !m_workspace.matchRegister().events().empty();

    const Tr tabTexts[3] = {ToolbarTexts::tagging, ToolbarTexts::codingBoard, ToolbarTexts::stats};
    // The board tab counts as locked only when seen from another tab: on the tagging tab with
    // canEdit false it shows a lock, dimmed text and a tooltip, while on the board tab itself it
    // looks normal. The button stays enabled, so its click still reaches selectTab.
    const bool boardLocked = m_workspace.tab() != WorkspaceTab::board && !m_workspace.canEdit();
    for (int i = 0; i < 3; ++i) {
        QToolButton *tab = m_tabButtons[i];
        const bool current = m_workspace.tab() == kTabs[i];
        const bool locked = kTabs[i] == WorkspaceTab::board && boardLocked;
        tab->setText(tabTexts[i].in(language));
        Icons::setIfChanged(
            *tab, locked ? Icons::icon(Icons::lock(), QColor(255, 255, 255, 150), 13) : QIcon());
        tab->setToolTip(locked ? WorkspaceTexts::boardLockedTooltip.in(language) : QString());
        setStyleSheetIfChanged(
            tab,
            QStringLiteral(
                "QToolButton { border: none; padding: 0 12px; color: %1; background: %2; }")
                .arg(locked ? QStringLiteral("rgba(255,255,255,0.5)") : QStringLiteral("white"),
                     current ? Theme::css("{window}") : QStringLiteral("transparent")));
    }
    const QString video = m_workspace.videoPath();
    m_videoName->setText(video.isEmpty() ? ToolbarTexts::noVideo.in(language)
                                         : video.section(QLatin1Char('/'), -1));

    // Reads the button's enabled state and glyph to draw the icon, so both must be set before this
    // is called; otherwise the icon shows the previous state. The grey matches the disabled text
    // colour in toolButton.
    auto label = [&](QToolButton *button, Tr text, std::optional<ShortcutAction> action) {
        button->setText(text.in(language));
        button->setToolTip(withHint(text.in(language), action));
        const QColor colour = button->isEnabled() ? Theme::text : QColor(0x5E, 0x5E, 0x66);
        Icons::setIfChanged(*button, Icons::icon(button->property("glyph").toString(), colour, 16));
    };
    m_whistle->setProperty("glyph", running ? Icons::pause() : Icons::play());
    label(
        m_whistle, running ? ToolbarTexts::pause : ToolbarTexts::start, ShortcutAction::playPause);
    label(m_allOff, ToolbarTexts::allOff, ShortcutAction::allOff);
    label(m_reset, ToolbarTexts::reset, std::nullopt);
    label(m_viewMenuButton, ToolbarTexts::view, std::nullopt);
    // Replaces the tooltip that label has just set, so it must come after that call.
    m_viewMenuButton->setToolTip(ToolbarTexts::viewTooltip.in(language));
    refreshViewMenu(language);
    m_drawMode->setEnabled(m_workspace.hasVideo());
    m_drawMode->setChecked(m_workspace.drawingRoom().isOn());
    label(m_drawMode, DrawingTexts::drawMode, ShortcutAction::drawMode);
    label(m_shortcuts, ToolbarTexts::shortcuts, ShortcutAction::showShortcuts);
    m_openVideo->setEnabled(m_workspace.openingVideo().isEmpty());
    label(m_openVideo, ToolbarTexts::openVideo, ShortcutAction::openVideo);
    // Enabled without a ready video too: a press says why nothing can be cut yet.
    m_exportClips->setEnabled(hasTags && m_exportClipsAction != nullptr);
    label(m_exportClips, ToolbarTexts::exportClips, ShortcutAction::exportClips);
    m_exportRegister->setEnabled(hasTags);
    label(m_exportRegister, ToolbarTexts::exportAs, std::nullopt);
}

void WorkspacePage::showShortcuts()
{
    ShortcutsDialog dialog(m_workspace.board(), m_settings, this);
    dialog.exec();
    // The dialog had the keyboard; this asks for it back so that the shortcuts work again.
    m_workspace.requestFocus();
}

// Shows the register as text, made once before the dialog opens, with a button in front for each
// registered way of saving it.
void WorkspacePage::showRegisterExport()
{
    // Repeats the condition under which the button is enabled, so an empty register never opens
    // the dialog.
    if (m_workspace.matchRegister().events().empty())
        return;
    RegisterDialog dialog(
        QString::fromStdString(registerExportText(m_workspace.matchRegister())), m_settings, this);
    for (const RegisterSaveAction &action : m_registerSaveActions) {
        auto *button = new QPushButton(action.label.in(m_settings.locale()));
        button->setObjectName(QString::fromLatin1(action.objectName));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // start a save.
        button->setAutoDefault(false);
        // Holding the dialog by reference works because it lives on this function's stack until
        // exec has returned, and the connection ends with it.
        connect(
            button, &QPushButton::clicked, &dialog, [run = action.run, &dialog] { run(&dialog); });
        dialog.addLeadingButton(button);
    }
    dialog.exec();
    m_workspace.requestFocus();
}

// Offers the key first to the stats view, then to the router, and last to the base class, which
// marks it as ignored so that a parent widget may use it. When there is no narrowing to take back,
// Escape goes on to the router like other keys.
void WorkspacePage::keyPressEvent(QKeyEvent *event)
{
    // On the stats tab Escape first takes back a number's narrowing of the clip list.
    if (event->key() == Qt::Key_Escape && m_workspace.tab() == WorkspaceTab::stats
        && m_statsView->clearNarrowing()) {
        event->accept();
        return;
    }
    // Empty for an event that has no KeyPress form; such a key skips the router.
    const auto press = keyPressOf(*event);
    if (press && m_router->handleWorkspaceKey(*press)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool WorkspacePage::event(QEvent *event)
{
    // Tab would move the focus before a board bound to it could see it.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Accepted afterwards means that the page used the key. If not, the event goes on to
            // QWidget::event, where Tab moves the focus as usual.
            keyPressEvent(key);
            if (key->isAccepted())
                return true;
        }
    }
    return QWidget::event(event);
}
