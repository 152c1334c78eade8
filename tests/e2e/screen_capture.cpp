#include "tests/e2e/screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window can vanish between finding it and reading it; the default
// handler would end the test program for that.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The position of the lowest set bit of a colour mask and its width, to
// take one 8-bit channel out of a pixel value.
uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<uint8_t>(value * 255 / maximum);
}

}  // namespace

ScreenCapture::ScreenCapture()
{
    m_display = XOpenDisplay(nullptr);
    if (m_display)
        m_previousHandler = reinterpret_cast<void (*)()>(XSetErrorHandler(IgnoreXError));
}

ScreenCapture::~ScreenCapture()
{
    if (m_display) {
        XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previousHandler));
        XCloseDisplay(m_display);
    }
}

RgbImage ScreenCapture::Capture(unsigned long window)
{
    RgbImage picture;
    if (!m_display)
        return picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return picture;
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture = RgbImage(attributes.width, attributes.height, 0);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* rgb = picture.Pixel(x, y);
            rgb[0] = Channel(pixel, image->red_mask);
            rgb[1] = Channel(pixel, image->green_mask);
            rgb[2] = Channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}
