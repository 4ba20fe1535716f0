#pragma once

#include "app/ui/Theme.h"
#include "video/MediaLibrary.h"
#include "video/ui/PictureRenderer.h"

#include <QApplication>

#include <clocale>

// The application of a benchmark that shows the window as the program does: OpenGL contexts
// shared for the picture (set before the application is made), numbers printed with a point,
// libmpv ready and the window's theme.
class WindowBenchApp
{
public:
    WindowBenchApp(int &argc, char **argv)
        : m_shared((PictureRenderer::prepareApplication(), true))
        , m_app(argc, argv)
    {
        std::setlocale(LC_NUMERIC, "C");
        m_ready = initialiseMediaLibrary().ok();
        Theme::apply(m_app);
    }
    // False when libmpv could not be set up.
    bool ready() const { return m_ready; }

private:
    bool m_shared;
    QApplication m_app;
    bool m_ready = false;
};
