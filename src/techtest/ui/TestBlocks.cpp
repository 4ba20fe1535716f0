/*
 * Builds the parts the technical test pages are put together from: a scrolling column, a file row,
 * metric tiles, a verdict box and a log. A page calls testPageColumn first, adds its own blocks to
 * the column it gets, then closes it with addVerdictAndLog. The blocks know no language of their
 * own: the page passes finished texts in and calls the setters again when they change, and a block
 * redraws itself from what it was given.
 */
#include "techtest/ui/TestBlocks.h"

#include "app/ui/ElidedLabel.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kGrey{0x9B, 0x9B, 0xA7};

QColor verdictColour(VerdictState state)
{
    switch (state) {
    case VerdictState::pass:
        return Theme::good;
    case VerdictState::fail:
        return Theme::running;
    case VerdictState::unknown:
        break;
    }
    return kGrey;
}
} // namespace

QLabel *testSectionHeading(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(Theme::uiFont(8.5, true));
    label->setStyleSheet(
        Theme::css("color: {secondaryText}; letter-spacing: 1px; padding-top: 6px;"));
    // A caption is shown as written, even if it holds something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

TestFileRow::TestFileRow(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_label = new QLabel(this);
    m_label->setMinimumWidth(74);
    m_label->setStyleSheet(Theme::css("color: {secondaryText};"));
    m_path = new ElidedLabel(this);
    m_path->setObjectName(QStringLiteral("test-file-path"));
    // Cuts the front of a long path, so the file name at its end stays readable.
    m_path->setElideMode(Qt::ElideLeft);
    m_browse = new QPushButton(this);
    m_browse->setObjectName(QStringLiteral("browse"));
    // The row opens no dialog itself: the page answers the signal and hands the chosen path back
    // through setPath.
    connect(m_browse, &QPushButton::clicked, this, &TestFileRow::browseRequested);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_path, 1);
    m_layout->addWidget(m_browse);
}

void TestFileRow::setTexts(const QString &label, const QString &browse, const QString &noFile)
{
    m_label->setText(label);
    m_browse->setText(browse);
    // Kept so that showPath can bring it back whenever the path is empty.
    m_noFile = noFile;
    showPath();
}

void TestFileRow::setPath(const QString &path)
{
    m_current = path;
    showPath();
}

void TestFileRow::showPath()
{
    const bool none = m_current.isEmpty();
    m_path->setText(none ? m_noFile : m_current);
    // Theme::css fills the names in braces first, then arg puts the text colour in %1. The id
    // selector keeps the border and padding on the path label.
    m_path->setStyleSheet(
        Theme::css("#test-file-path { background: {row}; border: 1px solid {controlBorder};"
                   " border-radius: 4px; padding: 5px 8px; color: %1; }")
            .arg(none ? Theme::css("{secondaryText}") : Theme::css("{text}")));
}

void TestFileRow::addExtra(QWidget *control)
{
    // The row becomes the control's parent and so owns it; it goes to the right of Browse.
    control->setParent(this);
    m_layout->addWidget(control);
}

MetricTile::MetricTile(QWidget *parent)
    : QWidget(parent)
{
    // A plain QWidget subclass paints no style sheet background or border without this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Theme::css(
        "MetricTile { background: {panel}; border: 1px solid {surface}; border-radius: 6px; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    m_caption = testSectionHeading(this);
    // Replaces the heading's whole style sheet to leave out its top padding inside the tile.
    m_caption->setStyleSheet(Theme::css("color: {secondaryText}; letter-spacing: 1px;"));
    auto *valueRow = new QHBoxLayout;
    valueRow->setSpacing(4);
    m_value = new QLabel(QStringLiteral("--"), this);
    m_value->setObjectName(QStringLiteral("metric-value"));
    m_value->setFont(Theme::monoFont(20, true));
    m_unit = new QLabel(this);
    m_unit->setStyleSheet(Theme::css("color: {secondaryText};"));
    valueRow->addWidget(m_value, 0, Qt::AlignBottom);
    valueRow->addWidget(m_unit, 0, Qt::AlignBottom);
    valueRow->addStretch(1);
    m_note = new QLabel(this);
    m_note->setStyleSheet(Theme::css("color: {secondaryText}; font-size: 8.5pt;"));
    layout->addWidget(m_caption);
    layout->addLayout(valueRow);
    layout->addWidget(m_note);
}

