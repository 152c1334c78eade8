#include "ui/main_frame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/budget_view.h"
#include "ui/level_canvas.h"
#include "ui/level_overview.h"
#include "ui/panel_sash.h"
#include "ui/row_costs_view.h"

// The View menu's state (zoom, grid, row costs, overview) and the layout
// of the level view with what is shown beside it. The row costs and the
// overview start hidden, and are made the first time they are shown.

RowCostsView* MainFrame::RowCosts()
{
    if (m_rowCosts == nullptr) {
        m_rowCosts = new RowCostsView(m_viewport, wxID_ANY, wxGetApp().Session());
        m_rowCosts->Hide();
        m_rowCosts->SetLevel(m_currentLevel);
        m_viewportContent->Add(m_rowCosts, 0, wxLEFT, FromDIP(4));
    }
    return m_rowCosts;
}

LevelOverview* MainFrame::Overview()
{
    if (m_overview == nullptr) {
        m_overview = new LevelOverview(
            m_panel, wxID_ANY, wxGetApp().Session(), wxGetApp().Graphics(),
            [this](int level) { GoToLevel(level, false); },
            [this] { m_canvas->SetFocus(); });
        m_overview->Hide();
        m_overview->SetShownLevel(m_currentLevel);
        // Its sash in the gap between the viewport and the overview.
        m_overviewSash = new PanelSash(
            m_panel, [this] { return OverviewWidth(); },
            [this](int width) { SetOverviewWidth(width, false); },
            [this](int width) { SetOverviewWidth(width, true); });
        m_overviewSash->Hide();
        m_levelRow->Add(m_overviewSash, 0, wxEXPAND, 0);
        m_levelRow->Add(m_overview, 0, wxEXPAND, 0);
        // In keyboard order after the viewport, as if made with it.
        m_overview->MoveAfterInTabOrder(m_viewport);
        const int remembered = wxGetApp().AppSettings().OverviewWidth();
        if (remembered > 0)
            SetOverviewWidth(remembered, false);
    }
    return m_overview;
}

int MainFrame::OverviewWidth() const
{
    return m_overview != nullptr ? m_overview->GetSize().x : 0;
}

void MainFrame::SetOverviewWidth(int width, bool remember)
{
    LevelOverview* overview = Overview();
    // No narrower than two columns; shown, no wider than what the viewport
    // can give up above its smallest size with the room the work area
    // leaves on the window's right; hidden, half the work area.
    const wxSize border = overview->GetSize() - overview->GetClientSize();
    const int least = overview->WidthForColumns(2) + border.x;
    int most = std::max(least, WorkArea().width / 2);
    if (overview->IsShown()) {
        const int spare = m_viewport->GetSize().x - m_viewport->GetMinSize().x;
        const int room = WorkArea().GetRight() - GetRect().GetRight();
        most = std::max(least, OverviewWidth() + std::max(spare, 0) + std::max(room, 0));
    }
    width = std::max(least, std::min(width, most));
    overview->SetMinSize(wxSize(width, overview->GetMinSize().y));
    if (overview->IsShown())
        UpdateViewLayout();
    if (remember)
        wxGetApp().AppSettings().SetOverviewWidth(width);
}

BudgetView* MainFrame::Budget()
{
    if (m_budget == nullptr) {
        m_budget = new BudgetView(
            m_panel, wxID_ANY, wxGetApp().Session(), [this](int level) { GoToLevel(level, false); },
            [this](int level, const std::vector<CellChange>& changes) {
                GoToLevel(level, false);
                std::vector<wxPoint> cells;
                cells.reserve(changes.size());
                for (const CellChange& change : changes)
                    cells.emplace_back(change.x, change.y);
                m_canvas->SetOutlinedCells(cells);
            });
        m_budget->Hide();
        m_levelRow->Add(m_budget, 0, wxEXPAND | wxLEFT, FromDIP(8));
        m_budget->MoveAfterInTabOrder(m_overview != nullptr ? static_cast<wxWindow*>(m_overview)
                                                            : m_viewport);
    }
    return m_budget;
}

void MainFrame::RestoreViewSettings()
{
    const Settings& settings = wxGetApp().AppSettings();
    for (int index = 0; index < kEditToolCount; ++index) {
        const EditTool tool = static_cast<EditTool>(index);
        if (EditToolName(tool) == settings.LastTool())
            m_canvas->SetTool(tool);
    }
    // Copied first: each of the calls below stores its own value again.
    // What is as the window was made is not laid out again.
    const int zoom = settings.Zoom() / kSmallCellPixels;
    const bool grid = settings.GridShown();
    const bool rowCosts = settings.RowCostsShown();
    const bool overview = settings.OverviewShown();
    if (zoom != m_canvas->Zoom())
        SetZoom(zoom);
    ShowGrid(grid);
    if (rowCosts)
        ShowRowCosts(true);
    if (overview) {
        ShowOverview(true);
        m_canvas->SetFocus();  // the level view keeps the keys at start-up
    }
}

