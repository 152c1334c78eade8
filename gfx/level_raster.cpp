#include "gfx/level_raster.h"

#include <cstring>

#include "gfx/tile_pixels.h"

namespace {

constexpr size_t kSmallStride = size_t(kSmallStripWidth) * kRgbBytesPerPixel;

// The small strip brought to `cell` pixels a cell by nearest neighbour:
// pixel i of a cell's row or column shows pixel i * 16 / cell (rounded
// down) of the 16-pixel cell, so a whole multiple of 16 repeats each pixel
// as a square block and any other size repeats some pixels once more than
// others, never mixing two colours.
void Enlarge(const uint8_t* small, int cell, std::vector<uint8_t>& strip)
{
    const size_t stride = size_t(kCellCodes) * size_t(cell) * kRgbBytesPerPixel;
    strip.resize(stride * size_t(cell));
    constexpr size_t kCellBytes = size_t(kSmallCellPixels) * kRgbBytesPerPixel;
    std::vector<size_t> nearest(static_cast<size_t>(cell));
    for (int i = 0; i < cell; ++i)
        nearest[size_t(i)] = size_t(i * kSmallCellPixels / cell);
    for (int y = 0; y < cell; ++y) {
        uint8_t* out = &strip[size_t(y) * stride];
        const uint8_t* in = small + nearest[size_t(y)] * kSmallStride;
        for (int kind = 0; kind < kCellCodes; ++kind, in += kCellBytes)
            for (int x = 0; x < cell; ++x, out += kRgbBytesPerPixel)
                std::memcpy(out, in + nearest[size_t(x)] * kRgbBytesPerPixel, kRgbBytesPerPixel);
    }
}

// Each block x block square of the small strip as one pixel, the mean of
// the square rounded down. The squares never straddle two cells.
void Reduce(const uint8_t* small, int block, std::vector<uint8_t>& strip)
{
    const int width = kSmallStripWidth / block;
    const int height = kSmallStripHeight / block;
    const unsigned count = unsigned(block) * unsigned(block);
    strip.resize(size_t(width) * size_t(height) * kRgbBytesPerPixel);
    uint8_t* out = strip.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < kRgbBytesPerPixel; ++c) {
                unsigned sum = 0;
                for (int j = 0; j < block; ++j) {
                    const uint8_t* in = small + size_t(y * block + j) * kSmallStride
                        + size_t(x * block) * kRgbBytesPerPixel + size_t(c);
                    for (int i = 0; i < block; ++i)
                        sum += in[size_t(i) * kRgbBytesPerPixel];
                }
                *out++ = uint8_t(sum / count);
            }
        }
    }
}

// Copies a cell's rows. The sizes in use get a copy of constant length,
// which the compiler turns into a few moves instead of a call: a thumbnail's
// cell rows are 12 bytes.
template <int kCell>
void CopyCell(const uint8_t* source, size_t sourceStride, uint8_t* target, size_t stride)
{
    for (int y = 0; y < kCell; ++y, source += sourceStride, target += stride)
        std::memcpy(target, source, size_t(kCell) * kRgbBytesPerPixel);
}

void CopyCell(int cell, const uint8_t* source, size_t sourceStride, uint8_t* target,
              size_t stride)
{
    switch (cell) {
    case 4:
        return CopyCell<4>(source, sourceStride, target, stride);
    case 16:
        return CopyCell<16>(source, sourceStride, target, stride);
    case 32:
        return CopyCell<32>(source, sourceStride, target, stride);
    default:
        for (int y = 0; y < cell; ++y, source += sourceStride, target += stride)
            std::memcpy(target, source, size_t(cell) * kRgbBytesPerPixel);
    }
}

}  // namespace

LevelRaster::LevelRaster(const uint8_t* pattern, const uint8_t* palette, int cellPixels)
{
    if (!IsCellSize(cellPixels))
        return;
    std::vector<uint8_t> small(kSmallStripBytes);
    DecodeTileStrip(pattern, palette, small.data());
    *this = FromSmallStrip(small.data(), cellPixels);
}

bool LevelRaster::IsCellSize(int cellPixels)
{
    return cellPixels > 0;
}

LevelRaster LevelRaster::AtSize(int cellPixels) const
{
    if (IsEmpty())
        return LevelRaster();
    return FromSmallStrip(m_small.data(), cellPixels);
}

LevelRaster LevelRaster::FromSmallStrip(const uint8_t* small, int cellPixels)
{
    LevelRaster raster;
    if (!IsCellSize(cellPixels))
        return raster;
    raster.m_cellPixels = cellPixels;
    raster.m_small.assign(small, small + kSmallStripBytes);
    if (cellPixels < kSmallCellPixels && kSmallCellPixels % cellPixels == 0)
        Reduce(small, kSmallCellPixels / cellPixels, raster.m_strip);
    else
        Enlarge(small, cellPixels, raster.m_strip);
    return raster;
}

void LevelRaster::DrawCell(int code, uint8_t* rgb, int width, int left, int top) const
{
    if (IsEmpty())
        return;
    const size_t rowBytes = size_t(m_cellPixels) * kRgbBytesPerPixel;
    const size_t stripStride = size_t(kCellCodes) * rowBytes;
    const size_t stride = size_t(width) * kRgbBytesPerPixel;
    CopyCell(m_cellPixels, &m_strip[size_t(code) * rowBytes], stripStride,
             rgb + size_t(top) * stride + size_t(left) * kRgbBytesPerPixel, stride);
}

void LevelRaster::DrawCells(const LevelSet& levels, int index, int column, int row, int columns,
                            int rows, uint8_t* rgb, int width, int left, int top) const
{
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            DrawCell(levels.CellCodeAt(index, column + x, row + y), rgb, width,
                     left + x * m_cellPixels, top + y * m_cellPixels);
}

RgbImage LevelRaster::DrawLevel(const LevelSet& levels, int index) const
{
    if (IsEmpty())
        return RgbImage();
    RgbImage image(kMapColumns * m_cellPixels, kMapRows * m_cellPixels);
    DrawCells(levels, index, 0, 0, kMapColumns, kMapRows, image, 0, 0);
    return image;
}
