#include "demogen/demo_tiles.h"

#include <cstring>

#include "gfx/digit_font.h"

namespace {

// Colour indices of a picture.
constexpr uint8_t B = 0;  // backdrop
constexpr uint8_t C1 = 1;
constexpr uint8_t C2 = 2;
constexpr uint8_t C3 = 3;


// The palette: byte 0 the backdrop, then groups of four bytes whose bytes
// 1..3 colour indices 1..3. The values index the console's master palette.
constexpr uint8_t kBackdrop = 0x0F;  // black
struct GroupColours {
    int group;
    uint8_t colours[3];
};
constexpr GroupColours kGroupColours[] = {
    {1, {0x00, 0x17, 0x30}},  // kinds 0, 1, 2, 5: grey, orange, white
    {2, {0x0A, 0x1A, 0x30}},  // kinds 3, 4, 6: dark green, green, white
    {3, {0x03, 0x13, 0x30}},  // kind 7: violet, light violet, white
    {4, {0x12, 0x27, 0x30}},  // player: blue, skin, white
    {5, {0x16, 0x28, 0x30}},  // guard: red, yellow, white
};

// The two figures, one character a pixel: '.' backdrop, '1'..'3' colours.
// clang-format off
constexpr const char* kPlayerArt[kDemoCellPixels] = {
    "......2222......",
    ".....222222.....",
    ".....2.22.2.....",
    ".....222222.....",
    "......2..2......",
    ".......22.......",
    "....11111111....",
    "...1111111111...",
    "..22.111111.22..",
    "..2..111111..2..",
    ".....111111.....",
    ".....11..11.....",
    ".....11..11.....",
    ".....11..11.....",
    "....333..333....",
    "................",
};

constexpr const char* kGuardArt[kDemoCellPixels] = {
    "......1111......",
    "....11111111....",
    "...1111111111...",
    "....22222222....",
    "....2..22..2....",
    "....22222222....",
    ".....222222.....",
    "..3.11111111.3..",
    "..3111111111133.",
    "..3..111111..3..",
    ".....111111.....",
    ".....111111.....",
    ".....11..11.....",
    ".....11..11.....",
    "....111..111....",
    "................",
};
// clang-format on

void DrawArt(const char* const art[kDemoCellPixels], uint8_t indices[kDemoCellIndices])
{
    for (int y = 0; y < kDemoCellPixels; ++y) {
        for (int x = 0; x < kDemoCellPixels; ++x) {
            const char c = art[y][x];
            indices[y * kDemoCellPixels + x] = c >= '1' && c <= '3' ? uint8_t(c - '0') : B;
        }
    }
}

// The background pattern of map tile `kind` at pixel (x, y).
uint8_t TilePattern(int kind, int x, int y)
{
    switch (kind) {
    case 1:  // offset 8 x 4 blocks, each row of blocks shifted by 4, dark lines between
        if (y % 4 == 3)
            return C1;
        return (x + (y / 4 % 2) * 4) % 8 == 7 ? C1 : C2;
    case 2:  // a checkerboard of 4 x 4 squares
        return (x / 4 + y / 4) % 2 == 0 ? C1 : B;
    case 3:  // horizontal stripes
        return y % 4 < 2 ? C2 : C1;
    case 4:  // vertical stripes
        return x % 4 < 2 ? C2 : B;
    case 5:  // diagonal stripes
        return (x + y) % 6 < 3 ? C2 : B;
    case 6:  // studs on a dark plate
        return x % 4 == 1 && y % 4 == 1 ? C2 : C1;
    case 7:  // a framed panel
        if (x < 2 || y < 2 || x > 13 || y > 13)
            return C2;
        return C1;
    default:
        return B;
    }
}

void DrawTile(int kind, uint8_t indices[kDemoCellIndices])
{
    for (int y = 0; y < kDemoCellPixels; ++y)
        for (int x = 0; x < kDemoCellPixels; ++x)
            indices[y * kDemoCellPixels + x] = TilePattern(kind, x, y);

    if (kind == 0) {
        // The background: empty but for a small grey dot in its middle.
        indices[7 * kDemoCellPixels + 7] = C1;
        indices[7 * kDemoCellPixels + 8] = C1;
        indices[8 * kDemoCellPixels + 7] = C1;
        indices[8 * kDemoCellPixels + 8] = C1;
        return;
    }

    // The number, white in a black box in the middle of the tile.
    constexpr int kLeft = (kDemoCellPixels - kDigitWidth) / 2;  // 5
    constexpr int kTop = (kDemoCellPixels - kDigitHeight) / 2;  // 4
    for (int y = kTop - 1; y <= kTop + kDigitHeight; ++y) {
        for (int x = kLeft - 1; x <= kLeft + kDigitWidth; ++x) {
            const bool ink = DigitPixel(kind, x - kLeft, y - kTop);
            indices[y * kDemoCellPixels + x] = ink ? C3 : B;
        }
    }
}

}  // namespace

void DrawDemoCell(int kind, uint8_t indices[kDemoCellIndices])
{
    if (kind == kPlayerCode)
        DrawArt(kPlayerArt, indices);
    else if (kind == kGuardCode)
        DrawArt(kGuardArt, indices);
    else
        DrawTile(kind, indices);
}

void EncodeCellPattern(const uint8_t indices[kDemoCellIndices],
                       uint8_t cellPattern[kCellPatternBytes])
{
    std::memset(cellPattern, 0, kCellPatternBytes);
    for (int tile = 0; tile < 4; ++tile) {
        const int left = (tile / 2) * kTilePixels;  // tiles go down, then right
        const int top = (tile % 2) * kTilePixels;
        uint8_t* bytes = cellPattern + tile * kTileBytes;
        for (int r = 0; r < kTilePixels; ++r) {
            for (int j = 0; j < kTilePixels; ++j) {
                const uint8_t v = indices[(top + r) * kDemoCellPixels + left + j];
                const uint8_t bit = uint8_t(0x80 >> j);
                if (v & 1)
                    bytes[r] |= bit;
                if (v & 2)
                    bytes[kPlane1Offset + r] |= bit;
            }
        }
    }
}

void MakeDemoGraphics(uint8_t pattern[kPatternBytes], uint8_t palette[kPaletteBytes])
{
    for (int kind = 0; kind < kCellCodes; ++kind) {
        uint8_t indices[kDemoCellIndices];
        DrawDemoCell(kind, indices);
        EncodeCellPattern(indices, pattern + kind * kCellPatternBytes);
    }

    std::memset(palette, kBackdrop, kPaletteBytes);
    for (const GroupColours& group : kGroupColours)
        std::memcpy(palette + 4 * group.group + 1, group.colours, 3);
}
