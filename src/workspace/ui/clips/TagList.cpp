/*
 * Builds a searchable column of button rows in two groups, with chips for the running TAGs below
 * the scroll area. Rows are thrown away and made again when the search text or the board changes,
 * while a cheaper pass updates only their lit state and the chips. A click on a row goes straight
 * to the workspace, and its change signal brings the result back here. The board the rows were
 * built from is kept as a copy, so that a board change which alters nothing can be told apart.
 */
#include "workspace/ui/clips/TagList.h"

#include "app/Settings.h"
#include "app/Tr.h"
#include "app/ui/Theme.h"
#include "workspace/Workspace.h"
#include "workspace/ui/clips/RunningChips.h"
#include "workspace/ui/clips/TagRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr Tr kFindTag{"Find tag", "Cari tag"};
constexpr Tr kTags{"Tags", "Tag"};
constexpr Tr kLabels{"Labels", "Label"};

QLabel *heading(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = Theme::uiFont(7.5, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(font);
    label->setStyleSheet(Theme::css("color: {secondaryText}; padding: 4px 2px 2px 2px;"));
    return label;
}
} // namespace

TagList::TagList(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("tag-list"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tag-search"));
    m_search->setFixedHeight(26);
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget(scroll);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(3);
    m_tagsHeading = heading(content);
    contentLayout->addWidget(m_tagsHeading);
    m_tagRows = new QVBoxLayout;
    m_tagRows->setSpacing(3);
    contentLayout->addLayout(m_tagRows);
    contentLayout->addSpacing(10);
    m_labelsHeading = heading(content);
    contentLayout->addWidget(m_labelsHeading);
    m_labelRows = new QVBoxLayout;
    m_labelRows->setSpacing(3);
    contentLayout->addLayout(m_labelRows);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    contentLayout->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    m_chips = new RunningChips(this);
    layout->addWidget(m_chips);

    connect(m_search, &QLineEdit::textChanged, this, &TagList::rebuildRows);
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        // Rows follow the board; their lit state follows the register.
        if ((changes & Change::board) && !(m_workspace.board() == m_builtFor))
            rebuildRows();
        // Clip and clock changes leave the rows in place, so their fades run on undisturbed.
        if (changes & (Change::board | Change::clips | Change::clock))
            refreshRunning();
    });
    connect(&m_settings, &Settings::localeChanged, this, &TagList::retranslate);
    retranslate();
    rebuildRows();
}

void TagList::retranslate()
{
    const Language language = m_settings.locale();
    m_search->setPlaceholderText(kFindTag.in(language));
    m_tagsHeading->setText(kTags.in(language).toUpper());
    m_labelsHeading->setText(kLabels.in(language).toUpper());
}

void TagList::rebuildRows()
{
    // Deleting a row also takes it out of its layout, so only the list of pointers is left to
    // clear.
    for (TagRow *row : m_rows)
        delete row;
    m_rows.clear();
    const QString search = m_search->text().toLower();
    const Board &board = m_workspace.board();
    m_builtFor = board;
    for (const ButtonDef &button : board.buttons) {
        // Matches any part of the name, ignoring case; an empty search keeps every button.
        if (!search.isEmpty() && !button.name.toLower().contains(search))
            continue;
        // Adding the row to a layout below moves it into the scrolled content, whatever parent it
        // is made with.
        auto *row = new TagRow(button, this);
        connect(row, &TagRow::pressed, &m_workspace, &Workspace::pressButton);
        (button.kind == ButtonKind::category ? m_tagRows : m_labelRows)->addWidget(row);
        m_rows.push_back(row);
    }
    // New rows start dark, so the ones already running must be lit here.
    refreshRunning();
}

void TagList::refreshRunning()
{
    const MatchRegister &reg = m_workspace.matchRegister();
    for (TagRow *row : m_rows)
        row->setRunning(reg.isRunning(row->buttonId()));
    // Taken from the board and not from the rows: a running TAG that the search hides still has
    // its chip.
    std::vector<ButtonDef> running;
    for (const ButtonDef &button : m_workspace.board().buttons) {
        if (button.kind == ButtonKind::category && reg.isRunning(button.id))
            running.push_back(button);
    }
    m_chips->setChips(std::move(running));
}

// Read from the layouts because m_rows is in board order, which can mix the two groups.
QStringList TagList::shownIds() const
{
    QStringList ids;
    for (QVBoxLayout *rows : {m_tagRows, m_labelRows}) {
        for (int i = 0; i < rows->count(); ++i) {
            if (auto *row = qobject_cast<TagRow *>(rows->itemAt(i)->widget()))
                ids << row->buttonId();
        }
    }
    return ids;
}

void TagList::startAfresh()
{
    // Clearing a filled field emits textChanged, which rebuilds the rows; an empty one changes
    // nothing.
    m_search->clear();
}
