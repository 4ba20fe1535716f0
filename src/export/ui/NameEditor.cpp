/*
 * Lets the user compose the file-name pattern from chips, a separator and a list of labels. The
 * pattern itself lives in the NameEditorState passed in by reference; the widgets only mirror it.
 * A user action changes that state and then calls edited(), which redraws everything from it and
 * emits changed, whereas refresh() and setBusy() redraw without the signal. The items are held by
 * reference as well, so both must remain valid while the editor is in use.
 */
#include "export/ui/NameEditor.h"

#include "app/Settings.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/Theme.h"
#include "export/ExportTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDragThreshold = 8;
constexpr int kLabelRowHeight = 30;

Tr partText(NamePart part)
{
    switch (part) {
    case NamePart::number:
        return ExportTexts::number;
    case NamePart::tag:
        return ExportTexts::tag;
    case NamePart::labels:
        return ExportTexts::labels;
    case NamePart::time:
        return ExportTexts::time;
    }
    // Reached only for a value outside the enumerators, which the switch does not cover.
    return ExportTexts::number;
}

QToolButton *chip(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setCheckable(true);
    // Clicking a chip leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        Theme::css("QToolButton { border-radius: 12px; padding: 3px 12px; } "
                   "QToolButton:checked { background: {picked}; border-color: {accent}; }"));
    return button;
}

} // namespace

NameEditor::NameEditor(NameEditorState &state,
                       const std::vector<ExportItem> &items,
                       Settings &settings,
                       QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_items(items)
    , m_settings(settings)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_heading = new QLabel(this);
    m_heading->setFont(Theme::uiFont(10, true));
    layout->addWidget(m_heading);

    m_partRow = new QWidget(this);
    m_partRow->setObjectName(QStringLiteral("name-parts"));
    auto *parts = new QHBoxLayout(m_partRow);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(6);
    // Chips are stored in the order of kNameParts but looked up by the numeric value of the part,
    // so that list has to follow the enum. Their order on screen comes from rebuildChips().
    for (NamePart part : kNameParts) {
        QToolButton *button = chip(m_partRow);
        button->setObjectName(QStringLiteral("name-part-") + namePartName(part));
        button->setProperty("part", static_cast<int>(part));
        button->installEventFilter(this);
        m_chips.push_back(button);
    }
    layout->addWidget(m_partRow);

    auto *separatorRow = new QHBoxLayout;
    m_separatorLabel = new QLabel(this);
    m_underscore = chip(this);
    m_underscore->setObjectName(QStringLiteral("name-sep-_"));
    m_underscore->setText(QStringLiteral("_"));
    m_hyphen = chip(this);
    m_hyphen->setObjectName(QStringLiteral("name-sep--"));
    m_hyphen->setText(QStringLiteral("-"));
    for (QToolButton *button : {m_underscore, m_hyphen}) {
        connect(button, &QToolButton::clicked, this, [this, button] {
            // The button's text is the separator itself, which is why refreshTexts() leaves it
            // untranslated. The redraw in edited() sets both checks from the state, so clicking
            // the active one does not leave it unchecked.
            m_state.setSeparator(button->text());
            edited();
        });
    }
    separatorRow->addWidget(m_separatorLabel);
    separatorRow->addWidget(m_underscore);
    separatorRow->addWidget(m_hyphen);
    separatorRow->addStretch();
    layout->addLayout(separatorRow);

    m_labelsHint = new QLabel(this);
    m_labelsHint->setStyleSheet(Theme::css("color: {secondaryText};"));
    layout->addWidget(m_labelsHint);
    m_labels = new QListWidget(this);
    m_labels->setObjectName(QStringLiteral("name-labels"));
    m_labels->setDragDropMode(QAbstractItemView::InternalMove);
    m_labels->setDefaultDropAction(Qt::MoveAction);
    connect(m_labels, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const bool hidden = item->checkState() != Qt::Checked;
        const QString id = item->data(Qt::UserRole).toString();
        // itemChanged reports other changes than the check box too; only a real difference from
        // the state counts as an edit.
        if (hidden != m_state.isHidden(id)) {
            m_state.setHidden(id, hidden);
            edited();
        }
    });
    connect(m_labels->model(),
            &QAbstractItemModel::rowsMoved,
            this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                // Qt gives the target as the row to insert before, counted while the moved row is
                // still in place. Moving row 0 below row 2 reports 3 and ends at index 2; moving
                // row 2 to the top reports 0 and needs no correction.
                m_state.moveLabel(start, row > start ? row - 1 : row);
                edited();
            });
    layout->addWidget(m_labels);

    m_example = new ElidedLabel(this);
    m_example->setObjectName(QStringLiteral("name-example"));
    m_example->setFont(Theme::monoFont(9));
    layout->addWidget(m_example);

    connect(&m_settings, &Settings::localeChanged, this, &NameEditor::refreshTexts);
    refresh();
}

// Locks or unlocks the chips, the separators and the label rows; the redraw applies the flag.
void NameEditor::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void NameEditor::refresh()
{
    rebuildChips();
    rebuildLabels();
    refreshTexts();
}

