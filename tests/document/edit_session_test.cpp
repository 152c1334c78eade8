/*
 * Checks that an edit session tells its listeners what changed, groups edits into undo steps and
 * keeps its stream count in line with the levels. The fixture installs varied levels into a
 * document without reading a file, starts the session on it and then attaches a recorder. Tests
 * edit through the session, compare the recorded texts with masks built from level numbers, and
 * recount the stream in full.
 */
#include "document/edit_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_order.h"
#include "rom/rom_offsets.h"
#include "tests/support/level_fixtures.h"

namespace {

// What the listeners were told, in order: "levels" with the mask's bits,
// "saved" or "state".
class Recorder : public LevelsListener
{
public:
    // Storing each call as a text lets a single comparison check which calls came and in what
    // order.
    void LevelsChanged(const LevelMask& levels) override { told.push_back(levels.to_string()); }
    void SavedPointChanged() override { told.push_back("saved"); }
    void StateChanged() override { told.push_back("state"); }

    std::vector<std::string> told;
};

std::string Mask(std::initializer_list<int> levels)
{
    LevelMask mask;
    for (const int level : levels)
        mask.set(static_cast<size_t>(level));
    return mask.to_string();
}

class EditSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const LevelSet levels = VariedLevels();
        std::vector<uint8_t> pattern(kPatternBytes), palette(kPaletteBytes);
        m_document.Install("game.nes", FileIdentity(), levels, kOriginalOffsets.levelStart,
                           LevelRangeSize(kOriginalOffsets), pattern.data(), palette.data());
        m_session.Start();
        // Attached after Start, whose own message about all levels would otherwise head the list
        // in each test.
        m_session.AddListener(&m_recorder);
    }

    // The count kept is the count of the levels now.
    void ExpectCounted()
    {
        LevelStreamStats stats;
        // Compares the session's running count with a full recount, so an edit that leaves the
        // count behind fails here.
        EXPECT_EQ(m_session.StreamBits(), CountStreamBits(m_document.Levels(), &stats));
        EXPECT_EQ(std::memcmp(&stats, &m_session.StreamStats(), sizeof stats), 0);
    }

    // A cell of `level` that painting `kind` changes.
    void Paint(int level, int kind)
    {
        // Cells are tried row by row and the first one that PaintCell accepts ends the search. The
        // stroke stays open until the test calls EndStroke; the position handed back is not used.
        int outX = 0, outY = 0;
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x)
                if (m_session.PaintCell(level, x, y, kind, outX, outY))
                    return;
        // FAIL returns from this helper only, so the calling test carries on after it.
        FAIL() << "no cell of level " << level << " took kind " << kind;
    }

    RomDocument m_document;
    // Works on m_document itself, so it must be declared after it: members are built in this order
    // and destroyed in reverse.
    EditSession m_session{m_document};
    Recorder m_recorder;
};

TEST_F(EditSessionTest, AStrokeTellsItsLevelThenEndsAsOneStep)
{
    Paint(6, 1);
    EXPECT_TRUE(m_session.IsModified());
    ExpectCounted();
    EXPECT_EQ(m_recorder.told, std::vector<std::string>{Mask({6})});
    EXPECT_EQ(m_session.History().UndoCount(), 0u);  // still open

    ASSERT_TRUE(m_session.EndStroke());
    EXPECT_EQ(m_session.History().UndoCount(), 1u);
    EXPECT_EQ(m_recorder.told.back(), "state");
    // With the stroke already closed there is nothing to end, and no second step appears.
    EXPECT_FALSE(m_session.EndStroke());

    m_recorder.told.clear();
    EXPECT_EQ(m_session.Undo(), 6);
    EXPECT_FALSE(m_session.IsModified());
    ExpectCounted();
    EXPECT_EQ(m_recorder.told, std::vector<std::string>{Mask({6})});
    EXPECT_EQ(m_session.Redo(), 6);
    // The single step has been redone, so nothing is left and the result is -1 instead of a level.
    EXPECT_EQ(m_session.Redo(), -1);
}

TEST_F(EditSessionTest, ASaveMovesOnlyTheSavedPoint)
{
    Paint(2, 1);
    m_session.EndStroke();
    // Drops the stroke's own messages, leaving only what MarkSaved sends.
    m_recorder.told.clear();
    m_session.MarkSaved();
    EXPECT_FALSE(m_session.IsModified());
    // No level changed: the views keep their pictures.
    EXPECT_EQ(m_recorder.told, std::vector<std::string>{"saved"});
}

