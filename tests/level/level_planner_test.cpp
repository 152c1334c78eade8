#include "level/level_planner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "level/level_codec.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/random_levels.h"

namespace {

// Random levels of every row form; odd seeds crowd the sprites of every
// other level onto one row, where the planner must step around them.
LevelSet RandomSet(uint32_t seed)
{
    LevelSet levels;
    RandomLevels random(seed);
    random.Fill(levels);
    if (seed % 2 == 1)
        random.CrowdSprites(levels);
    return levels;
}

bool StandsOnCell(const LevelRecord& record, int x, int y)
{
    for (int g = 0; g < record.guardCount; ++g) {
        if (record.guardX[g] == x && record.guardY[g] == y)
            return true;
    }
    return record.playerX == x && record.playerY == y;
}

bool SameSprites(const LevelRecord& a, const LevelRecord& b)
{
    return a.guardCount == b.guardCount && std::memcmp(a.guardX, b.guardX, sizeof a.guardX) == 0
        && std::memcmp(a.guardY, b.guardY, sizeof a.guardY) == 0 && a.playerX == b.playerX
        && a.playerY == b.playerY;
}

// Checks the changes of one suggestion against the levels it was made for:
// in its level and row, tile kinds that differ from the cell's, on cells
// no sprite stands on.
void ExpectWellFormed(const LevelSet& levels, const Suggestion& s)
{
    ASSERT_GE(s.level, 0);
    ASSERT_LT(s.level, kLevelCount);
    EXPECT_GT(s.bits, 0);
    ASSERT_FALSE(s.changes.empty());
    const LevelRecord& record = levels.levels[s.level];
    int lastColumn = -1;
    for (const CellChange& change : s.changes) {
        EXPECT_EQ(change.y, s.row);
        EXPECT_GT(change.x, lastColumn);
        lastColumn = change.x;
        EXPECT_LT(change.kind, kTileKinds);
        EXPECT_NE(record.Cell(change.x, change.y), change.kind);
        EXPECT_FALSE(StandsOnCell(record, change.x, change.y))
            << "level " << s.level << " cell " << int(change.x) << "," << int(change.y);
    }
}

// Applies `s` and checks that the stream shrinks by exactly its figure and
// that the guards and the player stay where they were.
void ExpectExactSaving(LevelSet& levels, const Suggestion& s)
{
    const LevelRecord before = levels.levels[s.level];
    const int32_t bitsBefore = CountStreamBits(levels);
    ApplySuggestion(levels, s);
    EXPECT_EQ(bitsBefore - CountStreamBits(levels), s.bits) << SuggestionText(s);
    EXPECT_TRUE(SameSprites(before, levels.levels[s.level]));
}

void SetRow(LevelSet& levels, int level, int row, const std::string& digits)
{
    ASSERT_EQ(digits.size(), size_t(kMapColumns));
    for (int x = 0; x < kMapColumns; ++x)
        levels.levels[level].Cell(x, row) = static_cast<uint8_t>(digits[size_t(x)] - '0');
}

TEST(LevelPlannerTest, LevelCountsAddUpToTheStreamAndItsRows)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        const LevelSet levels = RandomSet(seed);
        LevelStreamStats stats;
        const int32_t stream = CountStreamBits(levels, &stats);
        int32_t sum = 0;
        for (int level = 0; level < kLevelCount; ++level) {
            int32_t rows[kMapRows];
            const int32_t bits = CountLevelBits(levels.levels[level], rows);
            EXPECT_EQ(bits, stats.levelBits[level]);
            for (int row = 0; row < kMapRows; ++row) {
                EXPECT_EQ(rows[row], stats.rowBits[level][row]);
                EXPECT_EQ(CountRowBits(levels.levels[level], row), rows[row]);
            }
            sum += bits;
        }
        EXPECT_EQ(sum, stream);
    }
}

TEST(LevelPlannerTest, EachSuggestionAloneSavesExactlyItsFigure)
{
    for (uint32_t seed : {11u, 12u, 13u, 14u}) {
        const LevelSet levels = RandomSet(seed);
        const std::vector<Suggestion> suggestions = PlanSuggestions(levels);
        ASSERT_FALSE(suggestions.empty());
        int32_t sum = 0;
        for (size_t i = 0; i < suggestions.size(); ++i) {
            const Suggestion& s = suggestions[i];
            ExpectWellFormed(levels, s);
            LevelSet copy = levels;
            ExpectExactSaving(copy, s);
            if (i > 0) {
                EXPECT_FALSE(IsBetterSuggestion(s, suggestions[i - 1])) << "out of order at " << i;
            }
            sum += s.bits;
        }
        // One suggestion a row: all of them together save the sum.
        LevelSet all = levels;
        for (const Suggestion& s : suggestions)
            ApplySuggestion(all, s);
        EXPECT_EQ(CountStreamBits(levels) - CountStreamBits(all), sum);
    }
}

