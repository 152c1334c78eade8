#ifndef PITMAZE_TESTS_E2E_SCREEN_CAPTURE_H
#define PITMAZE_TESTS_E2E_SCREEN_CAPTURE_H

// Reads what a window of the X display shows, so that the test can see the
// editor as the user does.

#include "gfx/rgb_image.h"

struct _XDisplay;

class ScreenCapture
{
public:
    // Connects to the display named by DISPLAY.
    ScreenCapture();
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The pixels of the whole window, or an empty picture when the window
    // cannot be read (gone, not mapped).
    RgbImage Capture(unsigned long window);

private:
    _XDisplay* m_display = nullptr;
    void (*m_previousHandler)() = nullptr;  // the display's error handler before ours
};

#endif
