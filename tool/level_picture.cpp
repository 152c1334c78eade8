/*
 * Draws levels into RGB images, either one alone or all of them on a numbered grid. Both entry
 * points build a LevelRaster whose cell size already carries the scale, 16 or 32 pixels. The
 * overview starts as plain background, then gets each number and map at the corner that the
 * header's layout functions give.
 */
#include "tool/level_picture.h"

#include "gfx/digit_font.h"
#include "gfx/level_raster.h"

namespace {

// Draws `number` in the digit font, each font pixel `pixel` x `pixel`.
void DrawNumber(int number, RgbImage& image, int left, int top, int pixel, uint32_t rgb)
{
    char text[4];
    int length = 0;
    do {
        // Digits come out lowest first, so 50 is stored as '0', '5' and the drawing loop walks
        // backwards.
        text[length++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0 && length < 3);

    int x0 = left;
    for (int i = length - 1; i >= 0; --i) {
        for (int y = 0; y < kDigitHeight; ++y)
            for (int x = 0; x < kDigitWidth; ++x)
                if (DigitPixel(text[i] - '0', x, y))
                    image.FillRect(x0 + x * pixel, top + y * pixel, pixel, pixel, rgb);
        x0 += (kDigitWidth + kOverviewDigitSpacing) * pixel;
    }
}

}  // namespace

RgbImage DrawLevelPicture(const LevelSet& levels, int index, const uint8_t* pattern,
                          const uint8_t* palette, int scale)
{
    return LevelRaster(pattern, palette, kSmallCellPixels * scale).DrawLevel(levels, index);
}

RgbImage DrawOverviewPicture(const LevelSet& levels, const uint8_t* pattern, const uint8_t* palette,
                             int scale)
{
    const LevelRaster raster(pattern, palette, kSmallCellPixels * scale);
    RgbImage image(OverviewWidth(scale), OverviewHeight(scale), kOverviewBackground);
    for (int index = 0; index < kLevelCount; ++index) {
        const int left = OverviewLevelLeft(index, scale);
        const int top = OverviewLevelTop(index, scale);
        // At scale 1 the digits start 20 - 3 = 17 pixels above the map and, being 14 tall, end 3
        // above it.
        DrawNumber(index + 1, image, left, top - (kOverviewLabelHeight - kOverviewDigitTop) * scale,
                   kOverviewDigitScale * scale, kOverviewLabelColour);
        raster.DrawCells(levels, index, 0, 0, kMapColumns, kMapRows, image, left, top);
    }
    return image;
}
