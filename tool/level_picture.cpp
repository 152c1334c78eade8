#include "tool/level_picture.h"

#include <cstring>
#include <vector>

#include "gfx/tile_pixels.h"
#include "gfx/digit_font.h"

namespace {

// The ten cell pictures at one scale, as the editor's strips hold them.
class CellStrip
{
public:
    CellStrip(const uint8_t* pattern, const uint8_t* palette, int scale)
        : m_cellPixels(kSmallCellPixels * scale),
          m_small(kSmallStripBytes)
    {
        DecodeTileStrip(pattern, palette, m_small.data());
        if (scale == 2) {
            m_large.resize(kLargeStripBytes);
            DoubleTileStrip(m_small.data(), m_large.data());
        }
    }

    // Copies the picture of `code` to (left, top) of `image`.
    void DrawCell(CellCode code, RgbImage& image, int left, int top) const
    {
        const std::vector<uint8_t>& strip = m_large.empty() ? m_small : m_large;
        const size_t stripStride = size_t(kCellCodes) * size_t(m_cellPixels) * kRgbBytesPerPixel;
        const size_t rowBytes = size_t(m_cellPixels) * kRgbBytesPerPixel;
        for (int y = 0; y < m_cellPixels; ++y) {
            const uint8_t* source = &strip[size_t(y) * stripStride + size_t(code) * rowBytes];
            std::memcpy(image.Pixel(left, top + y), source, rowBytes);
        }
    }

    int CellPixels() const { return m_cellPixels; }

private:
    int m_cellPixels;
    std::vector<uint8_t> m_small;
    std::vector<uint8_t> m_large;  // only at scale 2
};

void DrawLevel(const LevelSet& levels, int index, const CellStrip& strip, RgbImage& image, int left,
               int top)
{
    const int size = strip.CellPixels();
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            strip.DrawCell(levels.CellCodeAt(index, x, y), image, left + x * size, top + y * size);
}

// Draws `number` in the digit font, each font pixel `pixel` x `pixel`.
void DrawNumber(int number, RgbImage& image, int left, int top, int pixel, uint32_t rgb)
{
    char text[4];
    int length = 0;
    do {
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
    const CellStrip strip(pattern, palette, scale);
    RgbImage image(LevelPictureWidth(scale), LevelPictureHeight(scale), 0);
    DrawLevel(levels, index, strip, image, 0, 0);
    return image;
}

RgbImage DrawOverviewPicture(const LevelSet& levels, const uint8_t* pattern, const uint8_t* palette,
                             int scale)
{
    const CellStrip strip(pattern, palette, scale);
    RgbImage image(OverviewWidth(scale), OverviewHeight(scale), kOverviewBackground);
    for (int index = 0; index < kLevelCount; ++index) {
        const int left = OverviewLevelLeft(index, scale);
        const int top = OverviewLevelTop(index, scale);
        DrawNumber(index + 1, image, left, top - (kOverviewLabelHeight - kOverviewDigitTop) * scale,
                   kOverviewDigitScale * scale, kOverviewLabelColour);
        DrawLevel(levels, index, strip, image, left, top);
    }
    return image;
}