TEST(LevelPlannerTest, OneLevelsSuggestionsAreThoseOfThePackForIt)
{
    const LevelSet levels = RandomSet(21);
    const std::vector<Suggestion> pack = PlanSuggestions(levels);
    for (int level : {0, 7, 49}) {
        std::vector<Suggestion> expected;
        for (const Suggestion& s : pack) {
            if (s.level == level)
                expected.push_back(s);
        }
        const std::vector<Suggestion> own = PlanSuggestions(levels, level);
        ASSERT_EQ(own.size(), expected.size());
        for (size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(SuggestionText(own[i]), SuggestionText(expected[i]));
    }
}

TEST(LevelPlannerTest, PlanInOrderSavesExactlyTheSumAndReachesTheNeed)
{
    struct Case {
        uint32_t seed;
        int level;
        int32_t need;
    };
    const Case cases[] = {{31, -1, 500}, {32, -1, 2000}, {33, 4, 60}, {34, 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        LevelSet levels = RandomSet(c.seed);
        const int32_t start = CountStreamBits(levels);
        const Plan plan = PlanUntil(levels, c.need, c.level);
        ASSERT_FALSE(plan.steps.empty());
        EXPECT_GE(plan.saved, c.need);
        int32_t sum = 0;
        for (const Suggestion& step : plan.steps) {
            if (c.level >= 0) {
                EXPECT_EQ(step.level, c.level);
            }
            ExpectWellFormed(levels, step);
            ExpectExactSaving(levels, step);
            sum += step.bits;
        }
        EXPECT_EQ(sum, plan.saved);
        EXPECT_EQ(start - CountStreamBits(levels), plan.saved);
        // Without its last step the plan would not have reached the need.
        EXPECT_LT(plan.saved - plan.steps.back().bits, c.need);
    }
}

TEST(LevelPlannerTest, AnUnreachableNeedTakesEverySavingThereIs)
{
    LevelSet levels = RandomSet(41);
    const int level = 3;
    const Plan plan = PlanUntil(levels, kMaxStreamBits, level);
    ASSERT_FALSE(plan.steps.empty());
    EXPECT_LT(plan.saved, kMaxStreamBits);
    for (const Suggestion& step : plan.steps)
        ExpectExactSaving(levels, step);
    EXPECT_TRUE(PlanSuggestions(levels, level).empty());
    EXPECT_TRUE(PlanUntil(levels, 1, level).steps.empty());
}

TEST(LevelPlannerTest, LevelsThatCannotBeImprovedGiveNothing)
{
    const LevelSet empty = EmptyLevels();
    EXPECT_TRUE(PlanSuggestions(empty).empty());
    const Plan plan = PlanUntil(empty, 100);
    EXPECT_TRUE(plan.steps.empty());
    EXPECT_EQ(plan.saved, 0);
    EXPECT_TRUE(PlanUntil(RandomSet(5), 0).steps.empty());
}

// Crafted rows, each with its best suggestion as the tool prints it.
TEST(LevelPlannerTest, CraftedRowsGiveTheirCheapestEdit)
{
    struct Case {
        const char* row;
        const char* expected;
    };
    const Case cases[] = {
        // Four kinds and one stray fifth: Raw (87) becomes FourTile (71).
        {"1234123412523412341234123412", "Level 3: save 16 bits by setting 10,2 to 2"},
        // One odd cell in a run: two changes of kind fewer.
        {"1111111111111511111111111111", "Level 3: save 18 bits by setting 13,2 to 1"},
        // A lone tile on background: the sparse entry goes.
        {"0000000000000000000000000030", "Level 3: save 9 bits by setting 26,2 to 0"},
        // Two kinds scattered but for one cell of a third: FourTile (71)
        // becomes TwoTile (36).
        {"1212211212122112121212211216", "Level 3: save 35 bits by setting 27,2 to 1"},
    };
    for (const Case& c : cases) {
        LevelSet levels = EmptyLevels();
        SetRow(levels, 2, 2, c.row);
        const std::vector<Suggestion> suggestions = PlanSuggestions(levels);
        ASSERT_FALSE(suggestions.empty()) << c.row;
        EXPECT_EQ(SuggestionText(suggestions.front()), c.expected) << c.row;
        ExpectExactSaving(levels, suggestions.front());
    }
}

TEST(LevelPlannerTest, TheCellUnderAGuardIsLeftToTheEncoder)
{
    // The only odd cell is under a guard: the encoder already copies its
    // neighbour there, so the row cannot be stored more cheaply by a change
    // of that cell, and no suggestion names it.
    LevelSet levels = EmptyLevels();
    SetRow(levels, 0, 5, "5555555555555355555555555555");
    LevelRecord& record = levels.levels[0];
    record.guardX[0] = 13;
    record.guardY[0] = 5;
    for (const Suggestion& s : PlanSuggestions(levels, 0)) {
        ExpectWellFormed(levels, s);
        for (const CellChange& change : s.changes)
            EXPECT_FALSE(change.x == 13 && change.y == 5);
    }
    const Plan plan = PlanUntil(levels, kMaxStreamBits, 0);
    LevelSet applied = levels;
    for (const Suggestion& step : plan.steps)
        ExpectExactSaving(applied, step);
    EXPECT_EQ(applied.levels[0].guardX[0], 13);
    EXPECT_EQ(applied.levels[0].guardY[0], 5);
}

TEST(LevelPlannerTest, TextNamesLevelFromOneAndCellsFromZero)
{
    Suggestion s;
    s.level = 11;
    s.row = 5;
    s.bits = 41;
    s.changes = {{4, 5, 1}, {9, 5, 1}, {17, 5, 0}};
    EXPECT_EQ(SuggestionText(s), "Level 12: save 41 bits by setting 4,5 to 1; 9,5 to 1; 17,5 to 0");
}

}  // namespace
