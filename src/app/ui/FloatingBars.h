#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

// Bars that float over the bottom of a page, stacked from the bottom up in the order given: as
// they come and go they cover the page's lowest strip and move nothing the analyst may be about to
// click. The bars are children of the page and in no layout.
class FloatingBars : public QObject
{
    Q_OBJECT
public:
    FloatingBars(QWidget *page, std::vector<QWidget *> bottomUp);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_page;
    std::vector<QPointer<QWidget>> m_bars;
};
