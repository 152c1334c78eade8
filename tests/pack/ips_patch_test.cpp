/*
 * Checks the making and applying of IPS patches, both against exact bytes and by round trips.
 * Patch turns records written as hexadecimal into a whole patch, which serves as the expected
 * output of MakeIpsPatch or as the input of ApplyIpsPatch. Made and Applied wrap those two calls
 * and report a refusal as a test failure. Many expected records rest on counting bytes, since the
 * maker has to pick the shorter way to write a change.
 */
#include "pack/ips_patch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// "PATCH", the given records as hexadecimal text, "EOF".
Bytes Patch(const std::string& records, const std::string& after = "")
{
    Bytes bytes = {'P', 'A', 'T', 'C', 'H'};
    // The digits 454F46 spell "EOF". What `after` holds lands behind that trailer, where a
    // shortened file has its length.
    const std::string hex = records + "454F46" + after;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    // Spaces are gone by now, so each two digits make a byte; an odd digit at the end would be
    // dropped.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Neighbouring bytes differ by 7, modulo 256, so the data holds no runs of equal bytes except
// those a test puts in.
Bytes Counting(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    return bytes;
}

Bytes Made(const Bytes& original, const Bytes& modified)
{
    Bytes patch;
    std::string reason;
    EXPECT_TRUE(MakeIpsPatch(original, modified, patch, reason)) << reason;
    return patch;
}

Bytes Applied(const Bytes& rom, const Bytes& patch)
{
    Bytes result;
    std::string reason;
    EXPECT_TRUE(ApplyIpsPatch(rom, patch, result, reason)) << reason;
    return result;
}

TEST(IpsPatchTest, WritesEachChangeAsTheShortestRecords)
{
    // A plain record costs 5 bytes plus its data, a run 8 bytes in all. Three equal bytes cost 8
    // either way and stay plain; four cost 9 against 8. Joining over a gap of four costs 5 + 6 =
    // 11 against 6 + 6 = 12 for two records; a gap of five ties at 12 and stays split.
    const Bytes original = Counting(200);
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, uint8_t>> changes;
        std::string records;
    } cases[] = {
        {"no change", {}, ""},
        {"one byte", {{3, 0xAB}}, "000003 0001 AB"},
        {"three equal bytes: plain", {{10, 9}, {11, 9}, {12, 9}}, "00000A 0003 090909"},
        {"four equal bytes alone: a run", {{10, 9}, {11, 9}, {12, 9}, {13, 9}},
         "00000A 0000 0004 09"},
        // Bytes 21..24 of Counting(200) are 148, 155, 162 and 169.
        {"gap of four equal bytes joins", {{20, 1}, {25, 2}}, "000014 0006 01 949BA2A9 02"},
        {"gap of five equal bytes: two records", {{20, 1}, {26, 2}},
         "000014 0001 01 00001A 0001 02"},
    };
    for (const Case& c : cases) {
        Bytes modified = original;
        for (const auto& change : c.changes)
            modified[change.first] = change.second;
        EXPECT_EQ(Made(original, modified), Patch(c.records)) << c.what;
    }
}

TEST(IpsPatchTest, RunLengthRecordsOnlyWhereTheyPay)
{
    const Bytes original(100, 0);
    Bytes modified = original;
    // 8 equal bytes at the start of a stretch stay plain; 9 become a run.
    for (size_t run : {8, 9}) {
        // The 6 after the run needs a record of its own once the run is split off. For 8 bytes
        // that is 8 + 6 = 14, no better than 5 + 9 plain; for 9 it is 14 against 15.
        modified = original;
        for (size_t i = 0; i < run; ++i)
            modified[10 + i] = 5;
        modified[10 + run] = 6;
        const Bytes patch = Made(original, modified);
        // The length field follows the 5-byte header and 3-byte offset; a length of zero marks a
        // run.
        const bool isRun = patch[8] == 0 && patch[9] == 0;
        EXPECT_EQ(isRun, run == 9) << run;
        EXPECT_EQ(Applied(original, patch), modified);
    }
    // Inside a stretch a run pays from 14 bytes on: 13 stay plain.
    for (size_t run : {13, 14}) {
        // With a changed byte on both sides, splitting costs 6 + 8 + 6 = 20. Plain costs 5 + 15 =
        // 20 for a run of 13 and 21 for 14.
        modified = original;
        modified[10] = 1;
        for (size_t i = 0; i < run; ++i)
            modified[11 + i] = 5;
        modified[11 + run] = 2;
        // The first record is the whole stretch, or only its first byte.
        const Bytes patch = Made(original, modified);
        EXPECT_EQ(patch[8] << 8 | patch[9], run == 13 ? 15 : 1) << run;
        EXPECT_EQ(Applied(original, patch), modified);
    }
}

TEST(IpsPatchTest, LongerAndShorterFilesAndLongStretches)
{
    const Bytes original = Counting(1000);
    Bytes longer = original;
    longer.resize(70000 + 1000, 0);  // zeros past the end are written too
    longer[50000] = 7;
    Bytes shorter(original.begin(), original.begin() + 600);
    shorter[3] = 0;
    // The first 1,000 bytes match the original, which leaves 149,000 to write. A length field of
    // two bytes holds at most 65,535, so this takes three records or more.
    Bytes noisy = Counting(150000);  // a stretch longer than one record holds
    for (const Bytes* modified : {&longer, &shorter, &noisy})
        EXPECT_EQ(Applied(original, Made(original, *modified)), *modified);

    // The shortening is the 3-byte length after "EOF".
    EXPECT_EQ(Made(original, shorter), Patch("000003 0001 00", "000258"));
}

