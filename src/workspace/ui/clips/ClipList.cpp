/*
 * Shows the match's clips as rows under a header of filters, with a bar for narrowing, a bar for
 * picked clips and a text that replaces the rows when there are none. The selection, filter, picks
 * and narrowing stay in the Workspace; the widget itself keeps the folded groups, the shift-click
 * anchor and the rows built last. User actions go to the workspace, whose changed signal leads
 * back to rebuild() or refreshState(), so the view follows changes made elsewhere too. Row indices
 * in m_rows are also the indices given to the canvas, so the rows and its layout have to be
 * renewed together.
 */
#include "workspace/ui/clips/ClipList.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/Icons.h"
#include "app/ui/StyleSheets.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "workspace/Workspace.h"
#include "workspace/ui/clips/ClipListTexts.h"
#include "workspace/ui/clips/ClipRowsCanvas.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The position in this array is the filter button's index everywhere: object names, tooltips,
// glyphs and colours are listed in the same order, so a change here must be made in all of them.
constexpr ClipFilter kFilters[3] = {ClipFilter::starred, ClipFilter::good, ClipFilter::bad};
// Below this width the picked bar's export and delete buttons show only their icons; at 299 the
// words are gone, at 300 they are there. The tooltips carry the same words in both cases.
constexpr int kNarrowWidth = 300;
} // namespace

// Every child widget has to exist before the closing calls, because rebuild() and retranslate()
// both end in refreshState(), which touches nearly all of them. The signals are connected first,
// but the first fill is made directly and does not wait for one.
ClipList::ClipList(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("clip-list"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(10, 6, 10, 6);
    m_title = new QLabel(header);
    m_title->setFont(Theme::uiFont(10.5, true));
    headerLayout->addWidget(m_title);
    headerLayout->addStretch();
    const char *filterNames[3] = {"filter-starred", "filter-good", "filter-bad"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(header);
        button->setObjectName(QString::fromLatin1(filterNames[i]));
        button->setAutoRaise(true);
        button->setFont(Icons::font(15));
        button->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
        // A click on the filter already in force turns it off: with "starred" active, clicking the
        // star gives ClipFilter::all, while clicking "good" switches straight to good.
        connect(button, &QToolButton::clicked, this, [this, i] {
            setFilter(filter() == kFilters[i] ? ClipFilter::all : kFilters[i]);
        });
        m_filterButtons[i] = button;
        headerLayout->addWidget(button);
    }
    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("clip-count"));
    m_count->setFont(Theme::monoFont(8.5));
    m_count->setStyleSheet(Theme::css("color: {secondaryText};"));
    headerLayout->addWidget(m_count);
    layout->addWidget(header);

    // Says what the list is narrowed to, and clears it.
    m_narrowingBar = new QWidget(this);
    m_narrowingBar->setObjectName(QStringLiteral("clip-narrowing"));
    m_narrowingBar->setAttribute(Qt::WA_StyledBackground);
    m_narrowingBar->setStyleSheet(Theme::css("#clip-narrowing { background: {picked}; }"));
    auto *narrowingLayout = new QHBoxLayout(m_narrowingBar);
    narrowingLayout->setContentsMargins(10, 4, 6, 4);
    m_narrowingText = new QLabel(m_narrowingBar);
    m_narrowingText->setObjectName(QStringLiteral("clip-narrowing-text"));
    m_narrowingText->setWordWrap(true);
    auto *clearNarrowing = new QToolButton(m_narrowingBar);
    clearNarrowing->setObjectName(QStringLiteral("clip-narrowing-clear"));
    // Without this a click would move the keyboard focus to the button, and keys would stop
    // reaching the workspace.
    clearNarrowing->setFocusPolicy(Qt::NoFocus);
    clearNarrowing->setAutoRaise(true);
    clearNarrowing->setIcon(Icons::icon(Icons::close(), Theme::text, 14));
    connect(clearNarrowing, &QToolButton::clicked, &m_workspace, &Workspace::clearNarrowing);
    narrowingLayout->addWidget(m_narrowingText, 1);
    narrowingLayout->addWidget(clearNarrowing);
    layout->addWidget(m_narrowingBar);

    m_selectionBar = new QWidget(this);
    m_selectionBar->setObjectName(QStringLiteral("selection-bar"));
    m_selectionBar->setAttribute(Qt::WA_StyledBackground);
    m_selectionBar->setStyleSheet(
        QStringLiteral("#selection-bar { background: rgba(215, 17, 73, 0.22); }"));
    auto *barLayout = new QHBoxLayout(m_selectionBar);
    barLayout->setContentsMargins(10, 4, 6, 4);
    m_selectedLabel = new QLabel(m_selectionBar);
    m_selectedLabel->setFont(Theme::uiFont(9.5, true));
    barLayout->addWidget(m_selectedLabel);
    barLayout->addStretch();
    m_exportButton = new QPushButton(m_selectionBar);
    m_exportButton->setObjectName(QStringLiteral("picked-export"));
    m_exportButton->setIcon(Icons::icon(Icons::exportClips(), Theme::text, 14));
    // The action is looked up at the click, not here, so setExportAction() may be called after
    // construction. Until then the click does nothing.
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        if (m_exportClips)
            m_exportClips();
    });
    m_deleteButton = new QPushButton(m_selectionBar);
    m_deleteButton->setObjectName(QStringLiteral("picked-delete"));
    m_deleteButton->setIcon(Icons::icon(Icons::deleteIcon(), Theme::running, 14));
    m_deleteButton->setStyleSheet(Theme::css("color: {running};"));
    connect(m_deleteButton, &QPushButton::clicked, &m_workspace, &Workspace::deleteClips);
    m_clearButton = new QToolButton(m_selectionBar);
    m_clearButton->setObjectName(QStringLiteral("picked-clear"));
    m_clearButton->setAutoRaise(true);
    m_clearButton->setFont(Icons::font(15));
    m_clearButton->setText(Icons::close());
    connect(m_clearButton, &QToolButton::clicked, this, [this] { m_workspace.setPicked({}); });
    barLayout->addWidget(m_exportButton);
    barLayout->addWidget(m_deleteButton);
    barLayout->addWidget(m_clearButton);

    m_body = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keys belong to the workspace: arrows step through clips rather than scroll the list.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = new ClipRowsCanvas(*this, m_workspace, m_settings);
    m_scroll->setWidget(m_canvas);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);
    // Under the rows: appearing, it shortens the list from below and no row moves.
    layout->addWidget(m_selectionBar);

    // Second page of the stack beside the scroll area; refreshState() decides which of the two is
    // shown.
    m_emptyText = new QLabel(m_body);
    m_body->addWidget(m_emptyText);
    m_emptyText->setObjectName(QStringLiteral("clip-list-empty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_emptyText->setStyleSheet(Theme::css("color: {secondaryText}; padding: 16px;"));

    // The rows are rebuilt before the selected one is revealed, since revealSelected() searches
    // m_rows and asks the canvas for positions. A change of the video alone leaves the rows as
    // they are, but the export button depends on there being a video, so the state is refreshed.
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (changes & (Change::clips | Change::selection | Change::board))
            rebuild();
        if (changes & Change::selection)
            revealSelected();
        else if (changes & Change::video)
            refreshState();
    });
    connect(
        &m_workspace.matchTimeNotifier(), &MatchTimeNotifier::changed, this, &ClipList::onLiveTime);
    connect(&m_settings, &Settings::localeChanged, this, &ClipList::retranslate);
    rebuild();
    retranslate();
}

