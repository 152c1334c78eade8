// What reading a level text costs: however its lines fall, the reader
// needs no more than a small multiple of the text's size.

#include "pack/level_text.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"

namespace {

std::string Repeated(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Reads `text` in an address space that can grow by no more than four
// times the text's size. The exit status: 0 when the text was taken or
// refused as `accepted` says, 1 otherwise, 2 when the limit could not be
// set; running out of memory ends the process by a signal.
int ParseWithinFourTimesItsSize(const std::string& text, bool accepted)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE))
        + 4 * text.size();
    const rlimit cap = {limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return 2;
    std::vector<TextLevel> levels;
    LevelTextError error;
    return ParseLevelText(text, levels, error) == accepted ? 0 : 1;
}

TEST(LevelTextDeathTest, ManyShortLinesOrWordsCostASmallMultipleOfTheTextsSize)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "an address space limit cannot be combined with AddressSanitizer";
    const LevelSet levels = VariedLevels();
    const std::string level = FormatLevelText(levels, 2);
    const std::string withoutPlayer = level.substr(0, level.find("Guards:"));
    const size_t megabyte = size_t{1} << 20;
    const struct {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"empty lines", Repeated("\n", megabyte) + level, true},
        {"lines of blanks", Repeated(" \t\r\n", megabyte / 4) + level, true},
        {"comment lines", Repeated("#\n", megabyte / 2) + level, true},
        {"a heading of many numbers", "Level" + Repeated(" 3", megabyte / 2) + "\n", false},
        {"a Guards line of many guards",
         withoutPlayer + "Guards:" + Repeated(" 0,0", megabyte / 4) + "\n", false},
        {"a Player line of many players",
         withoutPlayer + "Guards: 0,0\nPlayer:" + Repeated(" 0,0", megabyte / 4) + "\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(std::_Exit(ParseWithinFourTimesItsSize(c.text, c.accepted)),
                    ::testing::ExitedWithCode(0), "")
            << c.what;
    }
}

TEST(LevelTextTest, ACountOfTooManySpritesIsTheWholeCount)
{
    const LevelSet levels = VariedLevels();
    const std::string level = FormatLevelText(levels, 2);
    const std::string withoutPlayer = level.substr(0, level.find("Guards:"));
    std::vector<TextLevel> parsed;
    LevelTextError error;
    EXPECT_FALSE(ParseLevelText(withoutPlayer + "Guards:" + Repeated(" 0,0", 1000) + "\n",
                                parsed, error));
    EXPECT_EQ(error.reason, "more than seven guards (1000)");
    EXPECT_FALSE(ParseLevelText(withoutPlayer + "Guards: 0,0\nPlayer: 1,1 1,1 1,1\n", parsed,
                                error));
    EXPECT_EQ(error.reason, "a level has one player, not 3");
}

}  // namespace
