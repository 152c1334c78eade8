// A patch read from any bytes is refused with a reason and nothing
// produced, or applied; what it produces is made again by the patch writer
// as a patch that gives the same bytes. And the writer's patch between any
// two files turns the first into the second.
//
// The first input byte picks the mode: even, the rest is a patch applied to
// a small ROM; odd, the rest is split in two files at the second byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "pack/ips_patch.h"

namespace {

// Patches that the writer makes of files up to this size are checked.
constexpr size_t kRoundTripLimit = 1 << 20;

void CheckRoundTrip(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified)
{
    std::vector<uint8_t> patch;
    std::string reason;
    FUZZ_CHECK(MakeIpsPatch(original, modified, patch, reason));
    std::vector<uint8_t> result;
    FUZZ_CHECK(ApplyIpsPatch(original, patch, result, reason));
    FUZZ_CHECK(result == modified);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if (data[0] % 2 == 1) {
        const size_t split = std::min<size_t>(data[1] * 4, size - 2);
        const std::vector<uint8_t> first(data + 2, data + 2 + split);
        const std::vector<uint8_t> second(data + 2 + split, data + size);
        CheckRoundTrip(first, second);
        CheckRoundTrip(second, first);
        return 0;
    }

    std::vector<uint8_t> rom(size_t(data[1]) * 3);
    for (size_t i = 0; i < rom.size(); ++i)
        rom[i] = uint8_t(i * 7 + 1);
    const std::vector<uint8_t> patch(data + 2, data + size);
    const std::vector<uint8_t> untouched = {0xAA, 0x55};
    std::vector<uint8_t> result = untouched;
    std::string reason;
    if (!ApplyIpsPatch(rom, patch, result, reason)) {
        FUZZ_CHECK(!reason.empty());
        FUZZ_CHECK(result == untouched);
        return 0;
    }
    FUZZ_CHECK(result.size() <= kIpsAddressLimit + rom.size());
    if (result.size() <= kRoundTripLimit)
        CheckRoundTrip(rom, result);
    return 0;
}
