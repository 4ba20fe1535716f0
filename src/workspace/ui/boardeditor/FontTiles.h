#pragma once

#include "board/BoardEnums.h"

#include <QWidget>

// Four tiles showing "Aa" at the caption sizes of the four font presets; the current one is
// outlined and a click picks another.
class FontTiles : public QWidget
{
    Q_OBJECT
public:
    explicit FontTiles(QWidget *parent = nullptr);

    void setCurrent(FontPreset font);
    FontPreset current() const { return m_current; }
    QRect tileRect(FontPreset font) const;
    QSize sizeHint() const override { return {260, 58}; }

signals:
    void picked(FontPreset font);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    FontPreset m_current = FontPreset::medium;
};