void MainFrame::UpdateViewLayout()
{
    const int cell = m_canvas->CellPixels();
    // The level view's border, around its client area.
    const wxSize border = m_canvas->GetSize() - m_canvas->GetClientSize();
    if (m_rowCosts != nullptr)
        m_rowCosts->SetRowGeometry(cell, border.y / 2);
    // At least the whole level at the base cell (16 pixels at 100 %) with
    // what is beside it; larger zooms scroll within that.
    const int base = m_canvas->BaseCell();
    wxSize least(kMapColumns * base + border.x, kMapRows * base + border.y);
    if (m_rowCostsShown) {
        least.x += FromDIP(4) + m_rowCosts->GetSize().x;
        // Its height at a base cell a row.
        least.y = std::max(least.y, m_rowCosts->GetSize().y - kMapRows * (cell - base));
    }
    m_viewport->SetMinSize(least);
    m_viewport->SetScrollRate(cell, cell);
    m_viewport->FitInside();
    m_viewport->Layout();

    wxSizer* frameSizer = GetSizer();
    if (frameSizer == nullptr)
        return;
    // The window never smaller than its content; grown when it has become
    // larger. Content that would make it larger than the work area makes
    // the viewport smaller instead (down to a few cells), which scrolls.
    wxSize fitting = frameSizer->ComputeFittingClientSize(this);
    const wxSize room = WorkArea().GetSize() - (GetSize() - GetClientSize());
    const wxSize excess(std::max(0, fitting.x - room.x), std::max(0, fitting.y - room.y));
    if (excess.x > 0 || excess.y > 0) {
        const int fewest = 4 * kSmallCellPixels;
        m_viewport->SetMinSize(wxSize(std::max(fewest, least.x - excess.x),
                                      std::max(fewest, least.y - excess.y)));
        fitting = frameSizer->ComputeFittingClientSize(this);
    }
    SetMinClientSize(fitting);
    const wxSize client = GetClientSize();
    if (client.x < fitting.x || client.y < fitting.y)
        SetClientSize(wxSize(std::max(client.x, fitting.x), std::max(client.y, fitting.y)));
    Layout();
    m_viewport->FitInside();
}

wxRect MainFrame::WorkArea() const
{
    const int display = wxDisplay::GetFromWindow(this);
    return wxDisplay(display == wxNOT_FOUND ? 0U : static_cast<unsigned>(display)).GetClientArea();
}

void MainFrame::GrowToShowLevelView()
{
    if (IsMaximized() || IsFullScreen())
        return;
    // The level view and the row costs at their zoom, against the room the
    // viewport has.
    const wxSize content = m_viewportContent->GetMinSize();
    const wxSize viewport = m_viewport->GetClientSize();
    const wxSize wanted(std::max(0, content.x - viewport.x), std::max(0, content.y - viewport.y));
    if (wanted.x == 0 && wanted.y == 0)
        return;
    const wxRect area = WorkArea();
    wxRect rect = GetRect();
    rect.width += std::min(wanted.x, std::max(0, area.width - rect.width));
    rect.height += std::min(wanted.y, std::max(0, area.height - rect.height));
    // Still on the work area: a window grown past its edge moves back.
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    SetSize(rect);
    Layout();
    m_viewport->FitInside();
}

void MainFrame::OnDpiChanged(wxDPIChangedEvent& event)
{
    m_status.Rescale();
    UpdateViewLayout();
    event.Skip();
}

void MainFrame::SetZoom(int zoom)
{
    ApplyZoom(zoom);
    wxGetApp().AppSettings().SetZoom(m_canvas->Zoom() * kSmallCellPixels);
}

void MainFrame::ApplyZoom(int zoom)
{
    m_canvas->SetZoom(zoom);
    UpdateViewLayout();
}

int MainFrame::Zoom() const
{
    return m_canvas->Zoom();
}

void MainFrame::ShowGrid(bool show)
{
    m_canvas->SetShowGrid(show);
    UpdateWindowUI();
    wxGetApp().AppSettings().SetGridShown(show);
}

bool MainFrame::IsGridShown() const
{
    return m_canvas->IsGridShown();
}

void MainFrame::ShowRowCosts(bool show)
{
    m_rowCostsShown = show;
    if (show || m_rowCosts != nullptr)
        RowCosts()->Show(show);
    UpdateWindowUI();
    UpdateViewLayout();
    if (show)
        GrowToShowLevelView();
    wxGetApp().AppSettings().SetRowCostsShown(show);
    if (!show)
        m_canvas->SetFocus();
}

void MainFrame::ShowOverview(bool show)
{
    m_overviewShown = show;
    if (show || m_overview != nullptr) {
        Overview()->Show(show);
        m_overviewSash->Show(show);
    }
    UpdateWindowUI();
    UpdateViewLayout();
    if (show)
        GrowToShowLevelView();
    wxGetApp().AppSettings().SetOverviewShown(show);
    // A hidden panel keeps no keys: the level view takes them back (asked
    // after the hiding, when the toolkit may already have moved the focus to
    // the first control of the window).
    if (show)
        m_overview->FocusShownLevel();
    else
        m_canvas->SetFocus();
}

void MainFrame::ShowBudget(bool show)
{
    m_budgetShown = show;
    if (show || m_budget != nullptr)
        Budget()->Show(show);
    if (!show)
        m_canvas->SetOutlinedCells({});
    UpdateWindowUI();
    UpdateViewLayout();
    if (show)
        GrowToShowLevelView();
}
