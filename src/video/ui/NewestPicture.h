#pragma once

#include <QImage>

#include <mutex>

// The newest picture drawn, handed from the thread that draws it to the view that shows it. A
// picture once handed over is never written again, so the view may keep it while the next one is
// drawn.
class NewestPicture
{
public:
    void publish(QImage picture);
    // A null picture before the first.
    QImage take() const;

private:
    mutable std::mutex m_mutex;
    QImage m_picture;
};
