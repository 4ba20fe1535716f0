/*
 * Shows the match library as a sortable, searchable list with its actions, and the trash in a
 * foldable box below. `refresh` is the centre: it scans the desk into `m_scan`, rebuilds both
 * lists, then calls `retranslate` and `filter`, which both end in `updateActions`. The actions
 * find their match through `selectedId` or `selectedRow` and hand the work to the desk, whose
 * `changed` signal brings a visible page back to `refresh`.
 */
#include "library/ui/MatchesPage.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/FloatingBars.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "interchange/InterchangeTexts.h"
#include "library/LibraryTexts.h"
#include "library/ui/InterchangeFiles.h"
#include "library/ui/LibraryList.h"
#include "library/ui/MatchDialog.h"
#include "library/ui/VersionsDialog.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Unscoped, so the names serve directly as column numbers, and `columnCount` is how many there
// are. The order must match the header labels in `retranslate`.
enum Column { name, date, opponent, tags, video, changed, columnCount };
// Key of a row, kept in column 0: the match id in the library list, but the trash file in the
// trash. `LibraryListRow::kSortRole` is the next role, so the two do not collide.
constexpr int kIdRole = Qt::UserRole;

// An invalid date gives an empty cell. Year, month and day in fixed width also sort by time as
// text, which the date column's sort key uses.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString momentText(const QDateTime &moment, Language language)
{
    return moment.isValid()
               ? localeOf(language).toString(moment, QStringLiteral("d MMM yyyy HH:mm"))
               : QString();
}

// Makes a button without words; `retranslate` sets them. It takes no focus, so a click leaves the
// keyboard with the list, whose Delete, F2 and undo keys go on working.
QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &glyph)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(Icons::icon(glyph, Theme::text, 16));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *makeMenuButton(QWidget *parent, const char *objectName, const QString &glyph)
{
    QPushButton *button = makeButton(parent, objectName, glyph);
    // The style keeps room for the arrow beside the words.
    button->setProperty("withMenu", true);
    return button;
}

// The trash lists a few rows before it scrolls, so it never takes the library's room.
constexpr int kTrashRowsShown = 4;
} // namespace

// Builds the parts from top to bottom before connecting the page's signals, because the slots
// reach across them: `updateActions` alone uses the list, the trash and the action buttons. The
// rows come with the first `showEvent`; until then only the words are set.
MatchesPage::MatchesPage(MatchDesk &desk, Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_desk(desk)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("matches-page"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 14);
    column->setSpacing(10);
    column->addWidget(buildHeader());

    m_list = makeLibraryList(this, "library-list");
    m_list->setColumnCount(columnCount);
    // The name stretches, and date, tags and changed fit their content. Opponent and video keep
    // the default mode, which `shareColumnWidths` needs, as Qt does not let code resize stretched
    // or fitted columns.
    m_list->header()->setSectionResizeMode(name, QHeaderView::Stretch);
    for (int c : {date, tags, changed})
        m_list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSectionsClickable(true);
    m_list->setSortingEnabled(true);
    // Newest first until the analyst clicks another column.
    m_list->sortByColumn(date, Qt::DescendingOrder);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    column->addWidget(m_list, 1);
    m_empty = new EmptyListText(m_list, "library-empty");
    column->addWidget(buildActions());

    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("library-problems"));
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(Theme::css("color: {warning};"));
    column->addWidget(m_problems);
    column->addWidget(buildTrash());

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("library-notice"));
    m_notice->setStyleSheet(Theme::css("color: {text}; background: #2A2A31; border-radius: 4px;"
                                       " padding: 6px 10px;"));
    new FloatingBars(this, {m_notice});

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &MatchesPage::updateActions);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { startDetached(openSelected()); });
    connect(m_trash, &QTreeWidget::itemSelectionChanged, this, &MatchesPage::updateActions);
    connect(m_search, &QLineEdit::textChanged, this, &MatchesPage::filter);
    connect(&m_desk, &MatchDesk::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    connect(&m_workspace.notices(), &Notices::changed, this, &MatchesPage::showNotice);
    // The open match's row shows the window's own count and video, which the reopen at start and
    // every press change.
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (isVisible() && (changes & (Change::clips | Change::video)))
            refresh();
    });
    connect(&m_settings, &Settings::localeChanged, this, &MatchesPage::refresh);
    retranslate();
    showNotice();
}

