// The workspace's pane layout: hiding and showing panes, the dividers and the View menu, each
// saved to "layout.json" when it ends.
#include "workspace/Workspace.h"

#include <QTimer>

// Changes the pane layout held in m_layout and writes it to the store given to setLayoutStore. A
// divider drag runs from beginDividerDrag through dragDivider to endDividerDrag, which share
// m_dividerDrag; it is empty when no drag is running. Moves within a drag change the layout
// without a write, which comes when the drag ends or hides a pane.
void Workspace::setLayoutStore(JsonStore store)
{
    m_layoutStore = std::move(store);
    commit(Change::layout, [&] { m_layout = layoutFromJson(m_layoutStore->read()); });
}

void Workspace::saveLayout()
{
    // Until a store is set, changes live in memory only.
    if (m_layoutStore)
        m_layoutStore->write(layoutToJson(m_layout));
}

int Workspace::tagButtonCount() const
{
    return static_cast<int>(
        std::count_if(m_board.buttons.begin(), m_board.buttons.end(), [](const ButtonDef &button) {
            return button.kind == ButtonKind::category;
        }));
}

void Workspace::hidePane(Pane pane)
{
    commit(Change::layout, [&] {
        ::hidePane(m_layout, pane);
        // Hiding a pane ends a running drag, so further dragDivider calls return at once.
        m_dividerDrag.reset();
    });
    // After the window has drawn the change, so hiding never waits for the disk.
    QTimer::singleShot(0, this, [this] { saveLayout(); });
}

void Workspace::showPane(Pane pane)
{
    commit(Change::layout | Change::focus, [&] { ::showPane(m_layout, pane); });
    saveLayout();
}

void Workspace::applyViewChoice(const QString &value)
{
    commit(Change::layout | Change::focus, [&] { ::applyViewChoice(m_layout, value); });
    saveLayout();
}

void Workspace::beginDividerDrag(Divider divider, const HeldSizes &held)
{
    m_dividerDrag.emplace(divider, m_layout, held);
}

void Workspace::dragDivider(double d, double width, double height, double columnFree)
{
    if (!m_dividerDrag)
        return;
    commit(Change::layout, [&] {
        // The result is kept in a local because hidePane resets m_dividerDrag, which produced it.
        // hidePane also queues the save, so endDividerDrag then finds no drag and returns.
        if (const auto hidden = m_dividerDrag->move(m_layout, d, width, height, columnFree))
            hidePane(*hidden);
    });
}

void Workspace::endDividerDrag()
{
    if (!m_dividerDrag)
        return;
    m_dividerDrag.reset();
    saveLayout();
    requestFocus();
}

void Workspace::resetDivider(Divider divider)
{
    commit(Change::layout | Change::focus, [&] { ::resetDivider(m_layout, divider); });
    saveLayout();
}
