// plan: the suggestions as the tool prints them, read back from its lines
// and counted with the encoder on the ROM's own levels.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_codec.h"
#include "level/level_planner.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/random_levels.h"
#include "tests/tool/tool_fixture.h"

namespace {

// One printed line read back into a suggestion; false when it is not in
// the plan's line format.
bool ParseLine(const std::string& line, Suggestion& s)
{
    // The groups are the level as printed, the bit figure and the whole list of changes, which the
    // second pattern then takes apart one change at a time.
    static const std::regex whole(R"(Level (\d+): save (\d+) bits by setting (.+))");
    static const std::regex change(R"((\d+),(\d+) to ([0-7])(; |$))");
    std::smatch m;
    if (!std::regex_match(line, m, whole))
        return false;
    s = Suggestion();
    // Printed levels count from 1 and stored ones from 0, so "Level 12" becomes 11.
    s.level = std::stoi(m[1].str()) - 1;
    s.bits = std::stoi(m[2].str());
    // The regex iterator keeps iterators into this string, so it must be a named local that
    // outlives the loop.
    const std::string changes = m[3].str();
    size_t consumed = 0;
    for (std::sregex_iterator it(changes.begin(), changes.end(), change), end; it != end; ++it) {
        // The iterator skips over text it cannot match, so each match must start where the last
        // one ended. With "3,4 to 0; 5,4 to 2" the matches start at 0 and 10, and consumed ends at
        // 18, the full length.
        if (size_t(it->position()) != consumed)
            return false;
        consumed += size_t(it->length());
        s.changes.push_back(CellChange{uint8_t(std::stoi((*it)[1].str())),
                                       uint8_t(std::stoi((*it)[2].str())),
                                       uint8_t(std::stoi((*it)[3].str()))});
    }
    // Catches unmatched text after the last change, which the check inside the loop never sees.
    if (consumed != changes.size() || s.changes.empty())
        return false;
    // The line prints no separate row, so it is taken from the first change.
    s.row = s.changes.front().y;
    return true;
}

class ToolPlanTest : public ToolTest
{
protected:
    // A ROM of random levels in the expanded range, where they fit.
    LevelSet MakeRandomRom(const std::string& name, uint32_t seed)
    {
        LevelSet levels;
        RandomLevels(seed).Fill(levels);
        MakeRom(name, levels, kExpandedOffsets);
        LevelSet loaded;
        RomGraphics graphics;
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void.
        EXPECT_EQ(Load(name, loaded, graphics, kExpandedOffsets).status, LoadStatus::Loaded);
        // Hands back the levels as read from the ROM, so the tests count on the same data that the
        // tool loads.
        return loaded;
    }

    // Reads the lines back and applies them in order to `levels`, checking
    // that each saves exactly its figure; returns their sum.
    static int32_t ApplyLines(const std::string& out, LevelSet& levels)
    {
        int32_t sum = 0;
        for (const std::string& line : Lines(out)) {
            Suggestion s;
            EXPECT_TRUE(ParseLine(line, s)) << line;
            // Counted afresh for each line, since earlier lines have already changed the levels.
            // If the stream goes from 1000 to 990 to 985 bits, the lines must say 10 and 5, and
            // the sum is 15.
            const int32_t before = CountStreamBits(levels);
            ApplySuggestion(levels, s);
            EXPECT_EQ(before - CountStreamBits(levels), s.bits) << line;
            sum += s.bits;
        }
        return sum;
    }
};

TEST_F(ToolPlanTest, WithoutANeedPrintsTheTenBestEachCountedAlone)
{
    const LevelSet levels = MakeRandomRom("random.nes", 7);
    const std::vector<uint8_t> rom = ReadBytes(Path("random.nes"));
    const ToolRun run = Run({"plan", "random.nes", "--preset", "expanded"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    const std::vector<Suggestion> expected = PlanSuggestions(levels);
    // Fatal, so that the loop below does not index by an unexpected number of lines.
    ASSERT_EQ(lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], SuggestionText(expected[i]));
        // A fresh copy for each line: without a need, every figure is measured against the
        // unchanged levels, not on top of the lines before it.
        LevelSet alone = levels;
        ApplyLines(lines[i], alone);
    }
    // Planning only prints; the ROM file must stay byte for byte the same.
    EXPECT_EQ(ReadBytes(Path("random.nes")), rom);

    // One level: its own suggestions only.
    const ToolRun one = Run({"plan", "random.nes", "--preset", "expanded", "--level", "12"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_FALSE(one.out.empty());
    for (const std::string& line : Lines(one.out))
        EXPECT_EQ(line.rfind("Level 12: ", 0), 0u) << line;
}

TEST_F(ToolPlanTest, WithANeedTheLinesInOrderSaveTheirSumAndReachIt)
{
    LevelSet levels = MakeRandomRom("random.nes", 8);
    // Taken before ApplyLines, which changes the levels in place.
    const int32_t start = CountStreamBits(levels);
    const ToolRun run = Run({"plan", "random.nes", "--preset", "expanded", "--need", "400"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const int32_t sum = ApplyLines(run.out, levels);
    EXPECT_GE(sum, 400);
    // The separate savings must add up to the total drop, so no bit is counted twice when
    // suggestions affect each other.
    EXPECT_EQ(start - CountStreamBits(levels), sum);
}

TEST_F(ToolPlanTest, ANeedOutOfReachPrintsTheBestFoundAndWhatIsMissing)
{
    LevelSet levels = MakeRandomRom("random.nes", 9);
    const ToolRun run = Run(
        {"plan", "random.nes", "--preset", "expanded", "--level", "5", "--need", "5000"});
    // A need that is missed gives status 1, yet the suggestions still go to standard output and
    // only the shortfall goes to standard error.
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.out.empty());
    for (const std::string& line : Lines(run.out))
        EXPECT_EQ(line.rfind("Level 5: ", 0), 0u) << line;
    const int32_t sum = ApplyLines(run.out, levels);
    // Keeps the missing amount below positive. A sum of 120, for example, would leave 4880 bits
    // missing.
    ASSERT_LT(sum, 5000);
    EXPECT_EQ(run.err,
              "pitmaze-tool: random.nes: These changes save " + std::to_string(sum)
                  + " of the 5000 bits needed; " + std::to_string(5000 - sum)
                  + " bits are still missing.\n");
}

TEST_F(ToolPlanTest, LevelsThatCannotBeImprovedPrintNothing)
{
    MakeRom("empty.nes", EmptyLevels());
    // Runs with and without a need: when there is nothing to suggest, even a need of 64 ends with
    // status 0 and no message.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"plan", "empty.nes", "--preset", "original"},
          std::vector<std::string>{"plan", "empty.nes", "--preset", "original", "--need", "64"}}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ToolPlanTest, BadNeedsAndLevelsAreUsageErrors)
{
    MakeRom("empty.nes", EmptyLevels());
    // One value below the range, one with trailing letters and one above the range. The expected
    // text stops before the upper limit, so the test does not depend on that number.
    for (const char* need : {"0", "12x", "999999999"}) {
        const ToolRun run = Run({"plan", "empty.nes", "--need", need});
        EXPECT_EQ(run.status, 2) << need;
        EXPECT_NE(run.err.find("BITS must be a number from 1 to"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Run({"plan", "empty.nes", "--need", "-3"}).status, 2);
    EXPECT_EQ(Run({"plan", "empty.nes", "--level", "51"}).status, 2);
}

}  // namespace