// Creates the title row. The import menu stays empty here, as `fillFileMenus` fills it, and
// `updateActions` decides whether the relink button shows.
QWidget *MatchesPage::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(header);
    m_title->setFont(Theme::uiFont(15, true));
    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("library-search"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(280);
    m_search->addAction(Icons::icon(Icons::search(), Theme::secondaryText, 16),
                        QLineEdit::LeadingPosition);
    m_new = makeButton(header, "library-new", Icons::plus());
    m_new->setStyleSheet(Theme::css("QPushButton { background: {accent}; color: white;"
                                    " border: none; border-radius: 4px; padding: 6px 14px; }"));
    connect(
        m_new, &QPushButton::clicked, this, [this] { askForNewMatch(m_desk, m_settings, this); });
    m_import = makeMenuButton(header, "library-import", Icons::importFile());
    m_importMenu = new QMenu(m_import);
    m_importMenu->setObjectName(QStringLiteral("library-import-menu"));
    m_import->setMenu(m_importMenu);
    m_relink = makeButton(header, "library-relink", Icons::video());
    connect(m_relink, &QPushButton::clicked, this, [this] {
        startDetached(m_desk.relinkMissingVideo());
    });
    row->addWidget(m_title);
    row->addSpacing(18);
    row->addWidget(m_search);
    row->addStretch();
    row->addWidget(m_relink);
    row->addWidget(m_import);
    row->addWidget(m_new);
    return header;
}

// Creates the buttons for the selected row. The match is looked up at the click, not stored, so
// the same buttons serve whatever row is current.
QWidget *MatchesPage::buildActions()
{
    auto *actions = new QWidget(this);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_open = makeButton(actions, "library-open", Icons::openMatch());
    m_rename = makeButton(actions, "library-rename", Icons::rename());
    m_duplicate = makeButton(actions, "library-duplicate", Icons::duplicate());
    m_delete = makeButton(actions, "library-delete", Icons::deleteIcon());
    m_versions = makeButton(actions, "library-versions", Icons::history());
    m_export = makeMenuButton(actions, "library-export", Icons::exportFile());
    m_exportMenu = new QMenu(m_export);
    m_exportMenu->setObjectName(QStringLiteral("library-export-menu"));
    m_export->setMenu(m_exportMenu);
    connect(m_versions, &QPushButton::clicked, this, [this] { startDetached(showVersions()); });
    connect(m_open, &QPushButton::clicked, this, [this] { startDetached(openSelected()); });
    connect(m_rename, &QPushButton::clicked, this, &MatchesPage::renameSelected);
    connect(m_duplicate, &QPushButton::clicked, this, [this] { m_desk.duplicate(selectedId()); });
    connect(m_delete, &QPushButton::clicked, this, &MatchesPage::deleteSelected);
    for (QPushButton *button : {m_open, m_rename, m_duplicate, m_delete})
        row->addWidget(button);
    row->addStretch();
    row->addWidget(m_export);
    row->addWidget(m_versions);
    return actions;
}

// Creates the trash box: a toggle line with the restore button, and the list below. `retranslate`
// hides the whole box through the parent of `m_trash`, so the list must stay a direct child of it.
QWidget *MatchesPage::buildTrash()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    // Folded to this one line until the analyst opens it.
    m_trashToggle = new QToolButton(box);
    m_trashToggle->setObjectName(QStringLiteral("library-trash-toggle"));
    m_trashToggle->setCheckable(true);
    m_trashToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_trashToggle->setFocusPolicy(Qt::NoFocus);
    m_trashToggle->setFont(Theme::uiFont(10.5, true));
    m_trashToggle->setStyleSheet(QStringLiteral("QToolButton { background: transparent;"
                                                " border: none; padding: 2px 0; }"));
    connect(m_trashToggle, &QToolButton::toggled, this, &MatchesPage::showTrashOpen);
    m_restore = makeButton(box, "library-restore", Icons::history());
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const QTreeWidgetItem *item = m_trash->currentItem();
        if (item)
            m_desk.restoreFromTrash(item->data(0, kIdRole).toString());
    });
    titleRow->addWidget(m_trashToggle);
    titleRow->addStretch();
    titleRow->addWidget(m_restore);
    column->addLayout(titleRow);
    // Sorting is not turned on here, so the rows keep the order in which the library lists them.
    m_trash = makeLibraryList(box, "library-trash");
    m_trash->setColumnCount(4);
    m_trash->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        m_trash->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_trash->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Fixed in height, so the layout cannot stretch the list past what `showTrashOpen` works out.
    m_trash->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_trash);
    showTrashOpen(false);
    return box;
}

