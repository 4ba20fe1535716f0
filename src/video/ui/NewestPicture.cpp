#include "video/ui/NewestPicture.h"

#include <utility>

void NewestPicture::publish(QImage picture)
{
    // The old picture is let go of outside the lock: freeing it may take a moment.
    QImage old;
    {
        const std::lock_guard lock(m_mutex);
        old = std::exchange(m_picture, std::move(picture));
    }
}

QImage NewestPicture::take() const
{
    const std::lock_guard lock(m_mutex);
    return m_picture;
}
