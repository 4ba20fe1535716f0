#pragma once

#include <QWidget>

class ElidedLabel;
class QLabel;
class QToolButton;
class Settings;
class TimelineCanvas;
class Workspace;

// The timeline pane: its header (title, the hint, the span and the two zoom buttons) above the
// canvas with the ruler, the lanes and the overview bar.
class TimelinePane : public QWidget
{
    Q_OBJECT
public:
    TimelinePane(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    TimelineCanvas *canvas() const { return m_canvas; }
    QString hintText() const;
    QString spanText() const;

private:
    void refresh();

    Workspace &m_workspace;
    Settings &m_settings;
    QLabel *m_title;
    ElidedLabel *m_hint;
    QLabel *m_span;
    QToolButton *m_showMore;
    QToolButton *m_showLess;
    TimelineCanvas *m_canvas;
};
