#pragma once

#include "board/ButtonDef.h"

#include <QWidget>

#include <vector>

// The running TAGs as wrapped, coloured chips under the tag list.
class RunningChips : public QWidget
{
    Q_OBJECT
public:
    explicit RunningChips(QWidget *parent = nullptr);

    void setChips(std::vector<ButtonDef> running);
    const std::vector<ButtonDef> &chips() const { return m_chips; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The names as the chips show them at the current width: whole wherever a chip has room.
    QStringList shownNames() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QRectF> layoutFor(int width) const;

    std::vector<ButtonDef> m_chips;
};
