/*
 * Checks the making and applying of BPS patches against a second, plain reading of the format kept
 * beside the tests. Act and Offset encode single actions, Join strings them together, and HandMade
 * wraps them in a header and checksums, so a test can say exactly which bytes are wrong. Patches
 * that the code makes itself go through both ApplyBpsPatch and PlainApply, so a mistake shared by
 * maker and applier still shows. The random tests use fixed seeds, so a failing round comes back
 * on the next run.
 */
#include "pack/bps_patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "tests/support/random_levels.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// ------------------------------------------------------------------
// The format written out again here, apart from the code under test: a
// bitwise CRC-32, the numbers, and an applier that trusts its patch.

uint32_t PlainCrc(const uint8_t* data, size_t size)
{
    // The register starts as all ones and is inverted at the end, so empty input gives 0, which
    // the patch between two empty files relies on. Bits leave at the low end, hence the reflected
    // polynomial.
    uint32_t crc = 0xFFFFFFFFU;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320U : 0);
    }
    return ~crc;
}

uint32_t PlainCrc(const Bytes& bytes)
{
    return PlainCrc(bytes.data(), bytes.size());
}

// Writes seven bits at a time, lowest first, and marks the last byte with its high bit.
void Number(Bytes& out, uint64_t value)
{
    while (true) {
        const uint8_t x = value & 0x7F;
        value >>= 7;
        if (value == 0) {
            out.push_back(0x80 | x);
            return;
        }
        out.push_back(x);
        // Taking one off for each byte that continues leaves every number a single spelling. For
        // 300 the low bits 0x2C go out, the 2 that is left becomes 1, and the last byte is 0x81.
        value--;
    }
}

// Lowest byte first: 0xCBF43926 is stored as 26 39 F4 CB.
void Crc(Bytes& out, uint32_t crc)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(crc >> (8 * i)));
}

// Applies a patch known to be good, as the format describes it.
Bytes PlainApply(const Bytes& source, const Bytes& patch)
{
    size_t at = 4;
    // Undoes Number: adding the new shift after a continuing byte puts back the one taken off
    // there. The bytes 2C 81 give 44, then 44 + 128 = 172, then 172 + 1 * 128 = 300.
    auto read = [&]() {
        uint64_t data = 0, shift = 1;
        while (true) {
            const uint8_t x = patch.at(at++);
            data += (x & 0x7F) * shift;
            if (x & 0x80)
                return data;
            shift <<= 7;
            data += shift;
        }
    };
    // The size of the original is read just to step over it; the caller answers for passing the
    // right file.
    read();
    const uint64_t targetSize = read();
    at += read();
    Bytes target;
    // Each kind of copy has its own position, which lives on from one action to the next. An
    // offset is a step from where the last copy of that kind ended, not a place in the file.
    size_t sourceRelative = 0, targetRelative = 0;
    while (target.size() < targetSize) {
        const uint64_t data = read();
        // The low two bits are the kind and the rest is the length less one, so an action cannot
        // be empty: 9 is kind 1 with length 3.
        const uint64_t length = (data >> 2) + 1;
        switch (data & 3) {
        // A source read carries no offset. It reads at the index the result has reached, so bytes
        // written by other actions move it on as well.
        case 0:
            for (uint64_t i = 0; i < length; ++i)
                target.push_back(source.at(target.size()));
            break;
        case 1:
            for (uint64_t i = 0; i < length; ++i)
                target.push_back(patch.at(at++));
            break;
        case 2:
        case 3: {
            const uint64_t offset = read();
            size_t& relative = (data & 3) == 2 ? sourceRelative : targetRelative;
            // The lowest bit is the sign and the rest the distance: 27 means 13 back, which takes
            // a position of 13 to 0.
            relative = (offset & 1) ? relative - (offset >> 1) : relative + (offset >> 1);
            // Going byte by byte matters for kind 3, which may read bytes this same action has
            // just written. A block copy would look for them before they exist.
            for (uint64_t i = 0; i < length; ++i)
                target.push_back((data & 3) == 2 ? source.at(relative++) : target.at(relative++));
            break;
        }
        }
    }
    // The 12 bytes are the three checksums of four bytes each, which the loop above does not read.
    EXPECT_EQ(at + 12, patch.size()) << "the actions end where the checksums begin";
    return target;
}

