#ifndef PITMAZE_TOOL_PNG_WRITER_H
#define PITMAZE_TOOL_PNG_WRITER_H

#include <cstdint>
#include <vector>

#include "gfx/rgb_image.h"

// The eight bytes every PNG file begins with.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes of a PNG file holding `image`, made by libpng: 8-bit RGB, not
// interlaced. Empty when libpng fails (out of memory).
std::vector<uint8_t> EncodePng(const RgbImage& image);

#endif
