#pragma once

#include <QLabel>

// One line of text cut with an ellipsis to whatever width the layout gives it.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // Which end loses characters; the right one unless told.
    void setElideMode(Qt::TextElideMode mode)
    {
        m_mode = mode;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode = Qt::ElideRight;
};
