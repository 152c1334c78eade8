// A BPS patch read from any bytes is refused or applied exactly as a plain
// applier written from the format's description decides, for the same
// reason and with the same result; a refused patch leaves the result
// untouched. And the writer's patch between any two files turns the first
// into the second, through both appliers.
//
// The first input byte picks the mode: even, the rest is a patch applied to
// a small ROM whose size is the second byte (times 3); with the first
// byte's second bit set, the patch's three checksums are computed and put
// at its end, so that the fuzzer reaches the patches that apply. Odd, the
// rest is split in two files at the second byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "fuzz/fuzz_check.h"
#include "pack/bps_patch.h"

namespace {

typedef std::vector<uint8_t> Bytes;

constexpr uint64_t kLargestNumber = uint64_t(1) << 56;
constexpr uint64_t kBuiltLimit = 1 << 16;

uint32_t Crc(const uint8_t* data, size_t size)
{
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), data, uInt(size)));
}

uint32_t Le32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
        | uint32_t(bytes[at + 3]) << 24;
}

// The plain applier: one pass over the actions, building the target as it
// goes; every bound checked where it is met.
struct Plain {
    const Bytes& patch;
    size_t end;  // where the checksums begin
    size_t at = 4;

    // A number, or false when cut short or larger than the applier takes.
    bool Read(uint64_t& value)
    {
        unsigned __int128 data = 0;
        unsigned __int128 shift = 1;
        while (true) {
            if (at >= end)
                return false;
            const uint8_t x = patch[at++];
            data += (x & 0x7F) * shift;
            if (x & 0x80)
                break;
            shift <<= 7;
            data += shift;
            if (data > kLargestNumber)
                return false;
        }
        if (data > kLargestNumber)
            return false;
        value = uint64_t(data);
        return true;
    }

    // Builds the target of `rom`, or says why not.
    BpsRefusal Apply(const Bytes& rom, Bytes& target)
    {
        if (patch.size() < 4 || std::memcmp(patch.data(), "BPS1", 4) != 0 || patch.size() < 16)
            return BpsRefusal::Malformed;
        end = patch.size() - 12;
        uint64_t sourceSize = 0, targetSize = 0, metadata = 0;
        if (!Read(sourceSize) || !Read(targetSize) || !Read(metadata))
            return BpsRefusal::Malformed;
        if (targetSize > kBpsLargestFile || metadata > end - at)
            return BpsRefusal::Malformed;
        at += metadata;
        // The source's bytes when it is the file the patch names; any other
        // file is refused below, after every action has been checked.
        const bool sameSize = rom.size() == sourceSize;
        uint64_t sourceRelative = 0, targetRelative = 0;
        while (target.size() < targetSize) {
            uint64_t data = 0;
            if (!Read(data))
                return BpsRefusal::Malformed;
            const uint64_t length = (data >> 2) + 1;
            if (target.size() + length > targetSize)
                return BpsRefusal::Malformed;
            switch (data & 3) {
            case 0:
                if (target.size() + length > sourceSize)
                    return BpsRefusal::Malformed;
                for (uint64_t i = 0; i < length; ++i)
                    target.push_back(sameSize ? rom[target.size()] : 0);
                break;
            case 1:
                if (length > end - at)
                    return BpsRefusal::Malformed;
                for (uint64_t i = 0; i < length; ++i)
                    target.push_back(patch[at++]);
                break;
            default: {
                const bool fromSource = (data & 3) == 2;
                uint64_t offset = 0;
                if (!Read(offset))
                    return BpsRefusal::Malformed;
                uint64_t& relative = fromSource ? sourceRelative : targetRelative;
                if (offset & 1) {
                    if ((offset >> 1) > relative)
                        return BpsRefusal::Malformed;
                    relative -= offset >> 1;
                } else {
                    relative += offset >> 1;
                }
                if (fromSource) {
                    if (relative + length > sourceSize)
                        return BpsRefusal::Malformed;
                    for (uint64_t i = 0; i < length; ++i, ++relative)
                        target.push_back(sameSize ? rom[relative] : 0);
                } else {
                    if (relative >= target.size())
                        return BpsRefusal::Malformed;
                    for (uint64_t i = 0; i < length; ++i)
                        target.push_back(target[relative++]);
                }
                break;
            }
            }
        }
        if (at != end)
            return BpsRefusal::Malformed;
        if (Crc(patch.data(), patch.size() - 4) != Le32(patch, end + 8))
            return BpsRefusal::Damaged;
        if (!sameSize || Crc(rom.data(), rom.size()) != Le32(patch, end))
            return BpsRefusal::OtherOriginal;
        if (Crc(target.data(), target.size()) != Le32(patch, end + 4))
            return BpsRefusal::WrongResult;
        return BpsRefusal::None;
    }
};

BpsRefusal PlainApply(const Bytes& rom, const Bytes& patch, Bytes& target)
{
    Plain plain{patch, 0};
    return plain.Apply(rom, target);
}

void CheckRoundTrip(const Bytes& original, const Bytes& modified)
{
    Bytes patch;
    std::string reason;
    FUZZ_CHECK(MakeBpsPatch(original, modified, patch, reason));
    Bytes plain;
    FUZZ_CHECK(PlainApply(original, patch, plain) == BpsRefusal::None);
    FUZZ_CHECK(plain == modified);
    Bytes result;
    BpsFailure failure;
    FUZZ_CHECK(ApplyBpsPatch(original, patch, result, failure));
    FUZZ_CHECK(result == modified);
}

void PutLe32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if (data[0] % 2 == 1) {
        const size_t split = std::min<size_t>(data[1] * 4, size - 2);
        const Bytes first(data + 2, data + 2 + split);
        const Bytes second(data + 2 + split, data + size);
        CheckRoundTrip(first, second);
        CheckRoundTrip(second, first);
        return 0;
    }

    Bytes rom(size_t(data[1]) * 3);
    for (size_t i = 0; i < rom.size(); ++i)
        rom[i] = uint8_t(i * 7 + 1);
    Bytes patch(data + 2, data + size);
    if ((data[0] & 2) != 0) {
        // Checksums that fit: the ROM's, the target the actions make, and
        // the patch's own.
        Bytes body = patch;
        PutLe32(body, 0);
        PutLe32(body, 0);
        PutLe32(body, 0);
        Bytes target;
        PlainApply(rom, body, target);
        PutLe32(patch, Crc(rom.data(), rom.size()));
        PutLe32(patch, Crc(target.data(), target.size()));
        PutLe32(patch, Crc(patch.data(), patch.size()));
    }

    // Results up to this size are built: a few bytes can name a result of
    // 16 MB, whose building would slow the search a thousandfold; the bound
    // on the size is checked by the unit tests.
    {
        Plain header{patch, 0};
        header.end = patch.size();
        uint64_t sourceSize = 0, targetSize = 0;
        if (patch.size() >= 4 && header.Read(sourceSize) && header.Read(targetSize)
            && targetSize > kBuiltLimit && targetSize <= kBpsLargestFile)
            return 0;
    }

    Bytes expected;
    const BpsRefusal plain = PlainApply(rom, patch, expected);
    const Bytes untouched = {0xAA, 0x55};
    Bytes result = untouched;
    BpsFailure failure;
    const bool applied = ApplyBpsPatch(rom, patch, result, failure);
    FUZZ_CHECK(applied == (plain == BpsRefusal::None));
    if (!applied) {
        FUZZ_CHECK(failure.kind == plain);
        FUZZ_CHECK(!failure.reason.empty());
        FUZZ_CHECK(result == untouched);
        return 0;
    }
    FUZZ_CHECK(result == expected);
    return 0;
}
