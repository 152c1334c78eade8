#include "level/level_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "level/level_order.h"
#include "tests/support/level_fixtures.h"

namespace {

bool Same(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class LevelHistoryTest : public testing::Test
{
protected:
    // Changes one cell of `level` as an edit would, and records the step.
    void Edit(int level, int x, uint8_t kind, EditKind editKind = EditKind::Stroke)
    {
        const LevelRecord before = m_levels.levels[level];
        m_levels.levels[level].Cell(x, 0) = kind;
        m_history.Record(editKind, level, before);
    }

    LevelSet m_levels = VariedLevels();
    LevelHistory m_history;
};

TEST_F(LevelHistoryTest, UndoAndRedoWalkTheStepsAndRestoreOnlyTheirLevel)
{
    const LevelSet start = m_levels;
    EXPECT_FALSE(m_history.CanUndo());
    EXPECT_FALSE(m_history.CanRedo());
    EXPECT_EQ(m_history.Undo(m_levels), -1);
    EXPECT_EQ(m_history.Redo(m_levels), -1);

    Edit(3, 1, 7);
    const LevelSet afterFirst = m_levels;
    Edit(41, 2, 6, EditKind::Import);
    const LevelSet afterSecond = m_levels;
    EXPECT_EQ(m_history.UndoKind(), EditKind::Import);
    EXPECT_STREQ(EditKindName(m_history.UndoKind()), "Import");

    EXPECT_EQ(m_history.Undo(m_levels), 41);
    EXPECT_TRUE(Same(m_levels, afterFirst));
    EXPECT_EQ(m_history.UndoKind(), EditKind::Stroke);
    EXPECT_EQ(m_history.RedoKind(), EditKind::Import);
    EXPECT_EQ(m_history.Undo(m_levels), 3);
    EXPECT_TRUE(Same(m_levels, start));
    EXPECT_FALSE(m_history.CanUndo());
    EXPECT_EQ(m_history.RedoCount(), 2u);

    EXPECT_EQ(m_history.Redo(m_levels), 3);
    EXPECT_EQ(m_history.Redo(m_levels), 41);
    EXPECT_TRUE(Same(m_levels, afterSecond));
    EXPECT_FALSE(m_history.CanRedo());

    // A new step after an undo drops the step that was undone.
    EXPECT_EQ(m_history.Undo(m_levels), 41);
    Edit(5, 0, 1);
    EXPECT_FALSE(m_history.CanRedo());
    EXPECT_EQ(m_history.UndoCount(), 2u);

    m_history.Clear();
    EXPECT_FALSE(m_history.CanUndo());
    EXPECT_FALSE(m_history.CanRedo());
    EXPECT_FALSE(m_history.IsModified());
}

TEST_F(LevelHistoryTest, KeepsTheLastThousandSteps)
{
    // 1,005 steps that each leave a different level state behind.
    std::vector<LevelRecord> states;
    states.push_back(m_levels.levels[0]);
    for (int i = 0; i < 1005; ++i) {
        Edit(0, i % 28, static_cast<uint8_t>(1 + i % 7));
        m_levels.levels[0].Cell(i % 28, 1) = static_cast<uint8_t>(i % 8);
        states.push_back(m_levels.levels[0]);
    }
    EXPECT_EQ(m_history.UndoCount(), 1000u);
    for (int undone = 1; undone <= 1000; ++undone) {
        ASSERT_EQ(m_history.Undo(m_levels), 0) << "undo " << undone;
    }
    EXPECT_FALSE(m_history.CanUndo());
    // Back to the state after the fifth step: the first five were dropped.
    EXPECT_EQ(std::memcmp(&m_levels.levels[0], &states[5], sizeof(LevelRecord)), 0);
    EXPECT_EQ(m_history.RedoCount(), 1000u);
    for (int i = 0; i < 1000; ++i)
        m_history.Redo(m_levels);
    EXPECT_EQ(std::memcmp(&m_levels.levels[0], &states[1005], sizeof(LevelRecord)), 0);

    LevelHistory small(3);
    const LevelRecord before = m_levels.levels[0];
    for (int i = 0; i < 5; ++i)
        small.Record(EditKind::Stroke, 0, before);
    EXPECT_EQ(small.UndoCount(), 3u);
}

TEST_F(LevelHistoryTest, ModifiedFollowsTheSavedPoint)
{
    EXPECT_FALSE(m_history.IsModified());  // just loaded
    Edit(0, 0, 1);
    Edit(0, 1, 2);
    EXPECT_TRUE(m_history.IsModified());
    m_history.MarkSaved();
    EXPECT_FALSE(m_history.IsModified());

    // Undo away from the saved point and redo back to it.
    m_history.Undo(m_levels);
    EXPECT_TRUE(m_history.IsModified());
    m_history.Redo(m_levels);
    EXPECT_FALSE(m_history.IsModified());

    // Back to the load, then forward again: only the save point is clean.
    m_history.Undo(m_levels);
    m_history.Undo(m_levels);
    EXPECT_TRUE(m_history.IsModified());
    m_history.Redo(m_levels);
    m_history.Redo(m_levels);
    EXPECT_FALSE(m_history.IsModified());

    // Saved point on a branch that a new step replaces: never clean again
    // by undo or redo.
    m_history.Undo(m_levels);
    Edit(0, 5, 3);
    EXPECT_TRUE(m_history.IsModified());
    m_history.Undo(m_levels);
    EXPECT_TRUE(m_history.IsModified());
    m_history.Undo(m_levels);
    EXPECT_TRUE(m_history.IsModified());

    // A saved point that falls off the start of a full history.
    LevelHistory small(2);
    const LevelRecord any = m_levels.levels[0];
    small.MarkSaved();
    small.Record(EditKind::Stroke, 0, any);
    small.Record(EditKind::Stroke, 0, any);
    small.Undo(m_levels);
    small.Undo(m_levels);
    EXPECT_FALSE(small.IsModified());  // back at the load
    small.Redo(m_levels);
    small.Redo(m_levels);
    small.Record(EditKind::Stroke, 0, any);  // the load's point is dropped
    small.Undo(m_levels);
    small.Undo(m_levels);
    EXPECT_FALSE(small.CanUndo());
    EXPECT_TRUE(small.IsModified());
}

TEST_F(LevelHistoryTest, OneStepHoldsEveryLevelAMoveChanged)
{
    const LevelSet start = m_levels;
    Edit(0, 0, 5);
    const LevelSet beforeMove = m_levels;

    // Moving slot 3 to slot 8 changes slots 3..8: one step.
    MoveLevel(m_levels, 3, 8);
    ASSERT_TRUE(m_history.RecordLevels(EditKind::Move, 8, beforeMove, m_levels));
    const LevelSet afterMove = m_levels;
    EXPECT_EQ(m_history.UndoCount(), 2u);
    EXPECT_STREQ(EditKindName(m_history.UndoKind()), "Move");

    LevelMask changed;
    EXPECT_EQ(m_history.Undo(m_levels, &changed), 8);
    EXPECT_TRUE(Same(m_levels, beforeMove));
    LevelMask expected;
    for (int level = 3; level <= 8; ++level)
        expected.set(level);
    EXPECT_EQ(changed, expected);

    EXPECT_EQ(m_history.Redo(m_levels, &changed), 8);
    EXPECT_TRUE(Same(m_levels, afterMove));
    EXPECT_EQ(changed, expected);

    // A one-level step reports its level.
    m_history.Undo(m_levels);
    EXPECT_EQ(m_history.Undo(m_levels, &changed), 0);
    EXPECT_EQ(changed, LevelMask().set(0));
    EXPECT_TRUE(Same(m_levels, start));

    // A step that changes nothing is not recorded.
    EXPECT_FALSE(m_history.RecordLevels(EditKind::Swap, 1, m_levels, m_levels));
    EXPECT_EQ(m_history.RedoCount(), 2u);

    // Every kind has its label.
    const std::pair<EditKind, const char*> names[] = {
        {EditKind::Stroke, "Stroke"}, {EditKind::Import, "Import"}, {EditKind::Move, "Move"},
        {EditKind::Swap, "Swap"},     {EditKind::Copy, "Copy"},     {EditKind::Clear, "Clear"}};
    for (const auto& name : names)
        EXPECT_STREQ(EditKindName(name.first), name.second);
}

}  // namespace