// Shows or folds the list and its restore button, and sizes an open list to its rows. The height
// comes from the row count at this moment, so it must run again when the rows change;
// `retranslate` sees to that.
void MatchesPage::showTrashOpen(bool open)
{
    m_trash->setVisible(open);
    m_restore->setVisible(open);
    m_trashToggle->setIcon(
        Icons::icon(open ? Icons::chevronDown() : Icons::chevronRight(), Theme::text, 16));
    if (!open)
        return;
    // Two rows give 2, ten give 4, and none still gives 1.
    const int rows = std::clamp(m_trash->topLevelItemCount(), 1, kTrashRowsShown);
    // Without rows the size hint is -1, and 30 stands in.
    const int rowHeight = std::max(m_trash->sizeHintForRow(0), 30);
    m_trash->setFixedHeight(m_trash->header()->sizeHint().height() + rows * rowHeight
                            + 2 * m_trash->frameWidth());
}

// Signals from the desk and the workspace are passed over while the page is hidden, so each
// showing scans anew.
void MatchesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

// Rebuilds both lists from a new scan; rows are not updated in place. The selection is taken by id
// before the clear and given back after it, since the items themselves are destroyed. The order at
// the end matters: `retranslate` counts the trash rows just added, and `filter` hides new rows
// that do not fit the search.
void MatchesPage::refresh()
{
    const Language language = m_settings.locale();
    const QString keep = selectedId();
    // Replaces the rows that `selectedRow` points into, so a pointer taken earlier ends here.
    m_scan = m_desk.scan();
    const QString openId = m_desk.openInfo().id;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(m_scan.rows.size()));
    for (const LibraryRow &row : m_scan.rows) {
        // Not a plain item, or the values under the sort role below would be ignored.
        auto *item = new LibraryListRow;
        const bool isOpen = row.info.id == openId;
        item->setText(name, row.info.name);
        // The sort key below joins two in one string. The date has a fixed width and decides
        // first, then the time of the change: two matches of 2024-05-03, changed at 18:00 and
        // 19:30 that day, sort in that order.
        item->setText(date, dateText(row.info.date));
        // Matches of one day in the order they were last changed.
        item->setData(date,
                      LibraryListRow::kSortRole,
                      dateText(row.info.date) + row.changed.toString(Qt::ISODateWithMs));
        item->setText(opponent, row.info.opponent);
        item->setText(tags, QString::number(row.tags));
        item->setData(tags, LibraryListRow::kSortRole, row.tags);
        item->setTextAlignment(tags, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(video, row.videoName);
        item->setText(changed, momentText(row.changed, language));
        // The moment itself is the key: as text, `1 May` would come before `30 Apr`.
        item->setData(changed, LibraryListRow::kSortRole, row.changed);
        item->setData(0, kIdRole, row.info.id);
        if (isOpen) {
            // A mark rather than words: a long name keeps its room on a small screen.
            item->setIcon(name, Icons::icon(Icons::tagOutline(), Theme::accent, 16));
            item->setToolTip(name, LibraryTexts::openNow.in(language));
            QFont bold = item->font(name);
            bold.setBold(true);
            item->setFont(name, bold);
        }
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    for (QTreeWidgetItem *item : items)
        if (item->data(0, kIdRole).toString() == keep)
            m_list->setCurrentItem(item);
    m_list->setUpdatesEnabled(true);

    // Each skipped or reassigned file gets a line of its own; with none the label is hidden and
    // takes no room.
    QStringList problems;
    for (const SkippedFile &skipped : m_scan.skipped)
        problems << fillPlaceholders((skipped.why == SkippedFile::Why::newerVersion
                                          ? LibraryTexts::skippedNewer
                                          : LibraryTexts::skippedUnreadable)
                                         .in(language),
                                     {{"file", skipped.fileName}});
    for (const QString &file : m_scan.reassigned)
        problems << fillPlaceholders(LibraryTexts::reassigned.in(language), {{"file", file}});
    m_problems->setText(problems.join(QLatin1Char('\n')));
    m_problems->setVisible(!problems.isEmpty());

    m_trash->clear();
    for (const TrashedMatch &trashed : m_desk.library().trash()) {
        auto *item = new QTreeWidgetItem(m_trash);
        item->setText(0, trashed.row.info.name);
        item->setText(1, dateText(trashed.row.info.date));
        item->setText(2, QString::number(trashed.row.tags));
        item->setText(3,
                      fillPlaceholders(LibraryTexts::deletedOn.in(language),
                                       {{"when", momentText(trashed.deleted, language)}}));
        // The trash file, not the match id, as the restore button passes it to `restoreFromTrash`.
        item->setData(0, kIdRole, trashed.trashFile);
    }
    retranslate();
    filter();
}

// Sets the words outside the rows and the problem lines, which `refresh` writes. It runs from the
// constructor and near the end of `refresh`, so it must work without rows and must not call
// `refresh` itself.
void MatchesPage::retranslate()
{
    const Language language = m_settings.locale();
    m_title->setText(LibraryTexts::pageTitle.in(language));
    m_search->setPlaceholderText(LibraryTexts::search.in(language));
    m_new->setText(LibraryTexts::newMatch.in(language));
    m_open->setText(LibraryTexts::open.in(language));
    m_rename->setText(LibraryTexts::rename.in(language));
    m_duplicate->setText(LibraryTexts::duplicate.in(language));
    m_delete->setText(LibraryTexts::remove.in(language));
    m_versions->setText(LibraryTexts::versions.in(language));
    m_export->setText(LibraryTexts::exportMatch.in(language));
    m_import->setText(LibraryTexts::importMatch.in(language));
    fillFileMenus(language);
    m_relink->setText(LibraryTexts::findVideo.in(language));
    m_restore->setText(LibraryTexts::restore.in(language));
    m_empty->setText(LibraryTexts::emptyList.in(language));
    m_list->setHeaderLabels({LibraryTexts::columnName.in(language),
                             LibraryTexts::columnDate.in(language),
                             LibraryTexts::columnOpponent.in(language),
                             LibraryTexts::columnTags.in(language),
                             LibraryTexts::columnVideo.in(language),
                             LibraryTexts::columnChanged.in(language)});
    m_trash->setHeaderLabels({LibraryTexts::columnName.in(language),
                              LibraryTexts::columnDate.in(language),
                              LibraryTexts::columnTags.in(language),
                              QString()});
    const int trashed = m_trash->topLevelItemCount();
    m_trashToggle->setText(fillPlaceholders(LibraryTexts::trashTitle.in(language),
                                            {{"days", QString::number(MatchLibrary::kTrashDays)}})
                           + QStringLiteral(" · ") + QString::number(trashed));
    m_trash->parentWidget()->setVisible(trashed > 0);
    // Sizes an open list anew for the rows it has now.
    showTrashOpen(m_trashToggle->isChecked());
    showNotice();
    updateActions();
}

// Hides rows rather than removing them, so clearing the search brings them back without a scan. A
// row fits when one of its shown texts contains the words, whatever the case; an empty search fits
// every row. `updateActions` must follow, because `selectedId` treats a hidden row as not
// selected.
void MatchesPage::filter()
{
    const QString needle = m_search->text().trimmed();
    int shown = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        bool fits = needle.isEmpty();
        for (int c = 0; c < columnCount && !fits; ++c)
            fits = item->text(c).contains(needle, Qt::CaseInsensitive);
        item->setHidden(!fits);
        shown += fits ? 1 : 0;
    }
    // Also the case for a library without matches, not just for a search without a hit.
    m_empty->setVisible(shown == 0);
    updateActions();
}