ClipFilter ClipList::filter() const
{
    return m_workspace.selection().filter();
}

// Does not rebuild the rows itself; that happens when the workspace reports the change. Focus is
// handed back because the click may have left it on a filter button.
void ClipList::setFilter(ClipFilter filter)
{
    m_workspace.setClipFilter(filter);
    m_workspace.requestFocus();
}

// The explicit rebuild is needed because the folded groups are known only here: clearing them
// changes nothing in the workspace that could be reported back.
void ClipList::startAfresh()
{
    m_workspace.setClipFilter(ClipFilter::all);
    m_collapsed.clear();
    m_anchor.reset();
    rebuild();
}

void ClipList::toggleGroup(const QString &buttonId)
{
    // QSet::remove returns true when the group was folded, and it is then open; only when nothing
    // was removed is the group added as folded.
    if (!m_collapsed.remove(buttonId))
        m_collapsed.insert(buttonId);
    rebuild();
    m_workspace.requestFocus();
}

std::vector<ClipRow> ClipList::rowsWith(const QSet<QString> &collapsed) const
{
    return buildClipRows(
        m_workspace.board(), m_workspace.matchRegister(), m_workspace.selection(), collapsed);
}

void ClipList::rebuild()
{
    m_rows = rowsWith(m_collapsed);
    // Lifts any explicit minimum width, so that the resizable scroll area can fit the canvas to a
    // narrow pane. The horizontal scroll bar is off, so a canvas wider than the view would have
    // its right side cut off.
    m_canvas->setMinimumWidth(0);
    m_canvas->relayout();
    refreshState();
}

