#pragma once

#include "app/Language.h"
#include "workspace/clips/ClipRows.h"

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QPushButton;
class QMenu;
class Settings;
class Workspace;
class ClipRowsCanvas;

// The clips of the match grouped by tag, with filters, picking and the clip menu. It draws the
// workspace's state and changes it only through workspace operations.
class ClipList : public QWidget
{
    Q_OBJECT
public:
    ClipList(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    // The clip export; installed by the export layer.
    void setExportAction(std::function<void()> exportClips)
    {
        m_exportClips = std::move(exportClips);
    }

    // The filter buttons' state, which the selection keeps.
    ClipFilter filter() const;
    void setFilter(ClipFilter filter);
    // The rows as drawn, and whether a TAG's group is folded.
    const std::vector<ClipRow> &rows() const { return m_rows; }
    bool isCollapsed(const QString &buttonId) const { return m_collapsed.contains(buttonId); }
    // Screen geometry of a clip row, for clicks in tests and for the menu.
    QRect clipRowRect(const TagEventPtr &clip) const;
    void clickClip(const TagEventPtr &clip, Qt::KeyboardModifiers modifiers);
    QMenu *openClipMenu(const TagEventPtr &clip, const QPoint &globalPosition);
    void toggleGroup(const QString &buttonId);
    // The pane is shown again after being folded away: no filter, every group open, no anchor.
    void startAfresh();

private:
    // Scrolls the selected clip's row into view, wherever the selection came from.
    void revealSelected();
    std::vector<ClipRow> rowsWith(const QSet<QString> &collapsed) const;
    void rebuild();
    // Texts that change only with the language.
    void retranslate();
    // What the clips, the selection and the width decide: counts, the picked bar, the empty text.
    void refreshState();
    void onLiveTime();

    Workspace &m_workspace;
    Settings &m_settings;
    std::function<void()> m_exportClips;
    QSet<QString> m_collapsed;
    TagEventPtr m_anchor;
    std::vector<ClipRow> m_rows;

    QLabel *m_title;
    QWidget *m_narrowingBar;
    QLabel *m_narrowingText;
    QToolButton *m_filterButtons[3];
    QLabel *m_count;
    QWidget *m_selectionBar;
    QLabel *m_selectedLabel;
    QPushButton *m_exportButton;
    QPushButton *m_deleteButton;
    QToolButton *m_clearButton;
    QStackedWidget *m_body;
    QScrollArea *m_scroll;
    ClipRowsCanvas *m_canvas;
    QLabel *m_emptyText;
};
