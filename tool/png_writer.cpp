#include "tool/png_writer.h"

#include <csetjmp>

#include <png.h>

namespace {

// libpng hands the file's bytes over in pieces; they are gathered here.
struct PngOutput {
    std::vector<uint8_t>* bytes;
    bool outOfMemory;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output->bytes->insert(output->bytes->end(), data, data + length);
    } catch (...) {
        output->outOfMemory = true;
    }
    // libpng's error jumps back to EncodePng; no C++ object of this frame
    // is alive by then.
    if (output->outOfMemory)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp)
{
}

// libpng's errors end the encoding (through longjmp, see EncodePng); its
// warnings are of no use to the caller.
void IgnoreWarning(png_structp, png_const_charp)
{
}

// Writes `image` into `output`; false when libpng failed. Every object
// this frame holds is trivial, as longjmp back into it skips destructors.
bool Encode(const RgbImage& image, PngOutput& output, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                              IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Each row as its difference from the row above: level pictures repeat
    // their cells every 16 or 32 rows, which this turns into runs of zeros
    // within a cell, and the files come out smaller than with libpng's
    // choice of filter for each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image)
{
    std::vector<uint8_t> bytes;
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.Pixel(0, y));
    PngOutput output{&bytes, false};
    if (!Encode(image, output, rows.data()))
        return std::vector<uint8_t>();
    return bytes;
}
