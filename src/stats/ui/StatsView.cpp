#include "stats/ui/StatsView.h"

#include "app/Settings.h"
#include "app/Tr.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "stats/ShotMatrix.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr Tr kTitle{"Shot matrix", "Matriks shot"};
constexpr Tr kSubtitle{"Situation (columns) against outcome (rows), for every Shot tagged.",
                       "Situasi (kolom) terhadap hasil (baris), untuk setiap Shot yang di-tag."};

QString nameOf(const MatchRegister &reg, const char *id)
{
    const ButtonSummary *button = reg.button(QString::fromLatin1(id));
    return button ? button->name : QString::fromLatin1(id);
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
    layout->addSpacing(10);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table = new QWidget(scroll);
    m_grid = new QGridLayout(m_table);
    m_grid->setSpacing(1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_table);
    scroll->setFixedHeight(6 * 36 + 24);
    layout->addWidget(scroll);
    layout->addStretch();
    connect(&m_settings, &Settings::localeChanged, this, &StatsView::rebuild);
    rebuild();
}

void StatsView::matchChanged()
{
    if (isVisible())
        rebuild();
}

void StatsView::showEvent(QShowEvent *event)
{
    rebuild();
    QWidget::showEvent(event);
}

void StatsView::rebuild()
{
    const Language language = m_settings.locale();
    m_title->setText(kTitle.in(language));
    m_subtitle->setText(kSubtitle.in(language));
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const MatchRegister &reg = m_register();
    const ShotMatrix matrix = shotMatrix(reg);

    auto cell = [this](int row,
                       int column,
                       const QString &text,
                       const QString &style,
                       const QFont &font,
                       Qt::Alignment alignment) {
        auto *label = new QLabel(text, m_table);
        label->setFont(font);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setMinimumSize(column == 0 ? 120 : 82, 34);
        label->setStyleSheet(style);
        m_grid->addWidget(label, row, column);
    };
    const QString headerStyle = Theme::css("background: {accent}; color: white; padding: 0 8px;");
    const QFont headerFont = Theme::uiFont(9.5, true);
    cell(0, 0, QString(), headerStyle, headerFont, Qt::AlignCenter);
    int column = 1;
    for (const char *situation : ShotMatrix::kSituations)
        cell(0, column++, nameOf(reg, situation), headerStyle, headerFont, Qt::AlignCenter);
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
                 Qt::AlignCenter);
        }
        const int total = matrix.rowTotal(o);
        cell(o + 1,
             static_cast<int>(ShotMatrix::kSituations.size()) + 1,
             total ? QString::number(total) : middleDot,
             total ? light : dim,
             Theme::monoFont(10, true),
             Qt::AlignCenter);
    }
}

QString StatsView::cellText(int row, int column) const
{
    const QLayoutItem *item = m_grid->itemAtPosition(row, column);
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}
