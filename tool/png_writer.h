#ifndef PITMAZE_TOOL_PNG_WRITER_H
#define PITMAZE_TOOL_PNG_WRITER_H

#include <cstdint>
#include <vector>

#include "tool/rgb_image.h"

// The eight bytes every PNG file begins with.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes of a PNG file holding `image`: 8-bit RGB, not interlaced, one
// IDAT chunk compressed with zlib. Empty when the compressor fails (out of
// memory).
std::vector<uint8_t> EncodePng(const RgbImage& image);

#endif
