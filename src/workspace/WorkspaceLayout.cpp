// The workspace's pane layout: hiding and showing panes, the dividers and the View menu, each
// saved to "layout.json" when it ends.
#include "workspace/Workspace.h"

#include <QTimer>

void Workspace::setLayoutStore(JsonStore store)
{
    m_layoutStore = std::move(store);
    update([&] { m_layout = layoutFromJson(m_layoutStore->read()); });
}

void Workspace::saveLayout()
{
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
    update([&] {
        ::hidePane(m_layout, pane);
        m_dividerDrag.reset();
    });
    // After the window has drawn the change, so hiding never waits for the disk.
    QTimer::singleShot(0, this, [this] { saveLayout(); });
}

void Workspace::showPane(Pane pane)
{
    update([&] { ::showPane(m_layout, pane); });
    saveLayout();
    emit focusRequested();
}

void Workspace::applyViewChoice(const QString &value)
{
    update([&] { ::applyViewChoice(m_layout, value); });
    saveLayout();
    emit focusRequested();
}

void Workspace::beginDividerDrag(Divider divider, const HeldSizes &held)
{
    m_dividerDrag.emplace(divider, m_layout, held);
}

void Workspace::dragDivider(double d, double width, double height, double columnFree)
{
    if (!m_dividerDrag)
        return;
    std::optional<Pane> hidden;
    update([&] { hidden = m_dividerDrag->move(m_layout, d, width, height, columnFree); });
    if (hidden)
        hidePane(*hidden);
}

void Workspace::endDividerDrag()
{
    if (!m_dividerDrag)
        return;
    m_dividerDrag.reset();
    saveLayout();
    emit focusRequested();
}

void Workspace::resetDivider(Divider divider)
{
    update([&] { ::resetDivider(m_layout, divider); });
    saveLayout();
    emit focusRequested();
}
