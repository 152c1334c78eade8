#include "tool/png_writer.h"

#include <cstring>

#include <zlib.h>

namespace {

constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kFilterUp = 2;  // each row as its difference from the row above

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length)
{
    PutU32(out, uint32_t(length));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (length > 0)
        out.insert(out.end(), data, data + length);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), &out[typeAt], uInt(4 + length));
    PutU32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image)
{
    // The scanlines, each led by its filter byte. Level pictures repeat
    // their cells every 16 or 32 rows, which the Up filter turns into runs
    // of zeros within a cell.
    const size_t stride = size_t(image.width) * 3;
    std::vector<uint8_t> raw(size_t(image.height) * (stride + 1));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* line = &raw[size_t(y) * (stride + 1)];
        const uint8_t* row = &image.pixels[size_t(y) * stride];
        line[0] = kFilterUp;
        if (y == 0) {
            std::memcpy(line + 1, row, stride);  // the row above counts as zeros
            continue;
        }
        const uint8_t* above = row - stride;
        for (size_t i = 0; i < stride; ++i)
            line[1 + i] = uint8_t(row[i] - above[i]);
    }

    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return std::vector<uint8_t>();

    uint8_t header[13];
    const uint32_t dims[2] = {uint32_t(image.width), uint32_t(image.height)};
    for (int i = 0; i < 2; ++i) {
        header[4 * i] = uint8_t(dims[i] >> 24);
        header[4 * i + 1] = uint8_t(dims[i] >> 16);
        header[4 * i + 2] = uint8_t(dims[i] >> 8);
        header[4 * i + 3] = uint8_t(dims[i]);
    }
    header[8] = kBitDepth;
    header[9] = kColourTypeRgb;
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering, one filter byte a row
    header[12] = 0;  // not interlaced

    std::vector<uint8_t> png(kPngSignature, kPngSignature + sizeof(kPngSignature));
    PutChunk(png, "IHDR", header, sizeof(header));
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}
