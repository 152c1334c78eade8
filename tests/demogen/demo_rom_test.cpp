#include "demogen/demo_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
