/*
 * Decodes a PNG in memory with libpng's simplified API: begin reads the header, finish fills the
 * pixels.
 */
#include "tests/tool/png_reader.h"

#include <png.h>

bool ReadPng(const std::vector<uint8_t>& bytes, PngPicture& picture, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    // The file's own format: three 8-bit channels, no alpha, no palette.
    if (image.format != PNG_FORMAT_RGB) {
        // Stopping between begin and finish leaves libpng's state allocated, so it is freed here;
        // the other exits leave that to libpng.
        png_image_free(&image);
        error = "not an 8-bit RGB picture";
        return false;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}
