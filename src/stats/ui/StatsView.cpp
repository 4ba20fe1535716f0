/*
 * Builds the stats tab: a grid of shot counts with outcomes as rows and situations as columns, a
 * row of period buttons above it, and clicks that narrow a clip list. Changes end in rebuild(),
 * which deletes the old labels and buttons and makes new ones from the current register, language
 * and period. A click goes from a label through eventFilter() to clickNumber(), which hands the
 * shots and a key to the Narrowing callbacks. The view keeps no copy of what is narrowed: it
 * compares currentKey() with its own keys to find the number to mark.
 */
#include "stats/ui/StatsView.h"

#include "app/Settings.h"
#include "app/Tr.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "stats/ShotMatrix.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr Tr kTitle{"Shot matrix", "Matriks shot"};
constexpr Tr kSubtitle{"Situation (columns) against outcome (rows), for every Shot tagged.",
                       "Situasi (kolom) terhadap hasil (baris), untuk setiap Shot yang di-tag."};
constexpr Tr kWholeMatch{"Whole match", "Seluruh pertandingan"};
constexpr Tr kClickHint{"Click a number to see its shots in the clip list.",
                        "Klik angka untuk melihat shot-nya di daftar klip."};
constexpr PluralTr kShots{"{n} shot", "{n} shots", "{n} shot"};
constexpr Tr kNarrowedTo{"Shot matrix: {what} · {shots}", "Matriks shot: {what} · {shots}"};
// Links rebuild(), which stores the outcome and situation on a label under this name, to
// eventFilter(), which reads them back. A label without the property does not react to clicks.
const char *const kCellProperty = "matrixCell";

QString nameOf(const MatchRegister &reg, const char *id)
{
    return reg.buttonName(QString::fromLatin1(id));
}
} // namespace