// Ends with refreshState() because the narrowing title, the picked count, the picked bar's button
// texts and the empty text depend on the language as well as on the state.
void ClipList::retranslate()
{
    const Language language = m_settings.locale();
    m_title->setText(ClipListTexts::title.in(language));
    const Tr tips[3]
        = {ClipListTexts::starredOnly, ClipListTexts::goodOnly, ClipListTexts::badOnly};
    const QString glyphs[3] = {Icons::star(), Icons::good(), Icons::needsWork()};
    for (int i = 0; i < 3; ++i) {
        m_filterButtons[i]->setText(glyphs[i]);
        m_filterButtons[i]->setToolTip(tips[i].in(language));
    }
    m_selectedLabel->setToolTip(ClipListTexts::pickHint.in(language));
    m_exportButton->setToolTip(ClipListTexts::exportPicked.in(language));
    m_deleteButton->setToolTip(ClipListTexts::deletePicked.in(language));
    m_clearButton->setToolTip(ClipListTexts::clearSelection.in(language));
    refreshState();
}

// Reads m_rows to choose between the list and the empty text, so rebuild() has to store the new
// rows before calling this.
void ClipList::refreshState()
{
    const Language language = m_settings.locale();
    const auto eventCount = m_workspace.matchRegister().events().size();
    const QColor colours[3] = {Theme::star, Theme::good, Theme::running};
    for (int i = 0; i < 3; ++i) {
        QColor colour = filter() == kFilters[i] ? colours[i] : Theme::secondaryText;
        if (filter() != kFilters[i])
            colour.setAlphaF(0.55);
        // The colour is written with its alpha (HexArgb), since the default name() drops it and
        // the inactive filters would lose their dimming: 0.55 becomes the leading byte 8c.
        setStyleSheetIfChanged(
            m_filterButtons[i],
            QStringLiteral(
                "QToolButton { border: none; background: transparent; padding: 2px; color: %1; }")
                .arg(colour.name(QColor::HexArgb)));
    }
    // Counts all events in the match, not the rows shown: with 40 clips and a filter that leaves
    // 3, it still reads 40.
    m_count->setText(QString::number(eventCount));
    const auto &narrowing = m_workspace.selection().narrowing();
    m_narrowingBar->setVisible(narrowing.has_value());
    if (narrowing)
        m_narrowingText->setText(
            narrowing->title(language,
                             static_cast<long long>(m_workspace.selection().narrowedInMatch(
                                 m_workspace.matchRegister()))));

    const auto &picked = m_workspace.selection().picked();
    m_selectionBar->setVisible(!picked.empty());
    m_selectedLabel->setText(fillPlaceholders(ClipListTexts::selected.in(language),
                                              {{"n", QString::number(picked.size())}}));
    const bool narrow = width() < kNarrowWidth;
    m_exportButton->setText(narrow ? QString() : ClipListTexts::exportPicked.in(language));
    m_exportButton->setEnabled(m_workspace.hasVideo());
    m_deleteButton->setText(narrow ? QString() : ClipListTexts::deletePicked.in(language));

    // No rows can mean two things. With 0 events the match has no clips yet; with 12 events and no
    // rows, the filter or narrowing let none through, and the text says so.
    const bool empty = m_rows.empty();
    m_body->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyText) : m_scroll);
    m_emptyText->setText(
        (eventCount == 0 ? ClipListTexts::emptyMatch : ClipListTexts::noMatch).in(language));
}

void ClipList::onLiveTime()
{
    // Only running clips show the time; repaint just their rows.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // The kind is tested first, so the event is read only on clip rows. Updating single row
        // rectangles keeps the repaint small, as this runs on every match time change.
        if (m_rows[i].kind == ClipRow::Kind::clip && m_rows[i].event->open)
            m_canvas->update(m_canvas->zoneRect(static_cast<int>(i), ClipRowsCanvas::Zone::body));
    }
}

