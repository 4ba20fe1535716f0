/*
 * Edits the playlists of a PlaylistBook: choosing, naming, adding and deleting them, and ordering,
 * titling and trimming their clips. An edit of the clips copies the entries, changes the copy,
 * hands it to the book, shows how the write went and rebuilds the widgets from the book, which
 * stays the one source of truth. Refreshing runs downwards, from the chooser to the rows to the
 * editor, and ends in changed(). While fields are being filled, m_refreshing keeps their signals
 * from being taken for the user's edits.
 */
#include "reel/ui/PlaylistPanel.h"

#include "app/ui/Question.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "core/SaveWarning.h"
#include "core/TimeText.h"
#include "reel/ReelPlan.h"
#include "reel/ReelTexts.h"
#include "reel/ui/OrderedList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <unordered_map>

namespace {

// Makes a field for a lead in seconds. Both signs are allowed: a positive lead lengthens the clip
// and a negative one trims it.
QDoubleSpinBox *leadField(const char *objectName, QWidget *parent)
{
    auto *field = new QDoubleSpinBox(parent);
    field->setObjectName(QLatin1String(objectName));
    const double limit = toSeconds(Playlists::kLeadLimit);
    field->setRange(-limit, limit);
    field->setSingleStep(0.5);
    field->setDecimals(1);
    field->setSuffix(QStringLiteral(" s"));
    // A typed value is taken on Enter or when the field is left: taken at each key, "1" of "1.5"
    // was written back as "1.0 s" before the point could follow.
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

// Builds the widgets without their captions, so retranslate() must be called before the panel is
// shown.
PlaylistPanel::PlaylistPanel(PlaylistBook &book,
                             const MatchRegister &matchRegister,
                             std::vector<TagEventPtr> listedClips,
                             CutSource source,
                             QWidget *parent)
    : QWidget(parent)
    , m_book(book)
    , m_register(matchRegister)
    , m_listed(std::move(listedClips))
    , m_source(std::move(source))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *chooser = new QHBoxLayout;
    m_playlistLabel = new QLabel(this);
    m_playlists = new QComboBox(this);
    m_playlists->setObjectName(QStringLiteral("playlist-choice"));
    // The chooser is also where a playlist is renamed: its name is typed in place.
    m_playlists->setEditable(true);
    // Without this, Enter would add the typed text as a new item; the name goes through
    // renamePlaylist() to the book instead.
    m_playlists->setInsertPolicy(QComboBox::NoInsert);
    m_playlists->setMinimumWidth(260);
    m_new = new QPushButton(this);
    m_new->setObjectName(QStringLiteral("playlist-new"));
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("playlist-delete"));
    m_addListed = new QPushButton(this);
    m_addListed->setObjectName(QStringLiteral("playlist-add-listed"));
    chooser->addWidget(m_playlistLabel);
    chooser->addWidget(m_playlists, 1);
    chooser->addWidget(m_new);
    chooser->addWidget(m_addListed);
    chooser->addWidget(m_remove);
    outer->addLayout(chooser);

    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("playlist-empty"));
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(Theme::css("color: {secondaryText};"));
    outer->addWidget(m_empty, 1, Qt::AlignCenter);

    m_body = new QWidget(this);
    auto *body = new QHBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    auto *listColumn = new QVBoxLayout;
    m_entries = new OrderedList(this);
    m_entries->setObjectName(QStringLiteral("playlist-entries"));
    m_entries->setMinimumWidth(420);
    // The list calls this only after its drop or key event is over, so moveEntry() is free to
    // clear and rebuild the rows.
    m_entries->moveRequested = [this](int from, int to) {
        moveEntry(from, to);
    };
    m_dragHint = new QLabel(this);
    m_dragHint->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("playlist-total"));
    listColumn->addWidget(m_entries, 1);
    auto *underList = new QHBoxLayout;
    underList->addWidget(m_dragHint, 1);
    underList->addWidget(m_total);
    listColumn->addLayout(underList);
    body->addLayout(listColumn, 3);

    auto *editor = new QFormLayout;
    m_titleLabel = new QLabel(this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("playlist-title"));
    m_title->setClearButtonEnabled(true);
    m_leadInLabel = new QLabel(this);
    m_leadIn = leadField("playlist-lead-in", this);
    m_leadOutLabel = new QLabel(this);
    m_leadOut = leadField("playlist-lead-out", this);
    m_leadHint = new QLabel(this);
    m_leadHint->setWordWrap(true);
    m_leadHint->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_fade = new QCheckBox(this);
    m_fade->setObjectName(QStringLiteral("playlist-fade"));
    m_removeClip = new QPushButton(this);
    m_removeClip->setObjectName(QStringLiteral("playlist-remove-clip"));
    editor->addRow(m_titleLabel, m_title);
    editor->addRow(m_leadInLabel, m_leadIn);
    editor->addRow(m_leadOutLabel, m_leadOut);
    editor->addRow(QString(), m_leadHint);
    editor->addRow(QString(), m_fade);
    editor->addRow(QString(), m_removeClip);
    body->addLayout(editor, 2);
    outer->addWidget(m_body, 1);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("playlist-problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(Theme::css("color: {warning};"));
    m_problem->hide();
    outer->addWidget(m_problem);

    // In a dialog push buttons are auto-default, and Enter pressed to finish a name or a title
    // would also click one of them.
    for (QPushButton *button : {m_new, m_remove, m_addListed, m_removeClip})
        button->setAutoDefault(false);
    // activated comes from the user's choice only, unlike currentIndexChanged, which refilling the
    // combo box would also set off.
    connect(m_playlists, &QComboBox::activated, this, &PlaylistPanel::choosePlaylist);
    connect(
        m_playlists->lineEdit(), &QLineEdit::editingFinished, this, &PlaylistPanel::renamePlaylist);
    connect(m_new, &QPushButton::clicked, this, &PlaylistPanel::newFromList);
    connect(m_remove, &QPushButton::clicked, this, &PlaylistPanel::removePlaylist);
    connect(m_addListed, &QPushButton::clicked, this, &PlaylistPanel::addListed);
    connect(m_removeClip, &QPushButton::clicked, this, &PlaylistPanel::removeClip);
    connect(m_entries, &QListWidget::currentRowChanged, this, &PlaylistPanel::refreshEditor);
    // editingFinished comes on Enter and on leaving the field, so a title is written once and not
    // at each key.
    connect(m_title, &QLineEdit::editingFinished, this, [this] {
        editEntry([this](PlaylistEntry &entry) { entry.title = m_title->text(); });
    });
    // setValue() in refreshEditor() raises this signal too; editEntry() drops it there because
    // m_refreshing is set.
    connect(m_leadIn, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        editEntry([value](PlaylistEntry &entry) { entry.leadIn = fromSeconds(value); });
    });
    connect(m_leadOut, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        editEntry([value](PlaylistEntry &entry) { entry.leadOut = fromSeconds(value); });
    });
    connect(m_fade, &QCheckBox::toggled, this, [this](bool on) {
        editEntry([on](PlaylistEntry &entry) { entry.fadeAfter = on; });
    });

    // -1 stands for no playlist throughout the panel; otherwise m_current is an index into the
    // book's playlists.
    m_current = m_book.playlists().empty() ? -1 : 0;
    // The changed() this ends in comes before anyone outside can connect, so the owner has to read
    // the first state itself.
    refreshPlaylists();
}

