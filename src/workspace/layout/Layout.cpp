/*
 * Holds the pane layout, makes each change to it inside a commit batch run, and writes it to the
 * store. Showing, resetting and menu choices save at once, while hiding saves through a
 * zero-interval timer. A divider drag goes from begin through its moves to the end, and is over
 * early when it hides a pane.
 */
#include "workspace/layout/Layout.h"

Layout::Layout(CommitBatch &commits)
    : m_commits(commits)
{
    m_saveAfterRepaint.setSingleShot(true);
    // Starting the timer again while it is pending restarts it, so hides made in one go share one
    // write.
    m_saveAfterRepaint.setInterval(0);
    QObject::connect(&m_saveAfterRepaint, &QTimer::timeout, [this] { save(); });
}

void Layout::setStore(JsonStore store)
{
    m_store = std::move(store);
    m_commits.run(Change::layout, [&] { m_state = layoutFromJson(m_store->read()); });
}

void Layout::save()
{
    if (m_store)
        m_store->write(layoutToJson(m_state));
}

void Layout::hidePane(Pane pane)
{
    m_commits.run(Change::layout, [&] {
        ::hidePane(m_state, pane);
        // With the drag gone, later moves and the end of the drag return early.
        m_dividerDrag.reset();
    });
    m_saveAfterRepaint.start();
}

void Layout::showPane(Pane pane)
{
    m_commits.run(Change::layout | Change::focus, [&] { ::showPane(m_state, pane); });
    save();
}

void Layout::applyViewChoice(const QString &value)
{
    m_commits.run(Change::layout | Change::focus, [&] { ::applyViewChoice(m_state, value); });
    save();
}

void Layout::beginDividerDrag(Divider divider, const HeldSizes &held)
{
    m_dividerDrag.emplace(divider, m_state, held);
}

void Layout::dragDivider(double d, double width, double height, double columnFree)
{
    if (!m_dividerDrag)
        return;
    m_commits.run(Change::layout, [&] {
        // The pane is held in its own optional, so hidePane may destroy the drag here; the second
        // hiding changes nothing more in the state.
        if (const auto hidden = m_dividerDrag->move(m_state, d, width, height, columnFree))
            hidePane(*hidden);
    });
}

void Layout::endDividerDrag()
{
    if (!m_dividerDrag)
        return;
    m_dividerDrag.reset();
    save();
    m_commits.add(Change::focus);
}

void Layout::resetDivider(Divider divider)
{
    m_commits.run(Change::layout | Change::focus, [&] { ::resetDivider(m_state, divider); });
    save();
}
