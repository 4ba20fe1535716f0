/*
 * Holds one content widget edge to edge and turns two events into signals: the first paint, once,
 * and a close that goes ahead.
 */
#include "app/ui/MainWindow.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *content, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("main-window"));
    setWindowTitle(QStringLiteral("Kavrin"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    resize(1600, 900);
    setMinimumSize(1000, 600);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // Queued, so that the frame is finished before anything heavier starts.
    QTimer::singleShot(0, this, &MainWindow::firstFrameShown);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // With no guard set the close goes ahead. A refusal returns before closing() is emitted, so
    // listeners never act on a window that stays.
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    emit closing();
    QWidget::closeEvent(event);
}