// A patch from `source` to `target` with the given actions (after the
// header) and correct checksums unless told otherwise.
Bytes HandMade(const Bytes& source, const Bytes& target, const Bytes& actions,
               uint64_t targetSize = ~uint64_t(0), int crcError = -1)
{
    Bytes patch = {'B', 'P', 'S', '1'};
    Number(patch, source.size());
    // The default of all ones means the real size of `target`. Another value lets a test declare a
    // size that its actions do not fit.
    Number(patch, targetSize == ~uint64_t(0) ? target.size() : targetSize);
    // No metadata, so the actions follow at once. While both sizes are below 128 the three numbers
    // take one byte each and the first action sits at byte 7, the place the expected refusals
    // name.
    Number(patch, 0);
    patch.insert(patch.end(), actions.begin(), actions.end());
    Crc(patch, PlainCrc(source) ^ (crcError == 0 ? 1 : 0));
    Crc(patch, PlainCrc(target) ^ (crcError == 1 ? 1 : 0));
    // This checksum covers everything before it, the other two checksums included, so it has to
    // come last. With crcError 1 the wrong result checksum is therefore covered by a correct patch
    // checksum, and only the check of the result can object.
    Crc(patch, PlainCrc(patch) ^ (crcError == 2 ? 1 : 0));
    return patch;
}

