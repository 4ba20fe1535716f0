#pragma once

#include "board/ButtonDef.h"

#include <QWidget>

#include <vector>

// A colour preview (the colour with its "#RRGGBB" in a readable text colour) above a palette of
// 22-unit squares; the square of the current colour is outlined.
class ColorChooser : public QWidget
{
    Q_OBJECT
public:
    ColorChooser(std::vector<Argb> palette, QWidget *parent = nullptr);

    void setCurrent(Argb colour);
    Argb current() const { return m_current; }
    // Where the palette's square of that index lies, in this widget.
    QRect squareRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static QString hexText(Argb colour);

signals:
    void picked(Argb colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int columns(int width) const;

    std::vector<Argb> m_palette;
    Argb m_current = 0;
};
