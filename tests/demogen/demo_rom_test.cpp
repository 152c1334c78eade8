#include "demogen/demo_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demogen/demo_levels.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(DemoRomTest, WritesTheImageWithTheDemoLevels)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // Longer than the demo ROM: what is left of the old file must go too.
    WriteBytes(dir.File("demo.nes"), std::vector<uint8_t>(size_t{kDemoRomBytes} + 500, 0xAB));

    ASSERT_EQ(WriteDemoRom(dir.WxFile("demo.nes")).status, SaveStatus::Saved);
    const std::vector<uint8_t> written = ReadBytes(dir.File("demo.nes"));
    ASSERT_EQ(written.size(), size_t{kDemoRomBytes});
    const std::vector<uint8_t> image = DemoRomImage();
    // Outside the level range, the file is the image byte for byte.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + kDemoRomOffsets.levelStart,
                           written.begin()));
    EXPECT_TRUE(std::equal(image.begin() + kDemoRomOffsets.levelStop, image.end(),
                           written.begin() + kDemoRomOffsets.levelStop));

    RomGraphics graphics;
    LevelSet loaded;
    ASSERT_EQ(LoadRomImage(dir.File("demo.nes"), kDemoRomOffsets, graphics, loaded).status,
              LoadStatus::Loaded);
    LevelSet demo;
    MakeDemoLevels(demo);
    EXPECT_TRUE(SameVisibleLevels(loaded, demo));
}

// An iNES header whose banks add up to the file, then the note, which no
// region overlaps.
TEST(DemoRomTest, BeginsWithAnInesHeaderThatMatchesItsSizeAndKeepsTheNoteOutsideTheRegions)
{
    const std::vector<uint8_t> image = DemoRomImage();
    ASSERT_GE(image.size(), 16u);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), std::string("NES\x1A", 4));
    EXPECT_EQ(image[6] & 0x04, 0) << "no trainer";
    EXPECT_EQ(image.size(), 16u + size_t{image[4]} * 16384 + size_t{image[5]} * 8192);
    EXPECT_GE(image[4], 1);
    EXPECT_TRUE(
        std::all_of(image.begin() + 7, image.begin() + 16, [](uint8_t b) { return b == 0; }));

    const std::string text(image.begin(), image.end());
    const size_t note = text.find("Pitmaze demo ROM:");
    ASSERT_NE(note, std::string::npos);
    EXPECT_GE(note, 16u);
    const size_t noteEnd = text.find('\n', note) + 1;
    const RomOffsets& o = kDemoRomOffsets;
    const std::pair<size_t, size_t> regions[] = {
        {size_t(o.paletteOffset), size_t(o.paletteOffset) + kPaletteBytes},
        {size_t(o.levelStart), size_t(o.levelStop)},
        {size_t(o.graphicsOffset), size_t(o.graphicsOffset) + kPatternBytes},
    };
    for (const auto& region : regions) {
        EXPECT_TRUE(noteEnd <= region.first || note >= region.second)
            << "note " << note << "-" << noteEnd << ", region " << region.first;
        EXPECT_LE(region.second, image.size());
    }
    // The offsets are those of the "Original" preset.
    EXPECT_EQ(o.levelStart, kOriginalOffsets.levelStart);
    EXPECT_EQ(o.graphicsOffset, kOriginalOffsets.graphicsOffset);
    EXPECT_EQ(o.paletteOffset, kOriginalOffsets.paletteOffset);
}

// The image goes through the safe replacement like every other write, so
// a file marked read-only is refused for every user, root included, and
// keeps its bytes, instead of being overwritten by the image before the
// save of the levels refuses it.
TEST(DemoRomTest, AFileMarkedReadOnlyIsLeftAsItWas)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::vector<uint8_t> old(4096, 0x5A);
    WriteBytes(dir.File("kept.nes"), old);
    std::filesystem::permissions(dir.File("kept.nes"), std::filesystem::perms::owner_read
                                                          | std::filesystem::perms::group_read
                                                          | std::filesystem::perms::others_read);

    const SaveResult result = WriteDemoRom(dir.WxFile("kept.nes"));
    EXPECT_EQ(result.status, SaveStatus::CannotOpen);
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(ReadBytes(dir.File("kept.nes")), old);
}

}  // namespace
