#pragma once

#include <QWidget>

class Shell;

// The one window. It reports its first painted frame, after which the last match is reopened.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(Shell *shell, QWidget *parent = nullptr);

signals:
    void firstFrameShown();
    void closing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_painted = false;
};