// The current row counts only while it is also selected and not hidden, so that an action cannot
// reach a match the search has put out of view. Otherwise the id is empty.
QString MatchesPage::selectedId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item && !item->isHidden() && item->isSelected() ? item->data(0, kIdRole).toString()
                                                           : QString();
}

// The open match can be renamed, duplicated, exported and have its versions shown, but neither
// opened again nor deleted from here.
void MatchesPage::updateActions()
{
    const QString id = selectedId();
    const bool isOpen = id == m_desk.openInfo().id;
    m_open->setEnabled(!id.isEmpty() && !isOpen);
    m_rename->setEnabled(!id.isEmpty());
    m_duplicate->setEnabled(!id.isEmpty());
    m_delete->setEnabled(!id.isEmpty() && !isOpen);
    m_versions->setEnabled(!id.isEmpty());
    m_export->setEnabled(!id.isEmpty());
    // Offered while the open match's video could not be found.
    m_relink->setVisible(m_workspace.missingVideo().has_value());
    m_delete->setToolTip(isOpen ? LibraryTexts::cannotDeleteOpen.in(m_settings.locale())
                                : QString());
    m_restore->setEnabled(m_trash->currentItem() != nullptr);
}

// The pointer leads into `m_scan.rows` and lasts until the next `refresh`. It is null without a
// selection or when the scan has no such id.
const LibraryRow *MatchesPage::selectedRow() const
{
    const QString id = selectedId();
    for (const LibraryRow &row : m_scan.rows)
        if (row.info.id == id)
            return &row;
    return nullptr;
}