void MetricTile::setCaption(const QString &caption)
{
    m_caption->setText(caption.toUpper());
}

void MetricTile::setValue(const QString &value, const QColor &colour, const QString &unit)
{
    m_value->setText(value);
    m_value->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_unit->setText(unit);
}

void MetricTile::setNote(const QString &note)
{
    m_note->setText(note);
}

QString MetricTile::valueText() const
{
    return m_value->text();
}

VerdictBox::VerdictBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("verdict-box"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(14);
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("verdict-mark"));
    m_mark->setFont(Theme::uiFont(12, true));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("verdict-message"));
    m_message->setWordWrap(true);
    layout->addWidget(m_mark, 0, Qt::AlignTop);
    layout->addWidget(m_message, 1);
}

void VerdictBox::setVerdict(VerdictState state, const QString &mark, const QString &message)
{
    const QColor colour = verdictColour(state);
    // Only pass and fail get a glyph; an unknown verdict shows its mark text alone.
    const QString glyph = state == VerdictState::pass   ? QStringLiteral("\u2714 ")
                          : state == VerdictState::fail ? QStringLiteral("\u2716 ")
                                                        : QString();
    m_mark->setText(glyph + mark);
    m_mark->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_message->setText(message);
    setStyleSheet(Theme::css("#verdict-box { background: {panel}; border-left: 4px solid %1;"
                             " border-radius: 4px; }")
                      .arg(colour.name()));
}

QString VerdictBox::markText() const
{
    return m_mark->text();
}

QString VerdictBox::messageText() const
{
    return m_message->text();
}

TestLog::TestLog(int height, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("test-log"));
    m_list->setFixedHeight(height);
    m_list->setFont(Theme::monoFont(8.5));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Clicking the log does not take the keyboard from the page.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(Theme::css(
        "#test-log { background: {row}; border: 1px solid {surface}; border-radius: 4px; }"));
    layout->addWidget(m_list);
}

void TestLog::append(const QStringList &lines)
{
    // Without this an empty append would wipe the placeholder line and leave the list blank.
    if (lines.isEmpty())
        return;
    // An empty m_lines means the list still shows the placeholder, which the first real lines
    // replace.
    if (m_lines.isEmpty())
        m_list->clear();
    m_lines += lines;
    m_list->addItems(lines);
    m_list->scrollToBottom();
}

void TestLog::setEmptyText(const QString &text)
{
    m_empty = text;
    show();
}

// Draws the placeholder only and has no say in visibility, although it hides QWidget::show under
// the same name. Once a line has been logged it does nothing, so a change of language leaves the
// log alone.
void TestLog::show()
{
    if (!m_lines.isEmpty())
        return;
    m_list->clear();
    auto *item = new QListWidgetItem(m_empty, m_list);
    item->setForeground(kGrey);
}

QVBoxLayout *testPageColumn(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    // The content follows the width of the scroll area; without this it would keep its own size.
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 16);
    column->setSpacing(10);
    return column;
}

VerdictAndLog addVerdictAndLog(QVBoxLayout *column, int logHeight)
{
    QWidget *parent = column->parentWidget();
    VerdictAndLog blocks{
        new VerdictBox(parent), testSectionHeading(parent), new TestLog(logHeight, parent)};
    column->addWidget(blocks.verdict);
    column->addWidget(blocks.logHeading);
    column->addWidget(blocks.log);
    // Takes up the height left over, so the blocks stay together at the top. Anything added to the
    // column later would land below this gap.
    column->addStretch(1);
    return blocks;
}
