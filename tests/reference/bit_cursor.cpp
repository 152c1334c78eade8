#include "tests/reference/bit_cursor.h"

BitCursor::BitCursor(uint8_t* data, int32_t length)
    : m_byteIndex(0), m_byteLength(length), m_data(data), m_bitIndex(0)
{
}

void BitCursor::Advance()
{
    if (++m_bitIndex == 8) {
        // Wrapping increment: no level stream comes near 2^31 bytes, and a
        // wrapped (negative) index would still never reach the buffer.
        m_byteIndex = static_cast<int32_t>(static_cast<uint32_t>(m_byteIndex) + 1u);
        m_bitIndex = 0;
    }
}

void BitCursor::WriteBit(uint8_t value)
{
    if (InBuffer()) {
        const uint8_t mask = static_cast<uint8_t>(0x80u >> m_bitIndex);
        if (value != 0)
            m_data[m_byteIndex] = static_cast<uint8_t>(m_data[m_byteIndex] | mask);
        else
            m_data[m_byteIndex] = static_cast<uint8_t>(m_data[m_byteIndex] & ~mask);
    }
    Advance();
}

void BitCursor::WriteBits(uint32_t value, int n)
{
    for (int bit = n - 1; bit >= 0; --bit)
        WriteBit(static_cast<uint8_t>((value >> bit) & 1u));
}

uint8_t BitCursor::ReadBit()
{
    uint8_t bit = 0;
    if (InBuffer())
        bit = (m_data[m_byteIndex] & (0x80u >> m_bitIndex)) != 0 ? 1 : 0;
    Advance();
    return bit;
}

uint8_t BitCursor::ReadBits(int n)
{
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 1) | ReadBit();
    return static_cast<uint8_t>(value);
}

int32_t BitCursor::BitCount() const
{
    // Computed on 32-bit unsigned values so that an absurdly long stream
    // wraps instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(m_byteIndex) * 8u
                                + static_cast<uint32_t>(m_bitIndex));
}
