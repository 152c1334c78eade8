#ifndef PITMAZE_TESTS_LEVEL_BIT_STRING_H
#define PITMAZE_TESTS_LEVEL_BIT_STRING_H

// Bit streams written as readable text for the codec tests: "00 1 01010"
// is the bits 0, 0, 1, 0, 1, 0, 1, 0, most significant bit first, spaces
// ignored.

#include <cstdint>
#include <string>
#include <vector>

// The text without its spaces.
inline std::string Bits(const std::string& text)
{
    std::string bits;
    for (char c : text) {
        if (c != ' ')
            bits += c;
    }
    return bits;
}

// `text` repeated `count` times.
inline std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The bytes that hold the bits, the last byte padded with 0 bits.
inline std::vector<uint8_t> BytesFromBits(const std::string& text)
{
    const std::string bits = Bits(text);
    std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1')
            bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] | (0x80u >> (i % 8)));
    }
    return bytes;
}

// The first `count` bits of a byte buffer as text.
inline std::string BitsFromBytes(const std::vector<uint8_t>& bytes, size_t count)
{
    std::string bits;
    for (size_t i = 0; i < count && i / 8 < bytes.size(); ++i)
        bits += (bytes[i / 8] & (0x80u >> (i % 8))) != 0 ? '1' : '0';
    return bits;
}

// A row of 28 kinds written as digits, "0000222200..." .
inline std::vector<uint8_t> RowFromDigits(const std::string& digits)
{
    std::vector<uint8_t> row;
    for (char c : digits)
        row.push_back(static_cast<uint8_t>(c - '0'));
    return row;
}

#endif