TEST_F(EditSessionTest, EachReorderIsOneStepThatTellsTheSlotsItChanged)
{
    struct Case {
        const char* name;
        // The session's method and the plain function it is measured against; both get the same a
        // and b, and the resulting sets must match byte for byte.
        int (EditSession::*run)(int, int);
        void (*reference)(LevelSet&, int, int);
        int a, b;
        std::initializer_list<int> changed;
    };
    // A move from 3 to 6 also shifts the levels between, so slots 3 to 6 change in either
    // direction; a swap changes its two slots and a copy only its target.
    const Case cases[] = {
        {"move", &EditSession::MoveLevel, &::MoveLevel, 3, 6, {3, 4, 5, 6}},
        {"move back", &EditSession::MoveLevel, &::MoveLevel, 6, 3, {3, 4, 5, 6}},
        {"swap", &EditSession::SwapLevels, &::SwapLevels, 1, 40, {1, 40}},
        {"copy", &EditSession::CopyLevel, &::CopyLevel, 0, 49, {49}},
    };
    // The cases build on one another: each starts from the levels the last one left, so steps are
    // counted relative to the count before the call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSet expected = m_document.Levels();
        c.reference(expected, c.a, c.b);
        const size_t steps = m_session.History().UndoCount();
        m_recorder.told.clear();
        EXPECT_EQ((m_session.*c.run)(c.a, c.b), c.b);
        EXPECT_EQ(std::memcmp(&expected, &m_document.Levels(), sizeof expected), 0);
        EXPECT_EQ(m_session.History().UndoCount(), steps + 1);
        EXPECT_EQ(m_recorder.told, std::vector<std::string>{Mask(c.changed)});
        ExpectCounted();
    }
    // Undone in one step each.
    m_session.Undo();
    // The last case copied onto slot 49, so undoing it reports that slot alone.
    EXPECT_EQ(m_recorder.told.back(), Mask({49}));
}

TEST_F(EditSessionTest, AReorderThatChangesNoSlotIsNoStep)
{
    m_recorder.told.clear();
    EXPECT_EQ(m_session.MoveLevel(8, 8), -1);
    EXPECT_EQ(m_session.CopyLevel(8, 8), -1);
    EXPECT_EQ(m_session.History().UndoCount(), 0u);
    EXPECT_TRUE(m_recorder.told.empty());
    EXPECT_FALSE(m_session.IsModified());
}

TEST_F(EditSessionTest, ClearAndReplaceTellOnlyTheLevelsThatChanged)
{
    EXPECT_EQ(m_session.ClearLevel(12), 12);
    EXPECT_EQ(m_recorder.told.back(), Mask({12}));
    ExpectCounted();

    LevelSet replacement = m_document.Levels();
    // The whole set is handed over, but it differs from the document in slot 20 only.
    replacement.levels[20] = replacement.levels[21];
    m_session.ReplaceLevels(replacement);
    EXPECT_EQ(m_recorder.told.back(), Mask({20}));
    ExpectCounted();

    m_session.ReplaceLevel(30, replacement.levels[30]);  // the same: a step all the same
    EXPECT_EQ(m_recorder.told.back(), Mask({30}));
    EXPECT_EQ(m_session.History().UndoCount(), 3u);
}

TEST_F(EditSessionTest, ALoadStartsAgainAndTellsEveryLevel)
{
    // This stroke is still open when Start is called, so the checks below also show that it leaves
    // no step behind.
    Paint(2, 1);
    m_recorder.told.clear();
    m_session.Start();
    EXPECT_FALSE(m_session.IsModified());
    EXPECT_EQ(m_session.History().UndoCount(), 0u);
    EXPECT_EQ(m_session.LastEditLevel(), -1);
    EXPECT_EQ(m_recorder.told, std::vector<std::string>{LevelMask().set().to_string()});
    m_session.RemoveListener(&m_recorder);
    Paint(3, 1);
    // Still only the message from Start: a removed listener hears nothing of this stroke.
    EXPECT_EQ(m_recorder.told.size(), 1u);
}

}  // namespace
