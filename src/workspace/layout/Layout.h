#pragma once

#include "app/JsonStore.h"
#include "workspace/Commit.h"
#include "workspace/layout/PaneLayout.h"

#include <QTimer>

#include <optional>

// The panes of the tagging tab: their sizes, which are hidden, a divider being dragged, and
// "layout.json" when a store is set. Each change is saved as it ends: a pane hidden (after the
// next repaint, so hiding never waits for the disk), shown, a divider let go of or reset, a View
// menu choice.
class Layout
{
public:
    explicit Layout(CommitBatch &commits);

    const LayoutState &state() const { return m_state; }
    void setStore(JsonStore store);

    void hidePane(Pane pane);
    void showPane(Pane pane);
    void applyViewChoice(const QString &value);
    void beginDividerDrag(Divider divider, const HeldSizes &held);
    // Movement along the divider's axis, with the window's width and height and the middle
    // column's free height.
    void dragDivider(double d, double width, double height, double columnFree);
    void endDividerDrag();
    void resetDivider(Divider divider);

private:
    void save();

    CommitBatch &m_commits;
    LayoutState m_state;
    std::optional<JsonStore> m_store;
    std::optional<DividerDrag> m_dividerDrag;
    QTimer m_saveAfterRepaint;
};
