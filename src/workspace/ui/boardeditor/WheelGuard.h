#pragma once

#include <QObject>

class QWidget;

// Lets the wheel scroll the panel past a drop-down or slider instead of changing its value; the
// control takes the wheel only once it has the keyboard focus (after a click).
class WheelGuard : public QObject
{
    Q_OBJECT
public:
    static void protect(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
