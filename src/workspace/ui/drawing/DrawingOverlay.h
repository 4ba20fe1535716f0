#pragma once

#include "app/Micros.h"
#include "app/Tr.h"
#include "core/DrawingCache.h"
#include "workspace/Changes.h"
#include "workspace/drawing/DrawingRoom.h"

#include <QWidget>

#include <vector>

class QAction;
class QToolButton;
class Settings;
class Workspace;

// Lies over the video view. It shows the still at the frame on screen, drawn by the same painter
// an export uses, and in draw mode takes the pointer for the drawing tools, with their bar along
// its top. Outside draw mode the pointer passes through to the view.
class DrawingOverlay : public QWidget
{
    Q_OBJECT
public:
    DrawingOverlay(Workspace &workspace, Settings &settings, QWidget *parent);

    // The picture inside the overlay: the video's shown size fitted and centred, as libmpv draws.
    QRectF pictureRect() const;
    void refresh(Changes changes);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Choice
    {
        QToolButton *button;
        Tr tip;
    };
    struct MenuChoice
    {
        QAction *action;
        Tr label;
    };
    void buildBar();
    QToolButton *barButton(const char *objectName, const QString &glyph, const QColor &colour);
    // A bar button that opens a menu of choices.
    QToolButton *menuButton(const char *objectName);
    void retranslate();
    void showChoices();
    void placeBar();
    // A still on screen or draw mode: there is something to paint over the picture.
    bool hasSomethingToShow() const;
    // Repaints when something is shown now or was at the last paint, to draw it or clear it.
    void updateIfShowing();

    Workspace &m_workspace;
    Settings &m_settings;
    QWidget *m_bar = nullptr;
    std::vector<std::pair<DrawingTool, Choice>> m_tools;
    Choice m_colour{};
    std::vector<std::pair<std::uint32_t, MenuChoice>> m_colours;
    Choice m_width{};
    std::vector<std::pair<double, MenuChoice>> m_widths;
    // Its text and tip follow the still on screen, not the language alone.
    QToolButton *m_hold = nullptr;
    std::vector<std::pair<Micros, QAction *>> m_holds;
    // The drawings the pointer leaves alone, painted once for all its moves.
    DrawingCache m_settled;
    // The last paint drew over the picture.
    bool m_showing = false;
    Choice m_delete{};
    Choice m_done{};
};
