#pragma once

#include <memory>

// Keys pressed through the display server, as a keyboard's are: the program receives them from
// the window system like any other, not as events posted into its queue. Needs the X display the
// window is on (DISPLAY, xvfb-run) with its focus on the window. The X headers stay in the source:
// their macros clash with the toolkit's names.
class DisplayKeys
{
public:
    DisplayKeys();
    ~DisplayKeys();
    DisplayKeys(const DisplayKeys &) = delete;
    DisplayKeys &operator=(const DisplayKeys &) = delete;

    // False without a display that can be sent keys.
    bool ready() const;
    // Presses and releases the key named `key` as X names its symbols ("s", "F1").
    void click(const char *key);

private:
    struct Display;
    std::unique_ptr<Display> m_display;
};
