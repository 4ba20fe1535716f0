#pragma once

#include <QWidget>

#include <functional>

// The one window. It reports its first painted frame, after which the last match is reopened.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // The content is the shell, with whatever stands above it.
    explicit MainWindow(QWidget *content, QWidget *parent = nullptr);

    // Asked when the analyst closes the window; false keeps it open.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

signals:
    void firstFrameShown();
    void closing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_painted = false;
    std::function<bool()> m_closeGuard;
};
