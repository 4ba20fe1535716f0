/*
 * Builds a modal window that lists the shortcut table by group, two columns wide, plus a third
 * column when the board has buttons with keys of their own. The constructor makes the fixed frame
 * of title, subtitle, close button and scroll area, and rebuild fills in all the texts and
 * columns. rebuild runs once during construction and again whenever the locale changes, so text
 * that depends on the language belongs there. The small helpers above the class code make the key
 * caps, separators, headings and rows that the columns are put together from.
 */
#include "workspace/ui/keys/ShortcutsDialog.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/ScreenFit.h"
#include "app/ui/Theme.h"
#include "workspace/keys/Shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr Tr kTitle{"Keyboard shortcuts", "Shortcut keyboard"};
constexpr Tr kSubtitle{
    "Same as Adobe Premiere Pro. Press ? any time to open this list.",
    "Sama seperti Adobe Premiere Pro. Tekan ? kapan saja untuk membuka daftar ini."};
constexpr Tr kClose{"Close", "Tutup"};
constexpr Tr kBoardKeys{"This board's keys", "Tombol papan ini"};
constexpr Tr kBoardKeysFirst{"Keys you assign on the board always come first.",
                             "Tombol yang Anda pasang di papan selalu didahulukan."};

QLabel *keyCap(const QString &name, QWidget *parent)
{
    auto *cap = new QLabel(name, parent);
    cap->setFont(Theme::monoFont(8.5, true));
    cap->setAlignment(Qt::AlignCenter);
    cap->setMinimumWidth(22);
    cap->setStyleSheet(
        Theme::css("background: #34343C; border: 1px solid #4A4A54; border-bottom-width: 2px;"
                   " border-radius: 4px; padding: 1px 5px; color: {noticeText};"));
    return cap;
}

QLabel *separator(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(Theme::css("color: {disabledText};"));
    return label;
}

// The stretch of 1 gives all spare width to the label, which pushes the keys to the right edge so
// that they line up down a column. Adding the two widgets to the layout makes the new row widget
// their parent, so deleting the row deletes them too.
QWidget *row(QWidget *label, QWidget *keys, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->addWidget(label, 1);
    layout->addWidget(keys);
    return widget;
}

QLabel *groupHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Theme::uiFont(9, true));
    label->setStyleSheet(Theme::css("color: {accent}; padding-top: 10px;"));
    return label;
}
} // namespace

// The board is copied into m_board, so later edits to the caller's board do not show here. The
// settings are held by reference and must outlive the dialog.
ShortcutsDialog::ShortcutsDialog(const Board &board, Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_board(board)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("shortcuts-dialog"));
    setModal(true);
    setMaximumSize(1040, 680);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 22, 18);
    auto *titleRow = new QHBoxLayout;
    auto *symbol = new QLabel(Icons::keyboard(), this);
    symbol->setFont(Icons::font(22));
    symbol->setStyleSheet(Theme::css("color: {accent};"));
    titleRow->addWidget(symbol);
    m_title = new QLabel(this);
    m_title->setFont(Theme::uiFont(13, true));
    titleRow->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("shortcuts-close"));
    m_close->setAutoRaise(true);
    m_close->setFont(Icons::font(18));
    m_close->setText(Icons::close());
    connect(m_close, &QToolButton::clicked, this, &QDialog::accept);
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);
    m_subtitle = new QLabel(this);
    m_subtitle->setStyleSheet(Theme::css("color: {secondaryText};"));
    layout->addWidget(m_subtitle);

    auto *scroll = new QScrollArea(this);
    // The content follows the width of the scroll area, so only the height ever scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columns = new QWidget(scroll);
    // The layout installs itself on m_columns, and rebuild casts m_columns->layout() back to
    // QHBoxLayout, so the type here must match. It is also there before setWidget, as QScrollArea
    // requires.
    new QHBoxLayout(m_columns);
    scroll->setWidget(m_columns);
    layout->addWidget(scroll, 1);
    connect(&m_settings, &Settings::localeChanged, this, &ShortcutsDialog::rebuild);
    rebuild();
    // This has to come after rebuild, which sets m_columnCount. Two columns ask for 2 * 330 + 60 =
    // 720 pixels, three for 1050, which is above the maximum width of 1040 set earlier.
    resizeWithinScreen(this, {m_columnCount * 330 + 60, 640});
}