// Sets the captions, then rebuilds the rows, since the total and the notes on deleted or outside
// clips are worded too. The language is stored first because refreshEntries() reads it. Playlist
// names are the user's own text and stay as they are.
void PlaylistPanel::retranslate(Language language)
{
    m_language = language;
    m_playlistLabel->setText(ReelTexts::playlist.in(language));
    m_new->setText(ReelTexts::newFromList.in(language));
    m_remove->setText(ReelTexts::remove.in(language));
    m_addListed->setText(ReelTexts::addListed.in(language));
    m_empty->setText(ReelTexts::noPlaylist.in(language));
    m_dragHint->setText(ReelTexts::dragHint.in(language));
    m_titleLabel->setText(ReelTexts::clipTitle.in(language));
    m_leadInLabel->setText(ReelTexts::leadIn.in(language));
    m_leadOutLabel->setText(ReelTexts::leadOut.in(language));
    m_leadHint->setText(ReelTexts::leadHint.in(language));
    m_fade->setText(ReelTexts::fadeAfter.in(language));
    m_removeClip->setText(ReelTexts::removeClip.in(language));
    refreshEntries();
}

void PlaylistPanel::choosePlaylist(int index)
{
    if (m_refreshing)
        return;
    m_current = index;
    refreshPlaylists();
}

