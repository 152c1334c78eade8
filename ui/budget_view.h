#ifndef PITMAZE_UI_BUDGET_VIEW_H
#define PITMAZE_UI_BUDGET_VIEW_H

#include <functional>
#include <vector>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "document/edit_session.h"
#include "document/levels_listener.h"
#include "level/level_planner.h"

class wxButton;
class wxListBox;
class wxStaticText;

// Where the bits go. A chart of the 50 levels, sorted by bits (largest
// first) or by number, a click on the heading switching: each level's bar
// against the largest level, a mark at the average a level may have for
// the pack to fit, and the total against the capacity (in the error colour
// when over); a click on a level shows it. Below, the planner's
// suggestions for the whole pack, best first: selecting one shows its
// level with the cells outlined, "Apply" applies it as one step, "Apply
// Until It Fits" applies the plan that makes the pack fit as one step. It
// keeps no copy of the levels: it listens to the session and counts again
// (the suggestions once the edits pause, while it is shown: a stroke is
// not slowed by planning the pack at every cell).
class BudgetView : public wxPanel, public LevelsListener
{
public:
    // `showLevel` shows a level in the main window; `showCells` shows a
    // level with the given cells outlined (none: no outline).
    BudgetView(wxWindow* parent, wxWindowID id, EditSession& session,
               std::function<void(int)> showLevel,
               std::function<void(int, const std::vector<CellChange>&)> showCells);
    ~BudgetView() override;

    void LevelsChanged(const LevelMask& levels) override;
    bool Show(bool show = true) override;

    // The chart: the levels in the order drawn, and the sort.
    const std::vector<int>& Order() const { return m_order; }
    void SortByNumber(bool byNumber);
    bool IsSortedByNumber() const { return m_byNumber; }
    // The chart's heading, total line and level lines, in chart client
    // pixels (scrolled); the level under a chart position, or -1.
    wxWindow* Chart() const { return m_chart; }
    wxRect HeadingRect() const;
    wxRect LevelRect(int level) const;
    int LevelAt(const wxPoint& chartClient) const;
    // The total line's text: "44100 of 44048 bits, 52 too many".
    wxString TotalText() const;
    bool IsTotalShownOver() const;

    // The list of the suggestions as shown.
    wxListBox* SuggestionList() const { return m_list; }
    // The suggestions, counted again if the levels changed since.
    const std::vector<Suggestion>& Suggestions();
    void SelectSuggestion(int index);
    int SelectedSuggestion() const;
    // "Apply": the selected suggestion, one step "Apply Suggestion"; false
    // when none is selected.
    bool ApplySelected();
    // "Apply Until It Fits": the plan that saves what the pack lacks, one
    // step; the number of cells changed (0 when the pack fits already).
    int ApplyUntilFits();
    // What the last apply did, as shown below the buttons.
    wxString ResultText() const;

private:
    void Recount();
    void UpdateSuggestions();
    void PaintChart(wxPaintEvent& event);
    void ClickChart(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    int LineHeight() const;

    EditSession& m_session;
    std::function<void(int)> m_showLevel;
    std::function<void(int, const std::vector<CellChange>&)> m_showCells;
    wxScrolledCanvas* m_chart;
    wxListBox* m_list;
    wxButton* m_apply;
    wxButton* m_applyAll;
    wxStaticText* m_result;
    std::vector<int> m_order;
    std::vector<Suggestion> m_suggestions;
    bool m_byNumber = false;
    bool m_suggestionsStale = true;
    wxTimer m_planTimer;  // plans again once the edits pause
};

#endif