void ShortcutsDialog::rebuild()
{
    const Language language = m_settings.locale();
    setWindowTitle(kTitle.in(language));
    m_title->setText(kTitle.in(language));
    m_subtitle->setText(kSubtitle.in(language));
    m_close->setToolTip(kClose.in(language));

    auto *columnsLayout = static_cast<QHBoxLayout *>(m_columns->layout());
    // takeAt hands over the layout item but not its widget, so both are deleted. Deleting a column
    // also deletes the headings and rows inside it. The loop ends when takeAt returns null on the
    // empty layout.
    while (QLayoutItem *item = columnsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    columnsLayout->setSpacing(28);

    // Adds one column that holds the given groups from top to bottom. Each group walks the whole
    // table and keeps its own entries, so rows appear in table order.
    auto addColumn = [&](std::initializer_list<ShortcutGroup> groups) {
        auto *column = new QWidget(m_columns);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(0);
        for (ShortcutGroup group : groups) {
            columnLayout->addWidget(groupHeading(shortcutGroupHeading(group).in(language), column));
            for (const ShortcutEntry &entry : shortcutTable()) {
                if (entry.group != group)
                    continue;
                auto *keys = new QWidget(column);
                auto *keysLayout = new QHBoxLayout(keys);
                keysLayout->setContentsMargins(0, 0, 0, 0);
                keysLayout->setSpacing(3);
                // The outer index runs over alternative shortcuts and the inner one over the keys
                // pressed together. An entry shown as {{Ctrl, Z}, {X}} becomes Ctrl + Z / X, with
                // no separator before the first of either kind.
                for (std::size_t c = 0; c < entry.shown.size(); ++c) {
                    if (c > 0)
                        keysLayout->addWidget(separator(QStringLiteral("/"), keys));
                    for (std::size_t k = 0; k < entry.shown[c].size(); ++k) {
                        if (k > 0)
                            keysLayout->addWidget(separator(QStringLiteral("+"), keys));
                        keysLayout->addWidget(keyCap(QString::fromUtf8(entry.shown[c][k]), keys));
                    }
                }
                auto *label = new QLabel(entry.label.in(language), column);
                label->setWordWrap(true);
                columnLayout->addWidget(row(label, keys, column));
            }
        }
        // The stretch takes the free height, so that a short column keeps its rows at the top
        // beside a longer one.
        columnLayout->addStretch();
        column->setMinimumWidth(300);
        columnsLayout->addWidget(column, 1);
    };
    // A group that is named in neither call does not appear in the dialog, so a new ShortcutGroup
    // has to be added to one of them.
    addColumn({ShortcutGroup::playback, ShortcutGroup::navigation});
    addColumn({ShortcutGroup::clips, ShortcutGroup::timeline, ShortcutGroup::file});
    m_columnCount = 2;

    const bool anyKey = std::any_of(m_board.buttons.begin(),
                                    m_board.buttons.end(),
                                    [](const ButtonDef &b) { return b.key.has_value(); });
    // Without board keys the count stays at 2 and no empty heading is shown.
    if (!anyKey)
        return;
    auto *column = new QWidget(m_columns);
    column->setObjectName(QStringLiteral("board-keys-column"));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(groupHeading(kBoardKeys.in(language), column));
    for (const ButtonDef &button : m_board.buttons) {
        if (!button.key)
            continue;
        auto *label = new QLabel(column);
        // The label is rich text because of the coloured square, so the button's name must be
        // escaped: a name such as A<b would otherwise be read as markup.
        label->setText(QStringLiteral("<span style='color:%1'>\u25A0</span>&nbsp;&nbsp;%2")
                           .arg(Theme::fromArgb(button.color).name(), button.name.toHtmlEscaped()));
        columnLayout->addWidget(
            row(label, keyCap(keyLabel(*button.key).toUpper(), column), column));
    }
    auto *note = new QLabel(kBoardKeysFirst.in(language), column);
    note->setWordWrap(true);
    note->setStyleSheet(Theme::css("color: {secondaryText}; padding-top: 10px;"));
    columnLayout->addWidget(note);
    columnLayout->addStretch();
    column->setMinimumWidth(260);
    columnsLayout->addWidget(column, 1);
    m_columnCount = 3;
}