// One action: its kind, its length, and what follows its number.
Bytes Act(int kind, uint64_t length, const Bytes& after = {})
{
    Bytes out;
    // The length must be at least 1, as 0 would wrap around to a huge number. Act(1, 3) encodes (2
    // << 2) | 1 = 9, which Number writes as the byte 0x89.
    Number(out, ((length - 1) << 2) | uint64_t(kind));
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

Bytes Offset(long delta)
{
    Bytes out;
    // The distance is doubled to make room for the sign in the lowest bit: 10 becomes 20 and -13
    // becomes 27.
    Number(out, delta < 0 ? (uint64_t(-delta) << 1) | 1 : uint64_t(delta) << 1);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Text(const char* text)
{
    // The length stops at the first zero byte, so bytes holding a zero cannot be written this way.
    return Bytes(text, text + std::strlen(text));
}

Bytes Made(const Bytes& original, const Bytes& modified)
{
    Bytes patch;
    std::string reason;
    EXPECT_TRUE(MakeBpsPatch(original, modified, patch, reason)) << reason;
    return patch;
}

// Applies `patch`, expecting it to be refused with `kind`; the result
// given stays as it was.
BpsFailure Refused(const Bytes& rom, const Bytes& patch, BpsRefusal kind)
{
    // Two marker bytes rather than an empty vector, so that a refusal which clears or partly fills
    // the result is noticed.
    Bytes result = {0xAA, 0x55};
    BpsFailure failure;
    EXPECT_FALSE(ApplyBpsPatch(rom, patch, result, failure));
    EXPECT_EQ(failure.kind, kind) << failure.reason;
    EXPECT_FALSE(failure.reason.empty());
    EXPECT_EQ(result, (Bytes{0xAA, 0x55}));
    return failure;
}

Bytes Applied(const Bytes& rom, const Bytes& patch)
{
    Bytes result;
    BpsFailure failure;
    EXPECT_TRUE(ApplyBpsPatch(rom, patch, result, failure)) << failure.reason;
    return result;
}

// ------------------------------------------------------------------

TEST(BpsPatchTest, ChecksumsAndNumbersAreThoseOfTheFormat)
{
    // The well-known check value of CRC-32, taken over these nine digits.
    EXPECT_EQ(BpsCrc32(Text("123456789")), 0xCBF43926U);
    EXPECT_EQ(BpsCrc32(Bytes()), 0U);
    // Each byte but the last adds one to the next: 128 is 00 80, 16,512 is 00 00 80.
    const Bytes empty;
    // Two empty files need no action: the patch is three numbers of zero, the checksum of nothing
    // twice, and its own checksum.
    const Bytes patch = Made(empty, empty);
    Bytes expected = {'B', 'P', 'S', '1', 0x80, 0x80, 0x80};
    Crc(expected, 0);
    Crc(expected, 0);
    Crc(expected, PlainCrc(expected));
    EXPECT_EQ(patch, expected);
    Bytes numbers;
    Number(numbers, 128);
    EXPECT_EQ(numbers, (Bytes{0x00, 0x80}));
    EXPECT_EQ(GroupedNumber(40976), "40,976");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(16842751), "16,842,751");
}

TEST(BpsPatchTest, AppliesEachKindOfActionMadeByHand)
{
    const Bytes source = Text("ABCDEFGHIJKLMNOP");
    // In the case that mixes reads, four bytes are written before the last source read, so it
    // takes index 4, an E. In the case that copies back, the first copy takes indexes 10 to 12 and
    // leaves the position at 13, so -13 returns it to the A.
    struct Case {
        const char* what;
        Bytes actions;
        const char* target;
    } cases[] = {
        {"source read", Act(0, 16), "ABCDEFGHIJKLMNOP"},
        {"source read of a shorter start", Act(0, 5), "ABCDE"},
        {"target read", Act(1, 3, Text("xyz")), "xyz"},
        {"source read, target read, source read",
         Join({Act(0, 2), Act(1, 2, Text("!!")), Act(0, 1)}), "AB!!E"},
        {"source copy forward then back", Join({Act(2, 3, Offset(10)), Act(2, 2, Offset(-13))}),
         "KLMAB"},
        // The second copy goes on from where the first ended (offset 0).
        {"source copies continuing", Join({Act(2, 2, Offset(4)), Act(2, 2, Offset(0))}), "EFGH"},
        {"target copy of earlier bytes",
         Join({Act(1, 3, Text("abc")), Act(3, 3, Offset(0)), Act(3, 2, Offset(-3))}), "abcabcab"},
        // A copy of the byte just written repeats it: a run.
        {"overlapping target copy", Join({Act(1, 1, Text("z")), Act(3, 6, Offset(0))}), "zzzzzzz"},
        {"nothing", Bytes(), ""},
    };
    for (const Case& c : cases) {
        const Bytes target = Text(c.target);
        const Bytes patch = HandMade(source, target, c.actions);
        EXPECT_EQ(Applied(source, patch), target) << c.what;
        // Running the plain applier on the same table checks PlainApply too, which the random
        // tests lean on.
        EXPECT_EQ(PlainApply(source, patch), target) << c.what;
    }
}

TEST(BpsPatchTest, RefusesAMalformedPatchNamingWhereItFailed)
{
    // The original has 8 bytes and the result 6, so the two limits can be told apart: a source
    // read of 7 stays inside the original but overruns the result. The case declaring 10 bytes is
    // the reverse, as 4 + 6 fits the result but leaves the original.
    const Bytes source = Text("ABCDEFGH");
    const Bytes target = Text("ABCDxy");
    // The source read is byte 7, the target read byte 8 and its text bytes 9 and 0xA, so anything
    // added begins at 0xB.
    const Bytes good = Join({Act(0, 4), Act(1, 2, Text("xy"))});
    // After the first two cases the patches come from HandMade with a correct patch checksum, so
    // their refusal cannot be put down to damage.
    struct Case {
        const char* what;
        Bytes patch;
        const char* reason;
    } cases[] = {
        {"another format", Text("PATCHEOF"), "not a BPS patch"},
        {"shorter than its checksums", Text("BPS1\x80\x80\x80"), "cut short before its checksums"},
        {"source read past the original",
         HandMade(source, target, Join({Act(0, 4), Act(0, 6)}), 10),
         "the action at byte 0x8 reads past the end of the original (8 bytes)"},
        {"source read past the result", HandMade(source, target, Act(0, 7)),
         "the action at byte 0x7 writes past the end of the result (6 bytes)"},
        {"source copy past the original",
         HandMade(source, target, Join({Act(2, 5, Offset(4)), Act(1, 1, Text("x"))})),
         "the action at byte 0x7 reads past the end of the original"},
        {"source copy before its start", HandMade(source, target, Act(2, 6, Offset(-1))),
         "the action at byte 0x7 copies from before the start of the original"},
        {"target copy of bytes not written",
         HandMade(source, target, Join({Act(0, 2), Act(3, 4, Offset(2))})),
         "the action at byte 0x8 copies from the result where it is not written yet"},
        {"target read cut short", HandMade(source, target, Join({Act(0, 4), Act(1, 2)})),
         "truncated: the action at byte 0x8 is cut short"},
        {"actions end early", HandMade(source, target, Act(0, 4)),
         "truncated: the action at byte 0x8 is cut short"},
        {"extra bytes", HandMade(source, target, Join({good, Text("??")})),
         "2 extra bytes follow the last action, from byte 0xB"},
        {"a number too large", HandMade(source, target, Bytes(9, 0x7F)),
         "the number at byte 0x7 is too large"},
        {"a result too long", HandMade(source, target, Act(0, 4), 17000000),
         "longer than 16 MB and one record"},
    };
    for (const Case& c : cases) {
        const BpsFailure failure = Refused(source, c.patch, BpsRefusal::Malformed);
        EXPECT_NE(failure.reason.find(c.reason), std::string::npos)
            << c.what << ": " << failure.reason;
    }
    // The unspoiled actions do apply, so the refusals above come from what each case changed.
    EXPECT_EQ(Applied(source, HandMade(source, target, good)), target);
}

TEST(BpsPatchTest, ChecksumsRefuseAWrongOriginalADamagedPatchAndAWrongResult)
{
    const Bytes source = Text("ABCDEFGH");
    const Bytes target = Text("ABCDxy");
    const Bytes actions = Join({Act(0, 4), Act(1, 2, Text("xy"))});

    Refused(source, HandMade(source, target, actions, ~uint64_t(0), 2), BpsRefusal::Damaged);
    Refused(source, HandMade(source, target, actions, ~uint64_t(0), 1), BpsRefusal::WrongResult);

    // Another file of the same size, and the right file made longer.
    const Bytes other = Text("ABCDEFGh");
    // The files differ in the last letter, which the actions do not read, so they would still
    // build the right target. With equal sizes, the checksum of the original is the one thing that
    // can refuse it.
    const BpsFailure failure = Refused(other, HandMade(source, target, actions),
                                       BpsRefusal::OtherOriginal);
    EXPECT_EQ(failure.expectedCrc, PlainCrc(source));
    EXPECT_EQ(failure.actualCrc, PlainCrc(other));
    EXPECT_EQ(failure.expectedSize, 8U);
    EXPECT_EQ(failure.actualSize, 8U);
    Refused(Text("ABCDEFGHI"), HandMade(source, target, actions), BpsRefusal::OtherOriginal);

    BpsFailure shown;
    shown.expectedCrc = 0x1A2B3C4D;
    shown.expectedSize = 40976;
    shown.actualCrc = 0x99887766;
    shown.actualSize = 40976;
    EXPECT_EQ(OtherOriginalText(shown, "game.nes"),
              "This patch is for another file: it expects CRC-32 1A2B3C4D and 40,976 bytes, "
              "game.nes has 99887766 and 40,976 bytes.");
}

TEST(BpsPatchTest, EveryCutOrAlteredPatchIsRefused)
{
    std::mt19937 random(7);
    Bytes source(600);
    for (uint8_t& byte : source)
        byte = uint8_t(random());
    Bytes target = source;
    // XOR with a value from 1 to 255 changes the byte at each pick; 0 would leave it alone.
    for (int i = 0; i < 12; ++i)
        target[random() % target.size()] ^= uint8_t(1 + random() % 255);
    // Forty bytes from further on are repeated here, so the two files no longer line up after byte
    // 100.
    target.insert(target.begin() + 100, source.begin() + 300, source.begin() + 340);
    const Bytes patch = Made(source, target);

    for (size_t length = 0; length < patch.size(); ++length) {
        Bytes result = {1};
        BpsFailure failure;
        EXPECT_FALSE(ApplyBpsPatch(source, Bytes(patch.begin(), patch.begin() + long(length)),
                                   result, failure))
            << "cut to " << length;
        EXPECT_EQ(result, Bytes{1});
    }
    for (size_t at = 0; at < patch.size(); ++at) {
        Bytes altered = patch;
        // One bit per byte, its place cycling from 0 to 7. CRC-32 detects any single flipped bit,
        // and a flip inside a stored checksum makes that checksum disagree.
        altered[at] ^= uint8_t(1 << (at % 8));
        Bytes result = {1};
        BpsFailure failure;
        EXPECT_FALSE(ApplyBpsPatch(source, altered, result, failure)) << "byte " << at;
        EXPECT_EQ(result, Bytes{1});
    }
}

// Random files with the edits packs make: changed bytes, runs, blocks
// moved, inserted and removed, a file made longer or shorter.
TEST(BpsPatchTest, PatchesOfRandomFilesApplyWithBothAppliers)
{
    std::mt19937 random(31);
    for (int round = 0; round < 200; ++round) {
        Bytes source(random() % 3000);
        // Every third round draws from four values only, which fills the file with chance repeats
        // for the maker to choose among.
        for (uint8_t& byte : source)
            byte = uint8_t(random() % (round % 3 == 0 ? 4 : 256));
        Bytes target = source;
        const int edits = int(random() % 6);
        for (int e = 0; e < edits; ++e) {
            // An empty target has no position to draw, and the modulo would divide by zero.
            const size_t at = target.empty() ? 0 : random() % target.size();
            const size_t length = random() % 200;
            // Draws 3 and 4 both fall to the default, so blocks taken from the original are the
            // likeliest edit.
            switch (random() % 5) {
            case 0:
                for (size_t i = at; i < std::min(target.size(), at + length); ++i)
                    target[i] = uint8_t(random());
                break;
            case 1:
                target.insert(target.begin() + long(at), length, uint8_t(random()));
                break;
            case 2:
                target.erase(target.begin() + long(at),
                             target.begin() + long(std::min(target.size(), at + length)));
                break;
            default:
                // Strictly greater keeps the block inside the original and the modulo below from
                // being zero.
                if (source.size() > length) {
                    const size_t from = random() % (source.size() - length);
                    target.insert(target.begin() + long(at), source.begin() + long(from),
                                  source.begin() + long(from + length));
                }
                break;
            }
        }
        const Bytes patch = Made(source, target);
        // The plain result tells the two sides apart: if it is right and the next line fails, the
        // fault lies in applying, not in the patch.
        EXPECT_EQ(PlainApply(source, patch), target) << "round " << round;
        EXPECT_EQ(Applied(source, patch), target) << "round " << round;
    }
}

Bytes RomWith(LevelSet levels)
{
    // Starting from the demo image each time gives ROMs of one size, which the test below compares
    // byte by byte.
    Bytes rom = DemoRomImage();
    EncodeLevels(levels, rom.data() + kDemoRomOffsets.levelStart, LevelRangeSize(kDemoRomOffsets));
    return rom;
}

// Level edits in ROMs of random levels: the patch stays near the size of
// the bytes that changed, and applies with both appliers.
TEST(BpsPatchTest, PatchesOfLevelEditsAreCompactAndApply)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        LevelSet levels;
        RandomLevels(seed).Fill(levels);
        const Bytes before = RomWith(levels);

        LevelSet swapped = levels;
        std::swap(swapped.levels[3], swapped.levels[40]);
        LevelSet celled = levels;
        // The modulo turns code 7 into 0, so a code from 0 to 7 becomes a different one in the
        // same range.
        celled.levels[49].cells[5] = uint8_t((celled.levels[49].cells[5] + 1) % 8);
        for (const LevelSet& edited : {swapped, celled}) {
            const Bytes after = RomWith(edited);
            // Counts differences position by position to set the size limit below: 100 changed
            // bytes allow a patch of 40 + 100 + 25 = 165 bytes.
            size_t changed = 0;
            for (size_t i = 0; i < after.size(); ++i)
                changed += before[i] != after[i];
            const Bytes patch = Made(before, after);
            EXPECT_EQ(PlainApply(before, patch), after) << "seed " << seed;
            EXPECT_EQ(Applied(before, patch), after) << "seed " << seed;
            // The header, three checksums and an action or two around each
            // changed stretch.
            EXPECT_LE(patch.size(), 40 + changed + changed / 4) << "seed " << seed;
        }
    }
}

}  // namespace