// Makes a playlist of the listed clips, named with today's date in the panel's language, and
// chooses it by the index the book returns.
void PlaylistPanel::newFromList()
{
    const QString name = fillPlaceholders(
        ReelTexts::newName.in(m_language),
        {{"date",
          localeOf(m_language).toString(QDate::currentDate(), QStringLiteral("d MMM yyyy"))}});
    m_current = m_book.add(Playlists::of(name, m_listed));
    showWriteProblem();
    refreshPlaylists();
}

// Runs whenever the name field is left, so most of its work is telling a real rename from none.
void PlaylistPanel::renamePlaylist()
{
    if (m_refreshing || m_current < 0)
        return;
    const QString typed = m_playlists->currentText();
    // A blank name, spaces included, is refused, and an unchanged one needs no write; the refresh
    // puts the stored name back into the field.
    if (typed.trimmed().isEmpty()
        || typed == m_book.playlists()[static_cast<std::size_t>(m_current)].name) {
        refreshPlaylists();
        return;
    }
    m_book.rename(m_current, typed);
    showWriteProblem();
    refreshPlaylists();
}

void PlaylistPanel::removePlaylist()
{
    if (m_current < 0)
        return;
    // A playlist has no trash: asked first, No by default.
    const QString name = m_book.playlists()[static_cast<std::size_t>(m_current)].name;
    if (!askQuestion(this,
                     "playlist-delete-ask",
                     fillPlaceholders(ReelTexts::deleteAsk.in(m_language), {{"name", name}}),
                     ReelTexts::remove,
                     ReelTexts::keep,
                     m_language,
                     false))
        return;
    m_book.remove(m_current);
    showWriteProblem();
    // The index stays, so the next playlist moves up into the choice. Deleting the last of three
    // (index 2) chooses index 1; deleting the only one gives -1, which shows the empty text.
    m_current = std::min(m_current, static_cast<int>(m_book.playlists().size()) - 1);
    refreshPlaylists();
}

// Appends the listed clips the playlist lacks, matched by clip id. Entries already there keep
// their place, title and leads: a playlist of clips 4 and 7 with 7 and 9 listed becomes 4, 7, 9.
// The check runs against the growing list, so a clip listed twice goes in once.
void PlaylistPanel::addListed()
{
    if (m_current < 0)
        return;
    std::vector<PlaylistEntry> list = entries();
    for (const PlaylistEntry &entry : Playlists::of({}, m_listed).entries) {
        const bool present = std::any_of(list.begin(), list.end(), [&](const PlaylistEntry &e) {
            return e.clipId == entry.clipId;
        });
        if (!present)
            list.push_back(entry);
    }
    m_book.setEntries(m_current, std::move(list));
    showWriteProblem();
    refreshEntries();
}

void PlaylistPanel::removeClip()
{
    const int row = currentEntry();
    if (row < 0)
        return;
    std::vector<PlaylistEntry> list = entries();
    list.erase(list.begin() + row);
    m_book.setEntries(m_current, std::move(list));
    showWriteProblem();
    refreshEntries();
    // Chooses the clip that moved up into the gap, or the new last one. It must follow
    // refreshEntries(), which would fall back to the first row when the old row is gone.
    m_entries->setCurrentRow(std::min(row, m_entries->count() - 1));
}

