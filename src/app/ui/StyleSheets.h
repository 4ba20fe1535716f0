#pragma once

#include <QWidget>

// Setting a style sheet re-polishes the widget even when nothing changed, which views that refresh
// on every press cannot afford.
inline void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
