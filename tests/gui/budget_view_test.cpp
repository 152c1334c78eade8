// View > Budget: the chart of the levels' bits and the planner's
// suggestions applied as steps of the history.

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <wx/infobar.h>
#include <wx/statusbr.h>

#include "document/rom_document.h"
#include "level/level_codec.h"
#include "level/level_planner.h"
#include "rom/offsets_config.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/random_levels.h"
#include "tests/support/scratch_dir.h"
#include "ui/budget_view.h"
#include "ui/row_costs_view.h"

namespace {

bool SameLevels(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int DifferentCells(const LevelSet& a, const LevelSet& b)
{
    int cells = 0;
    for (int level = 0; level < kLevelCount; ++level)
        for (int cell = 0; cell < kMapCells; ++cell)
            cells += a.levels[level].cells[cell] != b.levels[level].cells[cell] ? 1 : 0;
    return cells;
}

bool StandsOnCell(const LevelRecord& record, int x, int y)
{
    for (int g = 0; g < record.guardCount; ++g) {
        if (record.guardX[g] == x && record.guardY[g] == y)
            return true;
    }
    return record.playerX == x && record.playerY == y;
}

class BudgetViewTest : public LoadedDocumentTest
{
protected:
    void TearDown() override
    {
        m_frame->ShowBudget(false);
        m_frame->ShowRowCosts(false);
        // Pumping events while the fixture's made-up path is loaded lets
        // the window find its ROM gone from disk and say so in the info
        // bar; the next tests start without it.
        if (m_frame->InfoBar()->IsShown())
            m_frame->InfoBar()->Dismiss();
        // The panel grew the window, which keeps its size: back to the
        // size that fits the content, as the next tests expect.
        m_frame->SetMinClientSize(wxDefaultSize);
        m_frame->SetClientSize(m_frame->GetSizer()->ComputeFittingClientSize(m_frame));
        m_frame->Layout();
        LoadedDocumentTest::TearDown();
    }

    // The fixture's levels with the first `heavy` levels random, in a
    // range `spare` bytes smaller than they take.
    void LoadOverBudget(int heavy, int32_t bytes)
    {
        LevelSet levels = m_app.Levels();
        LevelSet random;
        RandomLevels(7).Fill(random);
        for (int level = 0; level < heavy; ++level)
            levels.levels[level] = random.levels[level];
        LoadFixtureDocument(kFixturePath, levels, 16, bytes);
    }
};

TEST_F(BudgetViewTest, TheChartSortsByBitsOrNumberAndAClickShowsALevel)
{
    LoadOverBudget(10, 300);
    m_frame->ShowBudget(true);
    BudgetView* budget = m_frame->Budget();
    ASSERT_TRUE(PumpUntil([&] { return budget->IsShownOnScreen(); }));
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_BUDGET));

    const LevelStreamStats& stats = m_app.Session().StreamStats();
    const std::vector<int> order = budget->Order();
    ASSERT_EQ(order.size(), size_t{kLevelCount});
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_GE(stats.levelBits[order[i - 1]], stats.levelBits[order[i]]) << i;
    EXPECT_TRUE(budget->IsTotalShownOver());
    EXPECT_TRUE(budget->TotalText().Contains("too many")) << budget->TotalText();
    // The suggestions are listed once the panel has had time to plan.
    const size_t planned = PlanSuggestions(m_app.Levels()).size();
    ASSERT_GT(planned, 0U);
    EXPECT_TRUE(PumpUntil([&] { return budget->SuggestionList()->GetCount() == planned; }));

    // A click on the heading sorts by number, another by bits again.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(budget->HeadingRect().GetPosition() + wxPoint(2, 2));
    click.SetEventObject(budget->Chart());
    budget->Chart()->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(budget->IsSortedByNumber());
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(budget->Order()[static_cast<size_t>(level)], level);

    // A click on level 17's line shows level 17.
    click.SetPosition(budget->LevelRect(16).GetPosition() + wxPoint(2, 2));
    budget->Chart()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_frame->CurrentLevel(), 16);
}

// Each row's colour goes from the background towards the warm colour with
// its bits: a costlier row never lies nearer the background.
TEST_F(BudgetViewTest, TheRowCostsColourEachRowByItsBits)
{
    LoadOverBudget(10, 300);
    m_frame->ShowRowCosts(true);
    m_frame->GoToLevel(3, false);
    RowCostsView* costs = m_frame->RowCosts();
    const LevelStreamStats& stats = m_app.Session().StreamStats();
    const wxColour background = costs->GetParent()->GetBackgroundColour();
    const auto distance = [&background](const wxColour& c) {
        return std::abs(c.Red() - background.Red()) + std::abs(c.Green() - background.Green())
            + std::abs(c.Blue() - background.Blue());
    };
    int cheapest = 0;
    int costliest = 0;
    for (int row = 0; row < kMapRows; ++row) {
        if (stats.rowBits[3][row] < stats.rowBits[3][cheapest])
            cheapest = row;
        if (stats.rowBits[3][row] > stats.rowBits[3][costliest])
            costliest = row;
        for (int other = 0; other < kMapRows; ++other) {
            if (stats.rowBits[3][row] > stats.rowBits[3][other]) {
                EXPECT_GE(distance(costs->RowColour(row)), distance(costs->RowColour(other)))
                    << row << " " << other;
            }
        }
    }
    ASSERT_GT(stats.rowBits[3][costliest], stats.rowBits[3][cheapest]);
    EXPECT_GT(distance(costs->RowColour(costliest)), distance(costs->RowColour(cheapest)) + 20);
}

