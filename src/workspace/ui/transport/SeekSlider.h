#pragma once

#include <QSlider>

#include <functional>

class QProxyStyle;

// The video's scrubber: a click anywhere on the track goes there at once (a plain slider only
// pages towards it), and the time under the pointer shows beside it.
class SeekSlider : public QSlider
{
    Q_OBJECT
public:
    explicit SeekSlider(QWidget *parent = nullptr);
    ~SeekSlider() override;

    // The text for a value under the pointer; no tip without one.
    void setValueText(std::function<QString(int value)> text) { m_valueText = std::move(text); }
    // The value a horizontal position on the track stands for.
    int valueAt(int x) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QProxyStyle *m_style;
    std::function<QString(int)> m_valueText;
};
