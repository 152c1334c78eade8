#ifndef PITMAZE_TESTS_REFERENCE_BIT_CURSOR_H
#define PITMAZE_TESTS_REFERENCE_BIT_CURSOR_H

#include <cstdint>

// Reads and writes a bit sequence over a byte buffer of known length, most
// significant bit of each byte first: bit k of the stream is bit 7 - (k % 8)
// of byte k / 8. It never fails: past the end of the buffer reads give 0 and
// writes are dropped, and the position keeps advancing in both cases, so a
// cursor over no buffer at all measures a stream without storing it.
//
// The cursor does not own the buffer. With a length of 0 or less it never
// touches the buffer, which may then be null.
class BitCursor {
public:
    BitCursor(uint8_t* data, int32_t length);

    // One bit forward.
    void Advance();

    // Writes a 1 bit for any value other than 0, then advances.
    void WriteBit(uint8_t value);

    // Writes bits n-1 down to 0 of `value` (n is 1..8; the codec uses
    // 2, 3 and 5). Higher bits of `value` are ignored.
    void WriteBits(uint32_t value, int n);

    // Reads one bit (0 or 1), then advances.
    uint8_t ReadBit();

    // Reads n bits (1..8), the first one read being the most significant.
    uint8_t ReadBits(int n);

    // The number of bits stepped over so far, including those that fell
    // past the end of the buffer.
    int32_t BitCount() const;

private:
    // True when the byte that holds the next bit lies inside the buffer.
    bool InBuffer() const { return m_byteIndex >= 0 && m_byteIndex < m_byteLength; }

    int32_t m_byteIndex;   // byte that holds the next bit
    int32_t m_byteLength;  // bytes that may be read or written
    uint8_t* m_data;       // the buffer
    int32_t m_bitIndex;    // 0..7, 0 being the most significant bit (0x80)
};

#endif
