#pragma once

#include "board/ButtonDef.h"

#include <QVariantAnimation>
#include <QWidget>

// One button of the tag list: swatch, continuous-mode switch and name; lit while its TAG runs.
class TagRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    TagRow(const ButtonDef &button, QWidget *parent = nullptr);

    const QString &buttonId() const { return m_button.id; }
    void setRunning(bool running);
    bool isRunning() const { return m_running; }

signals:
    void pressed(const QString &buttonId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ButtonDef m_button;
    bool m_running = false;
    double m_lit = 0; // 0 dark, 1 lit; animated over 200 ms
    QVariantAnimation m_fade;
};
