#ifndef PITMAZE_GFX_RGB_IMAGE_H
#define PITMAZE_GFX_RGB_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture of 8-bit RGB pixels, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3 bytes

    RgbImage() = default;
    // A black picture.
    RgbImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 3, 0) {}
    RgbImage(int w, int h, uint32_t rgb) : width(w), height(h)
    {
        pixels.resize(size_t(w) * size_t(h) * 3);
        FillRect(0, 0, w, h, rgb);
    }

    uint8_t* Pixel(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
    const uint8_t* Pixel(int x, int y) const
    {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }

    // Fills the rectangle with a colour given as 0xRRGGBB; the caller keeps
    // it inside the picture.
    void FillRect(int left, int top, int w, int h, uint32_t rgb)
    {
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                uint8_t* p = Pixel(x, y);
                p[0] = uint8_t(rgb >> 16);
                p[1] = uint8_t(rgb >> 8);
                p[2] = uint8_t(rgb);
            }
        }
    }
};

#endif
