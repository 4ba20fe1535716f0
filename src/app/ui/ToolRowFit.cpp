#include "app/ui/ToolRowFit.h"

#include <QEvent>
#include <QLayout>
#include <QToolButton>

#include <algorithm>

namespace {
// Between an icon and its label, as the toolkit's styles draw a tool button.
constexpr int kLabelGap = 6;
// A label comes back only with this much room to spare, so a width near the limit does not
// flicker.
constexpr int kSlack = 12;

// What a button's label adds to its width, whether it shows now or not.
int labelWidth(const QToolButton *button)
{
    if (button->text().isEmpty())
        return 0;
    return kLabelGap + button->fontMetrics().horizontalAdvance(button->text());
}

// The button's width with its label beside its icon.
int labelledWidth(const QToolButton *button)
{
    const int width = button->sizeHint().width();
    return button->toolButtonStyle() == Qt::ToolButtonIconOnly ? width + labelWidth(button) : width;
}
} // namespace

ToolRowFit::ToolRowFit(QWidget *row, QStringList keptLongest)
    : QObject(row)
    , m_row(row)
    , m_keptLongest(std::move(keptLongest))
{
    row->installEventFilter(this);
}

bool ToolRowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_row
        && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest
            || event->type() == QEvent::Show))
        fit();
    return QObject::eventFilter(watched, event);
}

std::vector<QToolButton *> ToolRowFit::buttonsByDropOrder() const
{
    std::vector<QToolButton *> unnamed;
    std::vector<QToolButton *> named;
    const QLayout *layout = m_row->layout();
    for (int i = layout->count() - 1; i >= 0; --i) {
        auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget());
        if (!button || button->isHidden())
            continue;
        (m_keptLongest.contains(button->objectName()) ? named : unnamed).push_back(button);
    }
    std::sort(named.begin(), named.end(), [this](QToolButton *a, QToolButton *b) {
        return m_keptLongest.indexOf(a->objectName()) < m_keptLongest.indexOf(b->objectName());
    });
    unnamed.insert(unnamed.end(), named.begin(), named.end());
    return unnamed;
}

void ToolRowFit::fit()
{
    const QLayout *layout = m_row->layout();
    if (!layout)
        return;
    const std::vector<QToolButton *> buttons = buttonsByDropOrder();
    int needed
        = layout->contentsMargins().left() + layout->contentsMargins().right()
          + std::max(0, static_cast<int>(buttons.size()) - 1) * std::max(0, layout->spacing());
    for (const QToolButton *button : buttons)
        needed += labelledWidth(button);
    // The fewest icon-only buttons that fit; showing more labels than now asks for the slack.
    std::size_t iconsOnly = 0;
    while (iconsOnly < buttons.size()
           && needed + (iconsOnly < m_iconsOnly ? kSlack : 0) > m_row->width())
        needed -= labelWidth(buttons[iconsOnly++]);
    m_iconsOnly = iconsOnly;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToolButtonStyle(i < iconsOnly ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextBesideIcon);
}