StatsView::StatsView(RegisterSource matchRegister, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_register(std::move(matchRegister))
    , m_settings(settings)
{
    setObjectName(QStringLiteral("stats-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    m_title = new QLabel(this);
    m_title->setFont(Theme::uiFont(14, true));
    m_subtitle = new QLabel(this);
    m_subtitle->setStyleSheet(Theme::css("color: {secondaryText};"));
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("stats-hint"));
    m_hint->setStyleSheet(Theme::css("color: {secondaryText};"));
    layout->addWidget(m_hint);
    layout->addSpacing(6);
    m_periods = new QHBoxLayout;
    m_periods->setSpacing(4);
    layout->addLayout(m_periods);
    layout->addSpacing(6);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table = new QWidget(scroll);
    m_grid = new QGridLayout(m_table);
    m_grid->setSpacing(1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_table);
    // Six rows, the header and five outcomes, at 36 pixels each for labels at least 34 high, plus
    // 24, make 240. The vertical scroll bar is off, so a further outcome needs a larger height
    // here or its row is cut off.
    scroll->setFixedHeight(6 * 36 + 24);
    layout->addWidget(scroll);
    layout->addStretch();
    connect(&m_settings, &Settings::localeChanged, this, &StatsView::rebuild);
    // Comes last because it writes to the labels and fills the layouts made above. It also calls
    // the register source, which must therefore work from construction on.
    rebuild();
}

void StatsView::matchChanged()
{
    // A hidden view skips the work, since showEvent() rebuilds when the tab is next shown.
    if (isVisible())
        rebuild();
}

void StatsView::showEvent(QShowEvent *event)
{
    rebuild();
    QWidget::showEvent(event);
}

// The key holds the period too, so the same cell in two periods has two keys. Outcome 0 with any
// situation over the whole match gives "shot-matrix:0:-1:". The period goes in last, so a percent
// sign in its label is not taken for a marker by a later arg().
QString StatsView::keyOf(MatrixCell cell) const
{
    return QStringLiteral("shot-matrix:%1:%2:%3")
        .arg(cell.outcome)
        .arg(cell.situation)
        .arg(m_period.value_or(QString()));
}

// A narrowing already in place is left alone. Its key holds the old period, so no number of the
// new matrix matches it and the border is gone until that period is chosen again.
void StatsView::setPeriod(std::optional<QString> period)
{
    m_period = std::move(period);
    rebuild();
}

void StatsView::clickNumber(MatrixCell cell)
{
    if (!m_narrowing.narrow)
        return;
    const QString key = keyOf(cell);
    if (m_narrowing.currentKey && m_narrowing.currentKey() == key) {
        clearNarrowing();
        return;
    }
    const MatchRegister &reg = m_register();
    std::vector<TagEventPtr> shots = shotsAt(reg, cell, m_period);
    // A cell that counts zero can be clicked too, but has no shots behind it: the list and an
    // earlier narrowing stay as they are.
    if (shots.empty())
        return;
    QStringList parts;
    // An index of -1 adds no name. Outcome 0 with situation 3 gives the board's names for GOAL and
    // 6m joined by a multiplication sign; the row total gives the name for GOAL alone.
    if (cell.outcome >= 0)
        parts << nameOf(reg, ShotMatrix::kOutcomes[static_cast<std::size_t>(cell.outcome)]);
    if (cell.situation >= 0)
        parts << nameOf(reg, ShotMatrix::kSituations[static_cast<std::size_t>(cell.situation)]);
    QString what = parts.join(QStringLiteral(" \u00D7 "));
    if (m_period)
        what += QStringLiteral(" (%1)").arg(reg.buttonName(*m_period));
    // The title is passed as a function, so its text can be made again for another language or
    // count. The names in `what` are copied at the click and do not follow later changes.
    m_narrowing.narrow(
        key,
        [what](Language language, long long count) {
            return fillPlaceholders(kNarrowedTo.in(language),
                                    {{"what", what}, {"shots", kShots.in(language, count)}});
        },
        std::move(shots));
    rebuild();
}

bool StatsView::clearNarrowing()
{
    // Any non-empty key counts, not just one made by keyOf(), so a narrowing set elsewhere under
    // such a key is cleared as well. Whoever sets currentKey must set clear too, as it is called
    // without a test.
    if (!m_narrowing.currentKey || m_narrowing.currentKey().isEmpty())
        return false;
    m_narrowing.clear();
    rebuild();
    return true;
}

bool StatsView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant cell = watched->property(kCellProperty);
        if (cell.isValid()) {
            const QPoint packed = cell.toPoint();
            clickNumber({packed.x(), packed.y()});
            // clickNumber() may have rebuilt the grid and deleted `watched`, so the event has to
            // end here: returning true keeps it from being delivered to the label.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatsView::rebuildPeriods(const MatchRegister &reg, Language language)
{
    // takeAt() gives up the item and a layout does not own its widgets, so both are deleted by
    // hand. The closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_periods->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<QString> periods = periodLabels(reg);
    // A board edit can remove the chosen period. Without the reset the counts would stay limited
    // to a label that no button shows.
    if (m_period && std::find(periods.begin(), periods.end(), *m_period) == periods.end())
        m_period.reset();
    if (periods.empty())
        return;
    const auto addChoice =
        [this](const QString &objectName, const QString &text, std::optional<QString> period) {
            auto *button = new QToolButton(this);
            button->setObjectName(objectName);
            button->setText(text);
            button->setCheckable(true);
            // With no period chosen both sides are empty and compare equal, which checks the
            // whole-match button.
            button->setChecked(m_period == period);
            button->setFocusPolicy(Qt::NoFocus);
            button->setStyleSheet(Theme::css(
                "QToolButton { border: 1px solid {divider}; border-radius: 4px; padding: 3px 10px;"
                " color: {secondaryText}; background: transparent; }"
                "QToolButton:checked { background: {picked}; color: {text}; border-color: "
                "{accent}; }"));
            connect(button, &QToolButton::clicked, this, [this, period] { setPeriod(period); });
            m_periods->addWidget(button);
        };
    addChoice(QStringLiteral("period-all"), kWholeMatch.in(language), std::nullopt);
    for (const QString &period : periods)
        addChoice(QStringLiteral("period-") + period, reg.buttonName(period), period);
    m_periods->addStretch();
}

void StatsView::rebuild()
{
    const Language language = m_settings.locale();
    m_title->setText(kTitle.in(language));
    m_subtitle->setText(kSubtitle.in(language));
    m_hint->setText(kClickHint.in(language));
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const MatchRegister &reg = m_register();
    // Has to run before the counting below, because it may drop a period the board no longer has.
    rebuildPeriods(reg, language);
    const ShotMatrix matrix = shotMatrix(reg, m_period);
    // Empty when nothing is narrowed. A key from keyOf() starts with its prefix and is never
    // empty, so no number is marked then.
    const QString shown = m_narrowing.currentKey ? m_narrowing.currentKey() : QString();

    // `number` marks a cell that can be clicked for the shots behind it.
    auto cell = [this, &shown](int row,
                               int column,
                               const QString &text,
                               QString style,
                               const QFont &font,
                               Qt::Alignment alignment,
                               std::optional<MatrixCell> number = std::nullopt) {
        auto *label = new QLabel(text, m_table);
        label->setFont(font);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setMinimumSize(column == 0 ? 120 : 82, 34);
        if (number) {
            label->setObjectName(
                QStringLiteral("matrix-%1-%2").arg(number->outcome).arg(number->situation));
            label->setProperty(kCellProperty, QPoint(number->outcome, number->situation));
            label->setCursor(Qt::PointingHandCursor);
            label->installEventFilter(this);
            if (keyOf(*number) == shown)
                style += Theme::css(" border: 2px solid {star};");
        }
        label->setStyleSheet(style);
        m_grid->addWidget(label, row, column);
    };
    const QString headerStyle = Theme::css("background: {accent}; color: white; padding: 0 8px;");
    const QFont headerFont = Theme::uiFont(9.5, true);
    cell(0, 0, QString(), headerStyle, headerFont, Qt::AlignCenter);
    // Situation s stands in column s + 1, as column 0 holds the outcome names. After the eight
    // situations `column` is 9, the place of TOTAL. That header and the corner get no MatrixCell
    // and so cannot be clicked.
    int column = 1;
    for (int s = 0; s < static_cast<int>(ShotMatrix::kSituations.size()); ++s)
        cell(0,
             column++,
             nameOf(reg, ShotMatrix::kSituations[static_cast<std::size_t>(s)]),
             headerStyle,
             headerFont,
             Qt::AlignCenter,
             MatrixCell{-1, s});
    cell(0, column, QStringLiteral("TOTAL"), headerStyle, headerFont, Qt::AlignCenter);

    const QString rowStyle = QStringLiteral("background: #17171B; padding: 0 8px; color: %1;");
    const QString dim = rowStyle.arg(QStringLiteral("#55555E"));
    const QString light = rowStyle.arg(QStringLiteral("#D6D6DE"));
    const QString middleDot = QStringLiteral("\u00B7");
    for (int o = 0; o < static_cast<int>(ShotMatrix::kOutcomes.size()); ++o) {
        cell(o + 1,
             0,
             nameOf(reg, ShotMatrix::kOutcomes[o]),
             light,
             Theme::uiFont(10, true),
             Qt::AlignLeft);
        for (int s = 0; s < static_cast<int>(ShotMatrix::kSituations.size()); ++s) {
            const int count = matrix.count(o, s);
            cell(o + 1,
                 s + 1,
                 count ? QString::number(count) : middleDot,
                 count ? light : dim,
                 Theme::monoFont(10),
                 Qt::AlignCenter,
                 MatrixCell{o, s});
        }
        const int total = matrix.rowTotal(o);
        cell(o + 1,
             static_cast<int>(ShotMatrix::kSituations.size()) + 1,
             total ? QString::number(total) : middleDot,
             total ? light : dim,
             Theme::monoFont(10, true),
             Qt::AlignCenter,
             MatrixCell{o, -1});
    }
}

// Gives an empty string for a position outside the grid. A count of zero reads as the middle dot,
// not "0".
QString StatsView::cellText(int row, int column) const
{
    const QLayoutItem *item = m_grid->itemAtPosition(row, column);
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}