// Makes both menus anew for the language. Clearing a menu deletes the actions it owns, and their
// connections go with them, so repeated calls do not pile up.
void MatchesPage::fillFileMenus(Language language)
{
    m_exportMenu->clear();
    // `save` may be a function or a lambda that takes desk, settings, id and page. The row is
    // looked up when the action is triggered, so the menu need not change with the selection.
    const auto exportAction = [this, language](const char *name, Tr text, auto save) {
        QAction *action = m_exportMenu->addAction(text.in(language));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, save] {
            if (const LibraryRow *row = selectedRow())
                save(m_desk, m_settings, row->info.id, this);
        });
    };
    exportAction("library-export-match",
                 LibraryTexts::shareFilter,
                 [](MatchDesk &, Settings &, const QString &, MatchesPage *page) {
                     page->exportSelected();
                 });
    exportAction("library-export-xml", InterchangeTexts::xmlFilter, saveEditListAs);
    exportAction("library-export-csv", InterchangeTexts::csvFilter, saveCsvAs);

    m_importMenu->clear();
    QAction *share = m_importMenu->addAction(LibraryTexts::shareFilter.in(language));
    share->setObjectName(QStringLiteral("library-import-match"));
    connect(share, &QAction::triggered, this, &MatchesPage::importFile);
    QAction *xml = m_importMenu->addAction(InterchangeTexts::xmlFilter.in(language));
    xml->setObjectName(QStringLiteral("library-import-xml"));
    connect(
        xml, &QAction::triggered, this, [this] { importEditListFrom(m_desk, m_settings, this); });
}

void MatchesPage::exportSelected()
{
    const LibraryRow *row = selectedRow();
    if (!row)
        return;
    const Language language = m_settings.locale();
    const QString path
        = FileDialogs::saveFile(this,
                                {.title = LibraryTexts::exportMatch.in(language),
                                 .start = m_desk.library().inLastVideoFolder(
                                     row->info.name + QStringLiteral(".kavrin-match")),
                                 .filter = LibraryTexts::shareFilter.in(language)},
                                language);
    if (!path.isEmpty())
        m_desk.exportShare(row->info.id, path);
}

void MatchesPage::importFile()
{
    const Language language = m_settings.locale();
    const QString path = FileDialogs::openFile(this,
                                               {.title = LibraryTexts::importMatch.in(language),
                                                .start = m_desk.library().lastVideoFolder(),
                                                .filter = LibraryTexts::shareFilter.in(language)},
                                               language);
    if (!path.isEmpty())
        m_desk.importShare(path);
}

