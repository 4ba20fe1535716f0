#pragma once

#include "app/Tr.h"
#include "workspace/layout/PaneBarGesture.h"

#include <QTimer>
#include <QWidget>

class Settings;

// Stands in for a hidden pane: a chevron pointing where the pane shows and the bar's text,
// highlighted under the pointer. A click, or a drag the way the chevron points, asks to show it.
// Bars that show a pane sideways stand upright along the window's side with the pane's name
// written along them and a tooltip after a rest.
class HiddenPaneBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 28;
    static constexpr int kSideWidth = 26;

    HiddenPaneBar(Tr text, ShowDirection direction, Settings &settings, QWidget *parent = nullptr);

    QString text() const;

signals:
    void showRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool upright() const;

    Tr m_text;
    ShowDirection m_direction;
    Settings &m_settings;
    PaneBarGesture m_gesture;
    bool m_hovered = false;
    QTimer m_tooltip;
};
