/*
 * Watches a page and its bars through an event filter and restacks the bars when the page resizes
 * or a bar is shown, hidden or asks for layout. Each pass starts from the page's current size, so
 * no earlier position matters.
 */
#include "app/ui/FloatingBars.h"

#include <QEvent>
#include <QWidget>

FloatingBars::FloatingBars(QWidget *page, std::vector<QWidget *> bottomUp)
    : QObject(page)
    , m_page(page)
{
    page->installEventFilter(this);
    for (QWidget *bar : bottomUp) {
        bar->installEventFilter(this);
        m_bars.emplace_back(bar);
    }
    place();
}

bool FloatingBars::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // A bar's own resize is left out, because place() causes it through setGeometry().
        if (watched == m_page)
            place();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        if (watched != m_page)
            place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FloatingBars::place()
{
    const int width = m_page->width();
    int bottom = m_page->height();
    for (const QPointer<QWidget> &bar : m_bars) {
        // isHidden() rather than isVisible(), so bars on a page not yet shown still get their
        // place.
        if (!bar || bar->isHidden())
            continue;
        const int height = std::max(bar->minimumHeight(),
                                    bar->hasHeightForWidth() ? bar->heightForWidth(width)
                                                             : bar->sizeHint().height());
        // On a page 600 high, bars of 40 and 30 get their tops at 560 and 530.
        bottom -= height;
        bar->setGeometry(0, bottom, width, height);
        bar->raise();
    }
}