// The editor's "Apply" gives the very levels that the library's
// suggestion applied through the placement rules gives.
TEST_F(BudgetViewTest, ASuggestionAppliedInTheEditorEqualsTheLibrarys)
{
    LoadOverBudget(10, 300);
    m_frame->ShowBudget(true);
    BudgetView* budget = m_frame->Budget();
    const LevelSet before = m_app.Levels();
    const std::vector<Suggestion> planned = PlanSuggestions(before);
    ASSERT_FALSE(planned.empty());
    ASSERT_EQ(budget->Suggestions().size(), planned.size());

    const int pick = static_cast<int>(planned.size()) / 2;
    const Suggestion& suggestion = planned[static_cast<size_t>(pick)];
    budget->SelectSuggestion(pick);
    EXPECT_EQ(m_frame->CurrentLevel(), suggestion.level);
    // Its row is counted from 0, as the status bar counts the cells' rows.
    ASSERT_FALSE(suggestion.changes.empty());
    EXPECT_TRUE(budget->SuggestionList()->GetString(static_cast<unsigned>(pick)).StartsWith(
        wxString::Format("Level %d, row %d:", suggestion.level + 1,
                         static_cast<int>(suggestion.changes.front().y))))
        << budget->SuggestionList()->GetString(static_cast<unsigned>(pick));
    EXPECT_EQ(m_canvas->OutlinedCells().size(), suggestion.changes.size());
    ASSERT_TRUE(budget->ApplySelected());
    EXPECT_TRUE(m_canvas->OutlinedCells().empty());

    LevelSet expected = before;
    ApplyPlacements(expected, suggestion.level, SuggestionPlacements(suggestion));
    EXPECT_TRUE(SameLevels(m_app.Levels(), expected));
    EXPECT_EQ(m_app.StreamBits(), CountStreamBits(before) - suggestion.bits);
    EXPECT_EQ(EditKindName(m_app.History().UndoKind()), std::string("Apply Suggestion"));
    m_app.Undo();
    EXPECT_TRUE(SameLevels(m_app.Levels(), before));
}

TEST_F(BudgetViewTest, ApplyUntilItFitsIsOneStepAndTheSavedRomHoldsItsLevels)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // The ROM is closed before its folder goes, or the next test would be
    // told that it has changed on disk.
    struct CloseRom {
        ~CloseRom() { ResetToNoRom(); }
    } closeRom;
    const std::string rom = dir.File("pack.nes");
    const std::string tool = PITMAZE_TOOL_PATH;
    ASSERT_EQ(std::system(("'" + tool + "' make-demo '" + rom + "' >/dev/null 2>&1").c_str()), 0);
    wxTEST_DIALOG(m_app.LoadRomFile(wxString::FromUTF8(rom)), AcceptOffsets());
    ASSERT_EQ(m_app.RomPath(), wxString::FromUTF8(rom));

    // Rows of random kinds over the demo's, row by row, until the pack is
    // just over budget.
    LevelSet heavy = m_app.Levels();
    std::mt19937 random(11);
    const int64_t capacity = m_app.CapacityBits();
    for (int cell = 0; cell < kLevelCount * kMapCells && CountStreamBits(heavy) <= capacity;
         cell += kMapColumns) {
        LevelRecord& record = heavy.levels[cell / kMapCells];
        const int y = cell % kMapCells / kMapColumns;
        for (int x = 0; x < kMapColumns; ++x) {
            // The cells under the guards and the player keep what they hold.
            if (!StandsOnCell(record, x, y))
                record.Cell(x, y) = static_cast<uint8_t>(random() % 8);
        }
    }
    ASSERT_GT(CountStreamBits(heavy), capacity);
    m_app.ReplaceLevels(heavy);
    ASSERT_GT(m_app.StreamBits(), capacity);
    wxStatusBar* status = m_frame->GetStatusBar();

    m_frame->ShowBudget(true);
    BudgetView* budget = m_frame->Budget();
    const int cells = budget->ApplyUntilFits();
    EXPECT_LE(m_app.StreamBits(), capacity);
    const LevelSet fitted = m_app.Levels();
    EXPECT_GT(cells, 0);
    EXPECT_EQ(cells, DifferentCells(heavy, fitted));
    EXPECT_TRUE(budget->ResultText().Contains(wxString::Format("%d cell", cells)))
        << budget->ResultText();
    EXPECT_FALSE(budget->IsTotalShownOver());
    EXPECT_FALSE(status->GetStatusText(MainFrame::STATUS_BUDGET).Contains("too many"));
    EXPECT_EQ(EditKindName(m_app.History().UndoKind()), std::string("Apply Until It Fits"));

    // One undo gives the heavy levels back exactly; the redo the fitted.
    m_app.Undo();
    EXPECT_TRUE(SameLevels(m_app.Levels(), heavy));
    EXPECT_TRUE(budget->IsTotalShownOver());
    m_app.Redo();
    EXPECT_TRUE(SameLevels(m_app.Levels(), fitted));
    m_app.Undo();

    // Applied again and saved: the ROM's levels are the ones in memory.
    EXPECT_EQ(budget->ApplyUntilFits(), cells);
    EXPECT_TRUE(SameLevels(m_app.Levels(), fitted));
    ASSERT_EQ(m_app.SaveRom(), 0);
    RomDocument saved;
    int error = 0;
    ASSERT_TRUE(saved.OpenFile(rom, false, error));
    ASSERT_EQ(saved.ReadOpenFile(wxString::FromUTF8(rom), m_app.Document().Offsets()).status,
              LoadStatus::Loaded);
    // What the level view shows is the same; under the sprites, the kinds
    // the encoder writes.
    LevelSet stored;
    StoredLevels(m_app.Levels(), stored);
    EXPECT_TRUE(SameLevels(saved.Levels(), stored));
    if (wxFileExists(OffsetsConfigPath()))
        wxRemoveFile(OffsetsConfigPath());
}

}  // namespace
