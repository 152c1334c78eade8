#include "tests/tool/png_reader.h"

#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "tool/png_writer.h"

namespace {

uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool ReadPng(const std::vector<uint8_t>& bytes, PngPicture& picture, std::string& error)
{
    if (bytes.size() < sizeof kPngSignature
        || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        error = "no PNG signature";
        return false;
    }
    std::vector<uint8_t> packed;
    bool header = false;
    bool end = false;
    size_t at = 8;
    while (!end) {
        if (at + 12 > bytes.size()) {
            error = "truncated chunk";
            return false;
        }
        const uint32_t length = GetU32(&bytes[at]);
        if (at + 12 + length > bytes.size()) {
            error = "chunk longer than the file";
            return false;
        }
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), &bytes[at + 4], uInt(4 + length));
        if (crc != GetU32(data + length)) {
            error = "bad CRC in " + type;
            return false;
        }
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0
                || data[12] != 0) {
                error = "not an 8-bit RGB picture without interlace";
                return false;
            }
            picture.width = int(GetU32(data));
            picture.height = int(GetU32(data + 4));
            header = true;
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
    }
    if (!header || at != bytes.size()) {
        error = header ? "bytes after IEND" : "no IHDR";
        return false;
    }

    const size_t stride = size_t(picture.width) * 3;
    std::vector<uint8_t> raw(size_t(picture.height) * (stride + 1));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK
        || rawSize != raw.size()) {
        error = "image data does not inflate to the picture's size";
        return false;
    }

    picture.rgb.assign(size_t(picture.height) * stride, 0);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t filter = raw[size_t(y) * (stride + 1)];
        const uint8_t* in = &raw[size_t(y) * (stride + 1) + 1];
        uint8_t* out = &picture.rgb[size_t(y) * stride];
        const uint8_t* up = y > 0 ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= 3 ? out[i - 3] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= 3 ? up[i - 3] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                predicted = 0;
                break;
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = Paeth(a, b, c);
                break;
            default:
                error = "unknown row filter " + std::to_string(filter);
                return false;
            }
            out[i] = uint8_t(in[i] + predicted);
        }
    }
    return true;
}
