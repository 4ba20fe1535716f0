#pragma once

#include "workspace/layout/PaneLayout.h"

#include <QWidget>

class ClipList;
class HiddenPaneBar;
class PaneDivider;
class Settings;
class TagList;
class TimelinePane;
class VideoColumn;
class Workspace;

// The tagging tab's body: the tag list, the video column and the clip list side by side with the
// timeline under them, each with its divider or, when hidden, the bar that stands in for it. The
// arrangement follows the workspace's layout, held within the space the window gives.
class TaggingArea : public QWidget
{
    Q_OBJECT
public:
    TaggingArea(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    TagList *tagList() const { return m_tagList; }
    ClipList *clipList() const { return m_clipList; }
    VideoColumn *videoColumn() const { return m_videoColumn; }
    TimelinePane *timeline() const { return m_timeline; }
    HeldSizes heldSizes() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    void wireDivider(PaneDivider *divider, Divider which);

    Workspace &m_workspace;
    TagList *m_tagList;
    PaneDivider *m_tagsDivider;
    HiddenPaneBar *m_tagsBar;
    VideoColumn *m_videoColumn;
    PaneDivider *m_clipsDivider;
    ClipList *m_clipList;
    HiddenPaneBar *m_clipsBar;
    PaneDivider *m_timelineDivider;
    TimelinePane *m_timeline;
    HiddenPaneBar *m_timelineBar;
    // Whether each side pane was folded at the last arrangement: one coming back starts afresh.
    bool m_tagsWereHidden = false;
    bool m_clipsWereHidden = false;
};