// Moves an entry so that it ends at row `to`, counted as if it had already been taken out. With A,
// B, C, D, moving 0 to 2 leaves B, C, D and inserts A at 2: B, C, A, D. OrderedList::dropTarget()
// counts the same way.
void PlaylistPanel::moveEntry(int from, int to)
{
    std::vector<PlaylistEntry> list = entries();
    const int size = static_cast<int>(list.size());
    // The request arrives through a timer, and the entries may have changed since the drop, so
    // both rows are checked again.
    if (from < 0 || from >= size || to < 0 || to >= size || from == to)
        return;
    // A copy, since erasing would leave a reference pointing at another entry.
    const PlaylistEntry moved = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, moved);
    m_book.setEntries(m_current, std::move(list));
    showWriteProblem();
    refreshEntries();
    m_entries->setCurrentRow(to);
}

// The one way in for the title, both leads and the fade: `edit` changes a copy of the chosen
// entry, which is written only if it differs.
void PlaylistPanel::editEntry(const std::function<void(PlaylistEntry &)> &edit)
{
    const int row = currentEntry();
    if (m_refreshing || row < 0)
        return;
    std::vector<PlaylistEntry> list = entries();
    const PlaylistEntry before = list[static_cast<std::size_t>(row)];
    edit(list[static_cast<std::size_t>(row)]);
    // Leaving the title field calls this even when nothing was typed; stopping here spares a write
    // and a rebuild of the rows.
    if (list[static_cast<std::size_t>(row)] == before)
        return;
    m_book.setEntries(m_current, std::move(list));
    showWriteProblem();
    refreshEntries();
    m_entries->setCurrentRow(row);
}

// Returns a copy, so callers can change it freely and nothing is stored until setEntries().
// Without a valid playlist it is empty, which lets the callers skip that case.
std::vector<PlaylistEntry> PlaylistPanel::entries() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_book.playlists().size()))
        return {};
    return m_book.playlists()[static_cast<std::size_t>(m_current)].entries;
}

// The chosen row, or -1. It is checked against the book because the rows lag behind it until
// refreshEntries() has run.
int PlaylistPanel::currentEntry() const
{
    const int row = m_entries->currentRow();
    return row >= 0 && row < static_cast<int>(entries().size()) ? row : -1;
}

QString PlaylistPanel::defaultTitleOf(const TagEventPtr &clip) const
{
    QStringList labels;
    for (const Descriptor &descriptor : clip->descriptors)
        labels << m_source.name(descriptor.id);
    return ReelPlan::defaultTitle(m_source.name(clip->category), labels, clip->start);
}

// Rebuilds the chooser from the book and everything below it. Callers set m_current first, as the
// choice is taken from there and not from the combo box.
void PlaylistPanel::refreshPlaylists()
{
    m_refreshing = true;
    m_playlists->clear();
    for (const Playlist &playlist : m_book.playlists())
        m_playlists->addItem(playlist.name);
    m_playlists->setCurrentIndex(m_current);
    m_refreshing = false;
    const bool any = m_current >= 0;
    m_playlists->setEnabled(any);
    m_remove->setEnabled(any);
    m_addListed->setEnabled(any && !m_listed.empty());
    // A new playlist needs listed clips but no current playlist, while adding to one needs both.
    m_new->setEnabled(!m_listed.empty());
    m_empty->setVisible(!any);
    m_body->setVisible(any);
    refreshEntries();
}

