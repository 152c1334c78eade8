/*
 * Pins down how BitCursor packs bits into a byte buffer and reads them back. Writing, reading and
 * advancing all move one shared position, which BitCount reports. That position keeps counting
 * beyond the buffer, where writes are dropped and reads give zero.
 */
#include "tests/reference/bit_cursor.h"

#include <gtest/gtest.h>

TEST(BitCursor, WritesMostSignificantBitFirstAndKeepsUnwrittenBits)
{
    uint8_t byte = 0x03;  // the two low bits are never reached
    BitCursor cursor(&byte, 1);
    cursor.WriteBit(1);
    cursor.WriteBits(2, 2);
    cursor.WriteBits(5, 3);
    EXPECT_EQ(byte, 0xD7);  // 1 10 101, then the old 11
    EXPECT_EQ(cursor.BitCount(), 6);

    uint8_t zero = 0;
    BitCursor fromZero(&zero, 1);
    fromZero.WriteBit(1);
    fromZero.WriteBits(2, 2);
    fromZero.WriteBits(5, 3);
    // The same six bits over a zero byte: 110101, then 00 where nothing was written.
    EXPECT_EQ(zero, 0xD4);
}

TEST(BitCursor, WriteBitsUsesOnlyTheLowBitsAndAnyNonZeroByteIsOne)
{
    uint8_t bytes[2] = {0, 0};
    BitCursor cursor(bytes, 2);
    cursor.WriteBits(9, 3);      // 001
    cursor.WriteBits(0x3F, 5);   // 11111
    // 0x40 has its lowest bit clear, so this would write 0 if WriteBit looked at that bit alone.
    cursor.WriteBit(0x40);       // 1
    cursor.WriteBits(0xFE, 2);   // 10
    EXPECT_EQ(bytes[0], 0x3F);   // 0011 1111
    EXPECT_EQ(bytes[1], 0xC0);   // 110
}

TEST(BitCursor, ZeroBitClearsExactlyOneBit)
{
    uint8_t bytes[2] = {0xFF, 0xFF};
    BitCursor cursor(bytes, 2);
    // Advance must leave the skipped bits as they are; starting from 0xFF would show one that was
    // cleared.
    for (int i = 0; i < 10; ++i)
        cursor.Advance();
    cursor.WriteBit(0);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xDF);  // bit 10 of the stream: mask 0x20 of byte 1
}

TEST(BitCursor, CountsWritesPastTheEndWithoutStoringThem)
{
    // With no buffer at all the cursor serves as a pure counter.
    BitCursor counter(nullptr, 0);
    for (int i = 0; i < 100; ++i)
        counter.WriteBit(1);
    EXPECT_EQ(counter.BitCount(), 100);

    uint8_t bytes[2] = {0x00, 0x5A};  // only byte 0 belongs to the cursor
    BitCursor cursor(bytes, 1);
    for (int i = 0; i < 9; ++i)
        cursor.WriteBit(1);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x5A);
    EXPECT_EQ(cursor.BitCount(), 9);

    uint8_t guard = 0x5A;
    // A negative size acts like an empty buffer: the guard byte is neither changed nor read, yet
    // five writes and five reads count as 10.
    BitCursor negative(&guard, -3);
    negative.WriteBits(0, 5);
    EXPECT_EQ(negative.ReadBits(5), 0);
    EXPECT_EQ(guard, 0x5A);
    EXPECT_EQ(negative.BitCount(), 10);
}

TEST(BitCursor, ReadsZeroPastTheEnd)
{
    const uint8_t bytes[2] = {0xA5, 0x03};
    // The cast is harmless here because the cursor only reads and advances.
    BitCursor cursor(const_cast<uint8_t*>(bytes), 2);
    EXPECT_EQ(cursor.ReadBit(), 1);
    EXPECT_EQ(cursor.ReadBits(2), 1);   // 01
    EXPECT_EQ(cursor.ReadBits(5), 5);   // 00101
    for (int i = 0; i < 6; ++i)
        cursor.Advance();
    // A 5-bit field from bit 6 of the last byte: 11 from the buffer, 000 after.
    EXPECT_EQ(cursor.ReadBits(5), 0x18);
    EXPECT_EQ(cursor.ReadBits(3), 0);
    // 1 + 2 + 5 read, 6 skipped, then 5 + 3 read: 22, though the buffer holds only 16 bits.
    EXPECT_EQ(cursor.BitCount(), 22);

    BitCursor empty(nullptr, 0);
    EXPECT_EQ(empty.ReadBits(5), 0);
    EXPECT_EQ(empty.ReadBit(), 0);
    EXPECT_EQ(empty.BitCount(), 6);
}

TEST(BitCursor, CountsBitsAcrossByteBoundaries)
{
    BitCursor cursor(nullptr, 0);
    EXPECT_EQ(cursor.BitCount(), 0);
    for (int i = 0; i < 8; ++i)
        cursor.Advance();
    EXPECT_EQ(cursor.BitCount(), 8);
    cursor.Advance();
    EXPECT_EQ(cursor.BitCount(), 9);
}
