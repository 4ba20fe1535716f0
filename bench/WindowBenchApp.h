#pragma once

#include "app/ui/Theme.h"
#include "video/MediaLibrary.h"

#include <QApplication>

#include <clocale>

// The application of a benchmark that shows the window as the program does: numbers printed with
// a point, libmpv ready and the window's theme.
class WindowBenchApp
{
public:
    WindowBenchApp(int &argc, char **argv)
        : m_app(argc, argv)
    {
        std::setlocale(LC_NUMERIC, "C");
        m_ready = initialiseMediaLibrary().ok();
        Theme::apply(m_app);
    }
    // False when libmpv could not be set up.
    bool ready() const { return m_ready; }

private:
    QApplication m_app;
    bool m_ready = false;
};
