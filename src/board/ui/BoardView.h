#pragma once

#include "board/BoardEditing.h"
#include "board/ui/BoardRenderer.h"

#include <QWidget>

#include <optional>

// The coding board on screen. It draws what it is given and reports presses; it keeps no match
// data of its own.
class BoardView : public QWidget
{
    Q_OBJECT
public:
    struct Input
    {
        Board board{};
        QString flashId{};
        std::function<bool(const QString &)> isRunning{};
        std::function<int(const QString &)> labelUses{};
        bool editing = false;
        QString selectedId{};
    };

    explicit BoardView(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const { return m_input; }
    BoardGeometry geometryNow() const { return BoardGeometry::fit(size()); }

signals:
    // Tagging mode: a pointer went down on a button.
    void pressed(const QString &buttonId);
    // Editing mode: a button was picked, or the background tapped (an empty id).
    void selectRequested(const QString &buttonId);
    // Editing mode: a dragged or resized button's new rectangle, in board units.
    void boundsChanged(const QString &buttonId, const QRectF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // One drag in editing mode: the button, its rectangle and the pointer when it began, and the
    // corner when a handle is dragged.
    struct Drag
    {
        QString id;
        QRectF start;
        QPointF pointer;
        std::optional<BoardEditing::Corner> corner;
    };

    void pressWhileEditing(QPointF boardPoint);
    const ButtonDef *selectedButton() const;
    void updateCursor(QPointF boardPoint);

    Input m_input;
    BoardRenderer m_renderer;
    std::optional<Drag> m_drag;
    bool m_backgroundPressed = false;
};
