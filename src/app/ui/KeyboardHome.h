#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to its home widget (a page whose keys are Delete, the arrows or the
// board keys) when a mouse click leaves it on a control inside `area` that takes no text: a
// checkbox, a colour, a button, a slider. Text fields, spin boxes and widgets with the property
// kTakesKeys set keep it; so do popups and dialogs, which are windows of their own.
class KeyboardHome : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kTakesKeys = "takesKeys";

    KeyboardHome(QWidget *area, QWidget *home);

private:
    void onFocusChanged(QWidget *now);

    QPointer<QWidget> m_area;
    QPointer<QWidget> m_home;
};
