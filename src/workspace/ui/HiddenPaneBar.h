#pragma once

#include "app/Tr.h"
#include "workspace/PaneBarGesture.h"

#include <QWidget>

class Settings;

// Stands in for a hidden pane: a chevron pointing where the pane shows and the bar's text,
// highlighted under the pointer. A click, or a drag the way the chevron points, asks to show it.
class HiddenPaneBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 28;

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
    Tr m_text;
    ShowDirection m_direction;
    Settings &m_settings;
    PaneBarGesture m_gesture;
    bool m_hovered = false;
};
