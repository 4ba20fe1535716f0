#pragma once

#include "workspace/clips/ClipRows.h"

#include <QWidget>

class QFontMetrics;

class ClipList;
class Settings;
class Workspace;

// Paints the clip list's rows and turns clicks into its operations. Painting only the visible
// rows keeps a thousand-clip match as quick to redraw as a short one.
class ClipRowsCanvas : public QWidget
{
    Q_OBJECT
public:
    enum class Zone { none, header, body, more, good, bad, star, stills };
    struct Hit
    {
        int row = -1;
        Zone zone = Zone::none;
    };

    static constexpr int kHeaderHeight = 30;
    static constexpr int kClipHeight = 48;
    static constexpr int kNoteLineHeight = 16;

    ClipRowsCanvas(ClipList &list, Workspace &workspace, const Settings &settings);

    // Row tops and the total height, for the current rows and width.
    void relayout();
    int rowTop(int row) const { return m_tops.at(row); }
    int rowHeight(int row) const;
    Hit hitAt(const QPoint &point) const;
    QRect zoneRect(int row, Zone zone) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paintHeader(QPainter &painter, const ClipRow &row, const QRect &rect) const;
    void paintClip(QPainter &painter, int index, const QRect &rect) const;
    int noteLines(const TagEvent &event, const QFontMetrics &metrics) const;

    ClipList &m_list;
    Workspace &m_workspace;
    const Settings &m_settings;
    // Each row's top, and after the last one the height of all rows.
    std::vector<int> m_tops;
};