TEST(IpsPatchTest, NoRecordStartsWhereItsOffsetWouldReadAsEof)
{
    // Read as an offset, 0x454F46 is the three letters "EOF", and a reader would take the record
    // for the trailer.
    const Bytes original(0x454F60, 0);
    for (size_t length : {1, 20}) {
        Bytes modified = original;
        for (size_t i = 0; i < length; ++i)
            modified[0x454F46 + i] = 3;
        const Bytes patch = Made(original, modified);
        // The record starts one byte early and carries an unchanged byte along, which moves its
        // offset off the trailer's value.
        EXPECT_EQ(patch[5] << 16 | patch[6] << 8 | patch[7], 0x454F45) << length;
        EXPECT_EQ(Applied(original, patch), modified) << length;
    }
}

TEST(IpsPatchTest, OnlyTheFirstSixteenMegabytesCanBePatched)
{
    Bytes original(0x1000010, 0);
    Bytes modified = original;
    // The highest place a 3-byte offset can name. The files themselves may be longer, as long as
    // the bytes beyond it do not differ.
    modified[0xFFFFFF] = 1;
    EXPECT_EQ(Applied(original, Made(original, modified)), modified);

    modified[0x1000000] = 1;
    // Filled beforehand to show that a refusal leaves the caller's patch as it was.
    Bytes patch = {1, 2, 3};
    std::string reason;
    EXPECT_FALSE(MakeIpsPatch(original, modified, patch, reason));
    EXPECT_NE(reason.find("16 MB"), std::string::npos) << reason;
    EXPECT_EQ(patch, (Bytes{1, 2, 3}));
}

TEST(IpsPatchTest, ARandomChangeSurvivesTheRoundTrip)
{
    std::mt19937 random(12);
    for (int round = 0; round < 200; ++round) {
        Bytes original(random() % 3000);
        // Four values make equal neighbours common, so runs and short unchanged gaps turn up
        // often.
        for (uint8_t& b : original)
            b = uint8_t(random() % 4);
        Bytes modified = original;
        // Cuts the file or makes it longer, filling with 0 or 1, so growth by zeros and by another
        // value are both met.
        modified.resize(random() % 3000, uint8_t(random() % 2));
        for (int edits = random() % 40; edits > 0 && !modified.empty(); --edits) {
            const size_t at = random() % modified.size();
            const size_t run = std::min<size_t>(random() % 30, modified.size() - at);
            const uint8_t value = uint8_t(random() % 4);
            // About one byte in three is drawn afresh, which breaks the stretch into runs of
            // uneven length.
            for (size_t i = 0; i < run; ++i)
                modified[at + i] = random() % 3 == 0 ? uint8_t(random()) : value;
        }
        ASSERT_EQ(Applied(original, Made(original, modified)), modified) << "round " << round;
    }
}

TEST(IpsPatchTest, MalformedPatchesAreRefusedWithoutAResult)
{
    const Bytes rom = Counting(64);
    // The header takes bytes 0 to 4, the first record 5 to 11, the run 12 to 19. Cutting to 8
    // loses the first length, to 11 the second data byte, and to 18 half of the run's count.
    const Bytes good = Patch("000003 0002 AAAA 000010 0000 0005 CC");
    ASSERT_FALSE(Applied(rom, good).empty());
    const Bytes noTrailer(good.begin(), good.end() - 3);
    // The limits are missed by one: two bytes at FFFFFF end one past 16 MB, 17 bytes at FFFFF0 do
    // the same, and 0x41 is 65 for a file of 64.
    struct Case {
        const char* what;
        Bytes patch;
        const char* reason;
    } cases[] = {
        {"empty", {}, "PATCH"},
        {"another header", Bytes{'P', 'A', 'T', 'C', 'X', 'E', 'O', 'F'}, "PATCH"},
        {"no trailer", noTrailer, "EOF"},
        {"record header cut", Bytes(good.begin(), good.begin() + 8), "truncated"},
        {"record bytes cut", Bytes(good.begin(), good.begin() + 11), "truncated"},
        {"run cut", Bytes(good.begin(), good.begin() + 18), "truncated"},
        {"run of no bytes", Patch("000010 0000 0000 CC"), "0 times"},
        {"past 16 MB", Patch("FFFFFF 0002 0102"), "16 MB"},
        {"run past 16 MB", Patch("FFFFF0 0000 0011 01"), "16 MB"},
        {"bytes after EOF", Patch("000003 0001 AA", "0102"), "follow"},
        {"cut longer than the file", Patch("", "000041"), "longer"},
    };
    for (const Case& c : cases) {
        Bytes result = {9};
        std::string reason;
        EXPECT_FALSE(ApplyIpsPatch(rom, c.patch, result, reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(result, Bytes{9}) << c.what;
    }
}

TEST(IpsPatchTest, RecordsPastTheEndGrowTheFileWithZeros)
{
    const Bytes rom = {1, 2, 3};
    // The first record writes at 6 in a file of three bytes, so 3 to 5 become zeros. The second
    // goes back to offset 1, so records need not come in rising order.
    EXPECT_EQ(Applied(rom, Patch("000006 0001 09 000001 0000 0002 07")),
              (Bytes{1, 7, 7, 0, 0, 0, 9}));
    EXPECT_EQ(Applied(rom, Patch("", "000001")), Bytes{1});
}

}  // namespace