// Does nothing without a selection, or when the selected clip has no row, for example because its
// group is folded.
void ClipList::revealSelected()
{
    const TagEventPtr &selected = m_workspace.selection().selected();
    for (std::size_t i = 0; selected && i < m_rows.size(); ++i) {
        if (m_rows[i].event != selected)
            continue;
        // The vertical margin is measured from the row's centre: for a row 40 high it reaches 40
        // up and down, which is 20 beyond each edge.
        const QRect row = m_canvas->zoneRect(static_cast<int>(i), ClipRowsCanvas::Zone::body);
        // With half a row of the neighbours showing, so that the next step's row is in sight.
        m_scroll->ensureVisible(row.center().x(), row.center().y(), 0, row.height());
        return;
    }
}

// The canvas scrolls inside the list, so its coordinates are mapped to this widget; a row scrolled
// out of sight gives a rectangle outside the visible area. A clip without a row gives an empty
// rectangle.
QRect ClipList::clipRowRect(const TagEventPtr &clip) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].event == clip) {
            const QRect rect = m_canvas->zoneRect(static_cast<int>(i), ClipRowsCanvas::Zone::body);
            return QRect(m_canvas->mapTo(this, rect.topLeft()), rect.size());
        }
    }
    return {};
}

// pickOnClick() decides what the click means from the modifiers, the anchor and the present picks.
// A plain click selects the clip and moves the video to its start; other clicks replace the picked
// set and leave the video where it is.
void ClipList::clickClip(const TagEventPtr &clip, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control
        = modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier);
    const auto &selection = m_workspace.selection();
    // Only a range needs the clips in list order; a large match's list is not copied for others.
    PickResult result = pickOnClick(clip,
                                    shift,
                                    control,
                                    m_anchor,
                                    selection.selected(),
                                    selection.picked(),
                                    shift ? visibleOrder(m_rows) : std::vector<TagEventPtr>());
    m_anchor = result.anchor;
    if (result.plainSelect) {
        m_workspace.selectClip(clip);
        // The seek is started and left to run, so the click handler does not wait for it.
        startDetached(m_workspace.seekToMatchTime(clip->start));
        return;
    }
    m_workspace.setPicked(std::move(result.picked), clip);
}

// The menu is shown with popup(), so this returns while it is still open. It deletes itself on
// closing, so a caller must not keep the pointer beyond that.
QMenu *ClipList::openClipMenu(const TagEventPtr &clip, const QPoint &globalPosition)
{
    const Language language = m_settings.locale();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("clip-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 18px; }"));
    for (const ButtonDef &button : m_workspace.board().buttons) {
        // Offers only categories the clip could move to: with three category buttons and the clip
        // in one of them, two entries appear.
        if (button.kind != ButtonKind::category || button.id == clip->category)
            continue;
        QAction *action = menu->addAction(
            Icons::icon(QStringLiteral("\u25A0"), Theme::fromArgb(button.color), 14),
            fillPlaceholders(ClipListTexts::changeTo.in(language), {{"tag", button.name}}));
        // The prefix keeps button ids apart from the fixed commands: a button whose id is "delete"
        // arrives as "tag:delete" and moves the clip rather than deleting it. The handler's mid(4)
        // cuts off exactly these four characters.
        action->setData(QStringLiteral("tag:") + button.id);
        action->setEnabled(!clip->open);
    }
    menu->addSeparator();
    menu->addAction(ClipListTexts::editLabels.in(language))->setData(QStringLiteral("labels"));
    menu->addAction(ClipListTexts::editNote.in(language))->setData(QStringLiteral("note"));
    menu->addSeparator();
    menu->addAction(Icons::icon(Icons::deleteIcon(), Theme::running, 16),
                    ClipListTexts::deleteClip.in(language))
        ->setData(QStringLiteral("delete"));

    // The menu outlives this call, so the handler holds a guarded pointer and the clip by value,
    // and drops the choice if the workspace has been destroyed or closed meanwhile.
    QPointer<Workspace> workspace(&m_workspace);
    connect(menu, &QMenu::triggered, this, [workspace, clip](QAction *action) {
        if (!workspace || workspace->isClosed())
            return;
        const QString value = action->data().toString();
        if (value.startsWith(QStringLiteral("tag:")))
            workspace->moveClipToCategory(clip, value.mid(4));
        else if (value == QLatin1String("labels"))
            workspace->editLabels(clip);
        else if (value == QLatin1String("note"))
            workspace->editNote(clip);
        else if (value == QLatin1String("delete"))
            workspace->deleteClip(clip);
    });
    // Hiding covers both a choice and a dismissal, so the keyboard returns to the workspace either
    // way.
    connect(menu, &QMenu::aboutToHide, &m_workspace, &Workspace::requestFocus);
    menu->popup(globalPosition);
    return menu;
}
