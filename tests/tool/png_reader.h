#ifndef PITMAZE_TESTS_TOOL_PNG_READER_H
#define PITMAZE_TESTS_TOOL_PNG_READER_H

// Reads the PNG files that pitmaze-tool writes (8-bit RGB) with libpng,
// which checks the chunks, their CRCs and the compressed data.

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

    const uint8_t* Pixel(int x, int y) const
    {
        return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }
};

// False, with `error` set, for anything but a well-formed 8-bit RGB PNG.
bool ReadPng(const std::vector<uint8_t>& bytes, PngPicture& picture, std::string& error);

#endif
