// The byte-safety property over random ROMs, offsets and edits: a save
// writes exactly the counted stream, changes no byte outside it, and a
// second save is identical (fuzz/rom_save_check.h). A short seeded run
// here; scripts/byte_safety.sh runs it long. PITMAZE_BYTE_SAFETY_RUNS and
// PITMAZE_BYTE_SAFETY_SEED choose the number of runs and the seed.

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/rom_save_check.h"
#include "level/level_codec.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

unsigned long EnvironmentNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

TEST(RomByteSafetyTest, NoByteOutsideTheWrittenStreamChanges)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const unsigned long runs = EnvironmentNumber("PITMAZE_BYTE_SAFETY_RUNS", 60);
    const unsigned long seed = EnvironmentNumber("PITMAZE_BYTE_SAFETY_SEED", 9);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto below = [&random](int limit) {
        return static_cast<int>(random() % static_cast<unsigned>(limit));
    };

    for (unsigned long run = 0; run < runs; ++run) {
        // A ROM of random bytes, half the time with a real stream in it.
        std::vector<uint8_t> rom(static_cast<size_t>(below(0x7000)));
        for (uint8_t& byte : rom)
            byte = static_cast<uint8_t>(random());
        const int32_t start = below(static_cast<int>(rom.size()) + 200);
        const int32_t range = 1 + below(0x6000);
        if (below(2) == 0) {
            const EncodedStream stream = EncodeStream(VariedLevels());
            for (size_t i = 0; i < stream.bytes.size() && start + i < rom.size(); ++i)
                rom[start + i] = stream.bytes[i];
        }
        std::vector<RomEdit> edits(static_cast<size_t>(below(40)));
        for (RomEdit& edit : edits)
            edit = {below(kLevelCount), below(kMapColumns), below(kMapRows), below(kCellCodes)};

        const std::string problem =
            CheckRomSave(dir.File("game.nes"), rom, {start, start + range, 0, 0}, edits);
        ASSERT_EQ(problem, "") << "seed " << seed << ", run " << run << ": ROM of " << rom.size()
                               << " bytes, range " << start << " + " << range;
    }
}

}  // namespace
