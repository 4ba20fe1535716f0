#pragma once

#include <QLabel>

// One line of text cut with an ellipsis to whatever width the layout gives it.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