// Lets the analyst choose an earlier version and restores it. The dialog is modal and blocks here;
// the restore suspends the coroutine, so what follows may run after the page has gone.
QCoro::Task<void> MatchesPage::showVersions()
{
    const LibraryRow *row = selectedRow();
    if (!row)
        co_return;
    // Copied, because a refresh while the dialog is open or the restore runs replaces the rows
    // `row` points into.
    const QString id = row->info.id;
    VersionsDialog dialog(row->info.name, m_desk.versions(id), m_settings.locale(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        co_return;
    // Turns null if the page is destroyed during the wait; without it `m_desk` would be reached
    // through a dead object.
    QPointer<MatchesPage> self(this);
    const bool restored = co_await m_desk.restoreVersion(id, dialog.chosen());
    // The restored clips are what the analyst wants to see next.
    if (self && restored)
        m_desk.chooseOpenMatch();
}

// Reached by the button and by activating a row. The button is off for the open match, but its row
// can still be activated, so that case is handled here.
QCoro::Task<void> MatchesPage::openSelected()
{
    const QString id = selectedId();
    if (id.isEmpty())
        co_return;
    // The open match is simply shown.
    if (id == m_desk.openInfo().id)
        m_desk.chooseOpenMatch();
    else
        co_await m_desk.open(id);
}

void MatchesPage::showNotice()
{
    const QString text = m_workspace.notices().text(m_settings.locale());
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

void MatchesPage::renameSelected()
{
    if (const LibraryRow *row = selectedRow())
        askToRename(m_desk, m_settings, row->info, this);
}

// Moves the selected match to the trash, remembers its trash file for undo and picks a neighbour.
// If `moveToTrash` returns false, the earlier undo stays as it was.
void MatchesPage::deleteSelected()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    // Taken before the move, as a refresh of the list destroys the current item.
    const int place = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (!m_desk.moveToTrash(id))
        return;
    // Ctrl+Z brings back the match this page deleted last: the trash lists the latest first.
    const auto trash = m_desk.library().trash();
    // Should one id be there several times, the first hit is the latest.
    const auto deleted = std::find_if(
        trash.begin(), trash.end(), [&id](const TrashedMatch &t) { return t.row.info.id == id; });
    m_lastTrashed = deleted != trash.end() ? deleted->trashFile : QString();
    // The next row is picked, so Delete can go down a list.
    const int count = m_list->topLevelItemCount();
    // With five rows and place 1, four remain and place 1 is the row that followed. For the last
    // row, place 4, min(4, 3) gives 3, the new last one.
    if (count > 0 && selectedId().isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(std::min(place, count - 1)));
}

// Goes back one step only: `m_lastTrashed` is cleared either way, so a second undo does nothing
// until another delete. The trash is asked first, as the match may have been restored with the
// button since.
void MatchesPage::undoDelete()
{
    if (m_lastTrashed.isEmpty())
        return;
    const auto trash = m_desk.library().trash();
    const bool stillThere = std::any_of(trash.begin(), trash.end(), [this](const TrashedMatch &t) {
        return t.trashFile == m_lastTrashed;
    });
    if (stillThere)
        m_desk.restoreFromTrash(m_lastTrashed);
    m_lastTrashed.clear();
}

void MatchesPage::shareColumnWidths()
{
    // The name takes what the fixed columns leave, less the shares of the opponent and video.
    QHeaderView *header = m_list->header();
    const int fixed
        = header->sectionSize(date) + header->sectionSize(tags) + header->sectionSize(changed);
    // With a viewport of 1000 and 300 for the fixed columns, 700 are free: opponent gets 196,
    // video 154, and the stretched name the remaining 350. Fixed columns wider than the viewport
    // give 0, not a negative width.
    const int free = std::max(0, m_list->viewport()->width() - fixed);
    header->resizeSection(opponent, free * 28 / 100);
    header->resizeSection(video, free * 22 / 100);
}

// Shares out the columns when the viewport is resized, without holding back the event, and takes
// Delete, F2 and undo from the list. Such a key can come twice: first as `ShortcutOverride`, where
// accepting it makes Qt send a key press instead of firing a shortcut, then as the `KeyPress` that
// does the work.
bool MatchesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        shareColumnWidths();
    if (watched != m_list
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Delete counts with any modifier, F2 only without one.
    const bool remove = key->matches(QKeySequence::Delete) || key->key() == Qt::Key_Delete;
    const bool rename = key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier;
    const bool undo = key->matches(QKeySequence::Undo);
    if (!remove && !rename && !undo)
        return false;
    // The list's keys come before any shortcut of the window.
    event->accept();
    // The key is only claimed at this point; acting here too would run the action twice.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    if (remove)
        deleteSelected();
    else if (rename)
        renameSelected();
    else
        undoDelete();
    return true;
}
