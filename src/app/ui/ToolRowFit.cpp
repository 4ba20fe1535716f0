#include "app/ui/ToolRowFit.h"

#include <QEvent>
#include <QLayout>
#include <QToolButton>

namespace {
// Between an icon and its label, as the toolkit's styles draw a tool button.
constexpr int kLabelGap = 6;
// Labels come back only with this much room to spare, so a width near the limit does not flicker.
constexpr int kSlack = 12;
} // namespace

ToolRowFit::ToolRowFit(QWidget *row)
    : QObject(row)
    , m_row(row)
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

void ToolRowFit::fit()
{
    const QLayout *layout = m_row->layout();
    if (!layout)
        return;
    int needed = layout->contentsMargins().left() + layout->contentsMargins().right();
    std::vector<QToolButton *> buttons;
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget());
        if (!button || button->isHidden())
            continue;
        buttons.push_back(button);
        ++shown;
        int width = button->sizeHint().width();
        // An icon-only button is measured as it would be with its label.
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->text().isEmpty())
            width += kLabelGap + button->fontMetrics().horizontalAdvance(button->text());
        needed += width;
    }
    needed += std::max(0, shown - 1) * std::max(0, layout->spacing());
    const bool labels = m_labels ? needed <= m_row->width() : needed + kSlack <= m_row->width();
    m_labels = labels;
    for (QToolButton *button : buttons)
        button->setToolButtonStyle(labels ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}
