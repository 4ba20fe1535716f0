#pragma once

#include <QTimer>
#include <QWidget>

class Settings;

// The handle between two panes: a thin line that thickens and lights up under the pointer, a
// resize cursor, and after a rest the tooltip "Drag to resize. Double-click to reset.". It reports
// the movement along its axis; the layout decides what the movement does.
class PaneDivider : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kThickness = 7;

    // A vertical divider sits between side by side panes and moves horizontally.
    PaneDivider(Qt::Orientation orientation, Settings &settings, QWidget *parent = nullptr);

signals:
    void dragStarted();
    void dragged(double movement);
    void dragFinished();
    void resetRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double along(const QPointF &globalPosition) const;
    void setHovered(bool hovered);

    Qt::Orientation m_orientation;
    Settings &m_settings;
    bool m_hovered = false;
    bool m_dragging = false;
    double m_last = 0;
    QTimer m_tooltip;
};
