#ifndef PITMAZE_TOOL_PNG_WRITER_H
#define PITMAZE_TOOL_PNG_WRITER_H

#include <cstdint>
#include <vector>

#include "tool/rgb_image.h"

// The bytes of a PNG file holding `image`: 8-bit RGB, not interlaced, one
// IDAT chunk compressed with zlib. Empty when the compressor fails (out of
// memory).
std::vector<uint8_t> EncodePng(const RgbImage& image);

#endif
