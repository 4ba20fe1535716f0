#pragma once

#include <QWidget>

class QLabel;
class Workspace;

// The match clock under the board, following the published match time.
class ClockBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 42;

    explicit ClockBar(Workspace &workspace, QWidget *parent = nullptr);

    QString timeText() const;

private:
    void refresh();

    Workspace &m_workspace;
    QLabel *m_time;
    QLabel *m_state;
};
