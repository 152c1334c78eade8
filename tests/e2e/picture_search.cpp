/*
 * Compares RGB pictures byte for byte, with no tolerance for colour. The search tries places row
 * by row and the check tests one given place; both rest on the same pixel scan, which skips a
 * frame of margin pixels. That scan does no bounds checks, so each caller first makes sure that
 * the part lies inside the whole.
 */
#include "tests/e2e/picture_search.h"

#include <cstdio>
#include <cstring>

namespace {

// Pixels lie row after row, three bytes each: in a picture 100 wide, (2, 1) starts at byte (100 +
// 2) * 3 = 306. The coordinates must be inside the picture.
const uint8_t* PixelAt(const RgbImage& picture, int x, int y)
{
    return &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
}

bool SamePixel(const RgbImage& a, int ax, int ay, const RgbImage& b, int bx, int by)
{
    return std::memcmp(PixelAt(a, ax, ay), PixelAt(b, bx, by), 3) == 0;
}

// The first pixel of `part` (inside the margin) that `whole` shows
// differently at `place`, as (x, y) in `part`; (-1, -1) when none.
PicturePlace FirstDifference(const RgbImage& whole, const RgbImage& part, PicturePlace place,
                             int margin)
{
    for (int y = margin; y < part.height - margin; ++y) {
        for (int x = margin; x < part.width - margin; ++x) {
            if (!SamePixel(whole, place.x + x, place.y + y, part, x, y))
                return PicturePlace{x, y};
        }
    }
    return PicturePlace{};
}

bool Fits(const RgbImage& whole, const RgbImage& part, PicturePlace place)
{
    return place.x >= 0 && place.y >= 0 && place.x + part.width <= whole.width
        && place.y + part.height <= whole.height;
}

}  // namespace

PicturePlace FindPicture(const RgbImage& whole, const RgbImage& part, int margin, int maxLeft)
{
    const int lastLeft = whole.width - part.width;
    const int lastTop = whole.height - part.height;
    // maxLeft is exclusive: with lastLeft 50, a maxLeft of 10 gives limit 9, and -1 gives 50. A
    // part larger than the whole makes a last position negative, so the loops never run.
    const int limit = maxLeft >= 0 && maxLeft - 1 < lastLeft ? maxLeft - 1 : lastLeft;
    for (int y = 0; y <= lastTop; ++y) {
        for (int x = 0; x <= limit; ++x) {
            // A cheap test of one pixel before the whole comparison.
            if (!SamePixel(whole, x + margin, y + margin, part, margin, margin))
                continue;
            if (!FirstDifference(whole, part, PicturePlace{x, y}, margin).Found())
                return PicturePlace{x, y};
        }
    }
    return PicturePlace{};
}

bool ShowsPicture(const RgbImage& whole, const RgbImage& part, PicturePlace place, int margin,
                  std::string* where)
{
    if (!Fits(whole, part, place)) {
        if (where)
            *where = "the picture lies outside the window";
        return false;
    }
    const PicturePlace difference = FirstDifference(whole, part, place, margin);
    if (!difference.Found())
        return true;
    if (where) {
        // The difference is counted from the part's corner, so the place is added to reach the
        // same pixel in the whole.
        const uint8_t* shown = PixelAt(whole, place.x + difference.x, place.y + difference.y);
        const uint8_t* wanted = PixelAt(part, difference.x, difference.y);
        char text[160];
        std::snprintf(text, sizeof(text),
                      "pixel (%d, %d) shows #%02X%02X%02X, expected #%02X%02X%02X", difference.x,
                      difference.y, shown[0], shown[1], shown[2], wanted[0], wanted[1], wanted[2]);
        *where = text;
    }
    return false;
}

RgbImage Crop(const RgbImage& picture, int x, int y, int w, int h)
{
    RgbImage block(w, h, 0);
    // Copied row by row, as the rows of the source are picture.width apart, not w. The block must
    // lie inside the picture.
    for (int row = 0; row < h; ++row)
        std::memcpy(block.Pixel(0, row), PixelAt(picture, x, y + row), size_t(w) * 3);
    return block;
}
