#pragma once

#include "board/ui/BoardRenderer.h"

#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Input m_input;
    BoardRenderer m_renderer;
};