// The state must be changed before this is called, since listeners read the new pattern when
// changed arrives.
void NameEditor::edited()
{
    refresh();
    emit changed();
}

// Puts the existing buttons back into the row in the order of the state. The buttons are kept, so
// their event filter and part property remain.
void NameEditor::rebuildChips()
{
    auto *row = static_cast<QHBoxLayout *>(m_partRow->layout());
    while (row->count() > 0)
        row->takeAt(0);
    for (NamePart part : m_state.partOrder()) {
        QToolButton *button = m_chips[static_cast<std::size_t>(part)];
        button->setChecked(m_state.isOn(part));
        button->setEnabled(!m_busy);
        row->addWidget(button);
    }
    row->addStretch();
    m_underscore->setChecked(m_state.separator() == QLatin1String("_"));
    m_hyphen->setChecked(m_state.separator() == QLatin1String("-"));
    m_underscore->setEnabled(!m_busy);
    m_hyphen->setEnabled(!m_busy);
}

void NameEditor::rebuildLabels()
{
    const bool shown = m_state.isOn(NamePart::labels) && !m_state.labels().empty();
    m_labelsHint->setVisible(shown);
    m_labels->setVisible(shown);
    // Filling the list sets check states, which would emit itemChanged and be taken for edits by
    // the user.
    const QSignalBlocker quiet(m_labels);
    m_labels->clear();
    for (const auto &[id, name] : m_state.labels()) {
        auto *item = new QListWidgetItem(name + QStringLiteral("   \u2261"), m_labels);
        // The id is what the handlers use; the visible text is the name plus a grip sign and is
        // not read back.
        item->setData(Qt::UserRole, id);
        item->setData(Qt::UserRole + 1, QStringLiteral("name-label-") + id);
        item->setSizeHint(QSize(0, kLabelRowHeight));
        // ItemIsDropEnabled is left out, so a dragged label lands between rows and not on top of
        // another one.
        Qt::ItemFlags flags = Qt::ItemIsSelectable;
        if (!m_busy)
            flags |= Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled;
        item->setFlags(flags);
        item->setCheckState(m_state.isHidden(id) ? Qt::Unchecked : Qt::Checked);
    }
    const int rows = static_cast<int>(m_state.labels().size());
    // Two labels give 64 pixels; five would need 154 and are held at 150, beyond which the list
    // scrolls.
    m_labels->setFixedHeight(std::clamp(rows * kLabelRowHeight + 4, kLabelRowHeight, 150));
}

void NameEditor::refreshTexts()
{
    const Language language = m_settings.locale();
    m_heading->setText(ExportTexts::fileName.in(language));
    for (QToolButton *button : m_chips)
        button->setText(
            partText(static_cast<NamePart>(button->property("part").toInt())).in(language));
    m_separatorLabel->setText(ExportTexts::separator.in(language));
    m_labelsHint->setText(ExportTexts::labelsHint.in(language));
    // The example is the name of the first clip under the current pattern, so without clips there
    // is nothing to show.
    m_example->setVisible(!m_items.empty());
    if (!m_items.empty())
        m_example->setText(
            fillPlaceholders(ExportTexts::example.in(language),
                             {{"name", clipFileName(m_state.pattern(), m_items.front())}}));
}

// Gives the index of the first chip whose centre lies to the right of x, or the last index if
// there is none. With centres at 40, 120, 200 and 280, x = 130 gives 2 and x = 300 gives 3. x must
// be in m_partRow coordinates, as geometry() is.
int NameEditor::chipIndexAt(int x) const
{
    int index = 0;
    for (NamePart part : m_state.partOrder()) {
        const QToolButton *button = m_chips[static_cast<std::size_t>(part)];
        if (x < button->geometry().center().x())
            return index;
        ++index;
    }
    return index - 1;
}

// Tells a click from a drag on a chip: a click toggles the part, a drag moves it. Handled presses
// and releases are kept from the button, whose check mark follows from the state through edited().
bool NameEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button || m_busy)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressedChip = button;
        m_pressX = static_cast<QMouseEvent *>(event)->position().toPoint().x();
        m_chipDragged = false;
        return true; // the chips are switched here, not by their own click
    case QEvent::MouseMove:
        // Measured in the button's own coordinates. From a press at 20, moving to 28 is still a
        // click and 29 is a drag; once set, the flag stays even if the pointer returns.
        if (m_pressedChip == button
            && std::abs(static_cast<QMouseEvent *>(event)->position().x() - m_pressX)
                   > kDragThreshold)
            m_chipDragged = true;
        break;
    case QEvent::MouseButtonRelease: {
        if (m_pressedChip != button)
            break;
        m_pressedChip = nullptr;
        const auto part = static_cast<NamePart>(button->property("part").toInt());
        const auto &order = m_state.partOrder();
        const int from
            = static_cast<int>(std::find(order.begin(), order.end(), part) - order.begin());
        if (m_chipDragged) {
            // The event position is relative to the button, while chipIndexAt() expects a position
            // within the row.
            const int x
                = button->mapTo(m_partRow, static_cast<QMouseEvent *>(event)->position().toPoint())
                      .x();
            m_state.movePart(from, chipIndexAt(x));
        } else {
            m_state.toggle(part);
        }
        edited();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
