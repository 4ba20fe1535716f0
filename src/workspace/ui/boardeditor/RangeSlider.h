#pragma once

#include <QWidget>

// A horizontal slider with two handles over whole steps from minimum to maximum; the left handle
// never passes the right one. A press picks the nearer handle and drags it.
class RangeSlider : public QWidget
{
    Q_OBJECT
public:
    RangeSlider(int minimum, int maximum, QWidget *parent = nullptr);

    void setValues(int left, int right);
    int left() const { return m_left; }
    int right() const { return m_right; }
    // The centre of a handle standing at that value, in this widget.
    QPoint handleCentre(int value) const;
    QSize sizeHint() const override { return {260, 24}; }

signals:
    // Only while the user moves a handle.
    void moved(int left, int right);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAt(double x) const;
    void dragTo(double x);

    int m_minimum;
    int m_maximum;
    int m_left;
    int m_right;
    enum class Handle { none, left, right } m_dragging = Handle::none;
};