void PlaylistPanel::refreshEntries()
{
    m_refreshing = true;
    // Read before clear(), which resets the current row to -1.
    const int row = m_entries->currentRow();
    m_entries->clear();
    // Indexed once per refresh, so that each entry is found without searching all events again.
    std::unordered_map<std::int64_t, TagEventPtr> byId;
    for (const TagEventPtr &event : m_register.events())
        byId.emplace(event->id, event);
    const std::vector<PlaylistEntry> list = entries();
    Micros total{0};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PlaylistEntry &entry = list[i];
        const auto found = byId.find(entry.clipId);
        auto *item = new QListWidgetItem(m_entries);
        // An entry whose clip is gone still gets a row, because a row's number is used as the
        // index of its entry. It adds nothing to the total.
        if (found == byId.end()) {
            item->setText(
                QStringLiteral("%1.  %2").arg(i + 1).arg(ReelTexts::deletedClip.in(m_language)));
            item->setForeground(Theme::secondaryText);
            continue;
        }
        const TagEventPtr &clip = found->second;
        const QString title = entry.title.trimmed().isEmpty() ? defaultTitleOf(clip) : entry.title;
        // What the reel plays of it: its cut, leads and all, held inside the video.
        const PlaylistCuts cut = playlistCuts({{entry, clip}}, m_source);
        // No cut means that nothing of the clip lies inside the video; it counts as zero and the
        // row says so in place of a length.
        const Micros length = cut.cuts.empty() ? Micros{0} : cut.cuts.front().reel.length();
        total += length;
        // The three texts go into a single arg() call, so a "%1" typed into a title is not taken
        // for a placeholder.
        QString text = QStringLiteral("%1.  %2  \u00B7  %3")
                           .arg(QString::number(i + 1),
                                title,
                                cut.cuts.empty() ? ReelTexts::outsideVideo.in(m_language)
                                                 : shortTimeText(length));
        if (cut.cuts.empty())
            item->setForeground(Theme::secondaryText);
        if (entry.fadeAfter)
            text += QStringLiteral("  \u25D0");
        item->setText(text);
        // The plain sums, not held inside the video as the cut is. For a clip starting at 10 s, a
        // lead-in of 2 s shows 8 s and one of -2 s shows 12 s.
        item->setToolTip(QStringLiteral("%1 – %2").arg(shortTimeText(clip->start - entry.leadIn),
                                                       shortTimeText(clip->end + entry.leadOut)));
    }
    m_total->setText(
        fillPlaceholders(ReelTexts::totalLength.in(m_language), {{"time", shortTimeText(total)}}));
    // Keeps the row if it still exists, else takes the first, or none in an empty list.
    m_entries->setCurrentRow(row >= 0 && row < m_entries->count() ? row
                                                                  : (m_entries->count() ? 0 : -1));
    m_refreshing = false;
    // Called directly because an empty list stays at row -1 and signals no change of row, which
    // would leave the editor as it was.
    refreshEditor();
    // Sent last, when rows, total and editor agree. It also follows a change of language or
    // playlist, not only an edit.
    emit changed();
}

// Fills the editor from the chosen entry, or empties and disables it when there is none. Runs on
// each change of row and after each rebuild of the rows.
void PlaylistPanel::refreshEditor()
{
    const int row = currentEntry();
    const std::vector<PlaylistEntry> list = entries();
    m_refreshing = true;
    const bool any = row >= 0;
    for (QWidget *field :
         std::initializer_list<QWidget *>{m_title, m_leadIn, m_leadOut, m_fade, m_removeClip})
        field->setEnabled(any);
    if (any) {
        const PlaylistEntry &entry = list[static_cast<std::size_t>(row)];
        m_title->setText(entry.title);
        const auto clip = std::find_if(m_register.events().begin(),
                                       m_register.events().end(),
                                       [&](const TagEventPtr &e) { return e->id == entry.clipId; });
        // The placeholder is the title the row shows while the entry's own is blank; a deleted
        // clip has none to offer.
        m_title->setPlaceholderText(clip == m_register.events().end() ? QString()
                                                                      : defaultTitleOf(*clip));
        // The field rounds to one decimal for display only. The stored lead keeps its precision,
        // as the signal is ignored during the fill.
        m_leadIn->setValue(toSeconds(entry.leadIn));
        m_leadOut->setValue(toSeconds(entry.leadOut));
        m_fade->setChecked(entry.fadeAfter);
    } else {
        m_title->clear();
        m_title->setPlaceholderText({});
        m_leadIn->setValue(0);
        m_leadOut->setValue(0);
        m_fade->setChecked(false);
    }
    m_refreshing = false;
}

// Disabling the parent leaves each child's own flag alone, so a button that was off before is
// still off afterwards.
void PlaylistPanel::setBusy(bool busy)
{
    setEnabled(!busy);
}

// Must follow each write directly, as the book reports only its last one. A write that succeeds
// hides the warning of an earlier failure.
void PlaylistPanel::showWriteProblem()
{
    const Written &written = m_book.lastWrite();
    m_problem->setVisible(!written);
    if (!written)
        m_problem->setText(saveWarning(*written.problem)(m_language));
}
