#include "ui/budget_view.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/editor_app.h"
#include "level/geometry.h"

namespace {

constexpr int kMargin = 4;  // in DIPs
constexpr int kNumberWidthChars = 3;  // "50 "
constexpr int kBarWidth = 140;  // in DIPs
constexpr int kLines = 2 + kLevelCount;  // heading, total, the levels
constexpr int kPlanDelayMs = 300;        // after the last change

bool IsDark(const wxColour& colour)
{
    return colour.Red() * 299 + colour.Green() * 587 + colour.Blue() * 114 < 128000;
}

// The error colour, readable on the background.
wxColour ErrorColour(const wxColour& background)
{
    return IsDark(background) ? wxColour(0xFF, 0x66, 0x66) : wxColour(0xCC, 0x00, 0x00);
}

wxString SuggestionLabel(const Suggestion& suggestion)
{
    const int bits = static_cast<int>(suggestion.bits);
    const int cells = static_cast<int>(suggestion.changes.size());
    return wxString::Format(_("Level %d, row %d:"), suggestion.level + 1, suggestion.row) + " "
        + wxString::Format(wxPLURAL("%d bit saved", "%d bits saved", bits), bits) + ", "
        + wxString::Format(wxPLURAL("%d cell", "%d cells", cells), cells);
}

}  // namespace

BudgetView::BudgetView(wxWindow* parent, wxWindowID id, EditSession& session,
                       std::function<void(int)> showLevel,
                       std::function<void(int, const std::vector<CellChange>&)> showCells)
    : wxPanel(parent, id),
      m_session(session),
      m_showLevel(std::move(showLevel)),
      m_showCells(std::move(showCells))
{
    m_chart = new wxScrolledCanvas(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxVSCROLL | wxBORDER_THEME);
    m_chart->SetFont(GetFont().Smaller());
    m_chart->SetBackgroundStyle(wxBG_STYLE_PAINT);
    const int line = LineHeight();
    const int width = m_chart->GetTextExtent("50 ").x + FromDIP(kBarWidth)
        + m_chart->GetTextExtent(" 123456").x + 2 * FromDIP(kMargin);
    m_chart->SetVirtualSize(width, kLines * line);
    m_chart->SetScrollRate(0, line);
    m_chart->SetMinSize(wxSize(width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X), 10 * line));
    m_chart->Bind(wxEVT_PAINT, &BudgetView::PaintChart, this);
    m_chart->Bind(wxEVT_LEFT_DOWN, &BudgetView::ClickChart, this);

    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(width, 5 * line));
    m_list->Bind(wxEVT_LISTBOX,
                 [this](wxCommandEvent&) { SelectSuggestion(m_list->GetSelection()); });
    m_apply = new wxButton(this, wxID_ANY, _("Apply"));
    m_apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplySelected(); });
    m_applyAll = new wxButton(this, wxID_ANY, _("Apply Until It Fits"));
    m_applyAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyUntilFits(); });
    m_result = new wxStaticText(this, wxID_ANY, wxEmptyString);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_apply, 0, wxRIGHT, FromDIP(kMargin));
    buttons->Add(m_applyAll, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_chart, 3, wxEXPAND);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Suggestions:")), 0, wxTOP, FromDIP(kMargin));
    sizer->Add(m_list, 2, wxEXPAND | wxTOP, FromDIP(2));
    sizer->Add(buttons, 0, wxTOP, FromDIP(kMargin));
    sizer->Add(m_result, 0, wxEXPAND | wxTOP, FromDIP(2));
    SetSizer(sizer);

    m_planTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &BudgetView::OnTimer, this);
    m_session.AddListener(this);
    Recount();
}

BudgetView::~BudgetView()
{
    m_planTimer.Stop();
    m_session.RemoveListener(this);
}

int BudgetView::LineHeight() const
{
    return std::max(m_chart->GetCharHeight() + FromDIP(4), FromDIP(16));
}

void BudgetView::LevelsChanged(const LevelMask& WXUNUSED(levels))
{
    m_suggestionsStale = true;
    Recount();
    if (IsShown())
        m_planTimer.StartOnce(kPlanDelayMs);
}

bool BudgetView::Show(bool show)
{
    const bool changed = wxPanel::Show(show);
    if (show) {
        Recount();
        if (m_suggestionsStale)
            m_planTimer.StartOnce(1);
    }
    return changed;
}

void BudgetView::Recount()
{
    m_order.resize(kLevelCount);
    for (int level = 0; level < kLevelCount; ++level)
        m_order[static_cast<size_t>(level)] = level;
    if (!m_byNumber && m_session.Document().IsLoaded()) {
        const LevelStreamStats& stats = m_session.StreamStats();
        std::stable_sort(m_order.begin(), m_order.end(), [&stats](int a, int b) {
            return stats.levelBits[a] > stats.levelBits[b];
        });
    }
    m_chart->Refresh(false);
}

void BudgetView::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (m_suggestionsStale && IsShown())
        UpdateSuggestions();
}

const std::vector<Suggestion>& BudgetView::Suggestions()
{
    if (m_suggestionsStale)
        UpdateSuggestions();
    return m_suggestions;
}

void BudgetView::UpdateSuggestions()
{
    m_suggestionsStale = false;
    m_suggestions.clear();
    if (m_session.Document().IsLoaded())
        m_suggestions = PlanSuggestions(m_session.Document().Levels());
    wxArrayString labels;
    for (const Suggestion& suggestion : m_suggestions)
        labels.Add(SuggestionLabel(suggestion));
    m_list->Set(labels);
    m_apply->Enable(false);
    m_applyAll->Enable(m_session.Document().IsLoaded()
                       && m_session.StreamBits() > m_session.Document().CapacityBits());
}

void BudgetView::SelectSuggestion(int index)
{
    Suggestions();
    if (index < 0 || index >= static_cast<int>(m_suggestions.size())) {
        m_list->SetSelection(wxNOT_FOUND);
        m_apply->Enable(false);
        return;
    }
    m_list->SetSelection(index);
    m_apply->Enable(true);
    const Suggestion& suggestion = m_suggestions[static_cast<size_t>(index)];
    m_showCells(suggestion.level, suggestion.changes);
}

int BudgetView::SelectedSuggestion() const
{
    return m_list->GetSelection();
}

bool BudgetView::ApplySelected()
{
    const int index = SelectedSuggestion();
    if (index < 0 || index >= static_cast<int>(m_suggestions.size()))
        return false;
    const Suggestion suggestion = m_suggestions[static_cast<size_t>(index)];
    m_showCells(suggestion.level, {});
    const int cells = wxGetApp().ApplyPlacementSteps(
        {{suggestion.level, SuggestionPlacements(suggestion)}}, EditKind::ApplySuggestion,
        suggestion.level);
    m_result->SetLabel(
        wxString::Format(wxPLURAL("%d cell changed", "%d cells changed", cells), cells));
    return true;
}

int BudgetView::ApplyUntilFits()
{
    if (!m_session.Document().IsLoaded())
        return 0;
    const int64_t need = m_session.StreamBits() - m_session.Document().CapacityBits();
    if (need <= 0)
        return 0;
    const Plan plan = PlanUntil(m_session.Document().Levels(), static_cast<int32_t>(need));
    if (plan.steps.empty()) {
        m_result->SetLabel(_("The planner found nothing to change."));
        return 0;
    }
    std::vector<LevelPlacements> steps;
    for (const Suggestion& suggestion : plan.steps)
        steps.push_back({suggestion.level, SuggestionPlacements(suggestion)});
    m_showCells(plan.steps.front().level, {});
    const int cells = wxGetApp().ApplyPlacementSteps(steps, EditKind::ApplyUntilFits,
                                                     plan.steps.front().level);
    wxString text = wxString::Format(wxPLURAL("%d cell changed", "%d cells changed", cells), cells);
    const int64_t left = m_session.StreamBits() - m_session.Document().CapacityBits();
    if (left > 0)
        text += "; "
            + wxString::Format(
                    wxPLURAL("still %lld bit too many", "still %lld bits too many", left),
                    static_cast<long long>(left));
    m_result->SetLabel(text);
    return cells;
}

wxString BudgetView::ResultText() const
{
    return m_result->GetLabel();
}

void BudgetView::SortByNumber(bool byNumber)
{
    m_byNumber = byNumber;
    Recount();
}

wxRect BudgetView::HeadingRect() const
{
    const wxPoint top = m_chart->CalcScrolledPosition(wxPoint(0, 0));
    return wxRect(top.x, top.y, m_chart->GetVirtualSize().x, LineHeight());
}

wxRect BudgetView::LevelRect(int level) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), level);
    const int line = 2 + static_cast<int>(found - m_order.begin());
    const wxPoint top = m_chart->CalcScrolledPosition(wxPoint(0, line * LineHeight()));
    return wxRect(top.x, top.y, m_chart->GetVirtualSize().x, LineHeight());
}

int BudgetView::LevelAt(const wxPoint& chartClient) const
{
    const wxPoint logical = m_chart->CalcUnscrolledPosition(chartClient);
    const int line = logical.y / LineHeight() - 2;
    if (logical.y < 0 || line < 0 || line >= static_cast<int>(m_order.size()))
        return -1;
    return m_order[static_cast<size_t>(line)];
}

wxString BudgetView::TotalText() const
{
    if (!m_session.Document().IsLoaded())
        return wxEmptyString;
    const long long bits = m_session.StreamBits();
    const long long capacity = m_session.Document().CapacityBits();
    if (bits > capacity)
        return wxString::Format(_("%lld of %lld bits, %lld too many"), bits, capacity,
                                bits - capacity);
    return wxString::Format(_("%lld of %lld bits"), bits, capacity);
}

bool BudgetView::IsTotalShownOver() const
{
    return m_session.Document().IsLoaded()
        && m_session.StreamBits() > m_session.Document().CapacityBits();
}

void BudgetView::PaintChart(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(m_chart);
    m_chart->DoPrepareDC(dc);
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    dc.SetFont(m_chart->GetFont());
    dc.SetTextForeground(text);
    const int line = LineHeight();
    const int width = m_chart->GetVirtualSize().x;
    const wxString heading = m_byNumber ? _("By number (click: by bits)")
                                        : _("By bits (click: by number)");
    dc.DrawText(heading, FromDIP(kMargin), (line - dc.GetCharHeight()) / 2);
    if (!m_session.Document().IsLoaded())
        return;
    if (IsTotalShownOver())
        dc.SetTextForeground(ErrorColour(background));
    dc.DrawText(TotalText(), FromDIP(kMargin), line + (line - dc.GetCharHeight()) / 2);
    dc.SetTextForeground(text);

    const LevelStreamStats& stats = m_session.StreamStats();
    int32_t largest = 1;
    for (int level = 0; level < kLevelCount; ++level)
        largest = std::max(largest, stats.levelBits[level]);
    const int64_t average = m_session.Document().CapacityBits() / kLevelCount;
    const int barLeft = FromDIP(kMargin) + dc.GetTextExtent("50 ").x;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const int markX = barLeft
        + static_cast<int>(std::min<int64_t>(average, largest) * FromDIP(kBarWidth) / largest);
    for (size_t index = 0; index < m_order.size(); ++index) {
        const int level = m_order[index];
        const int top = static_cast<int>(index + 2) * line;
        const int32_t bits = stats.levelBits[level];
        dc.DrawText(wxString::Format("%d", level + 1), FromDIP(kMargin),
                    top + (line - dc.GetCharHeight()) / 2);
        const int bar = static_cast<int>(int64_t{bits} * FromDIP(kBarWidth) / largest);
        const bool over = bits > average;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(over ? ErrorColour(background) : highlight));
        dc.DrawRectangle(barLeft, top + 3, std::max(bar, 1), line - 6);
        const wxString number = wxString::Format("%d", static_cast<int>(bits));
        dc.DrawText(number, width - FromDIP(kMargin) - dc.GetTextExtent(number).x,
                    top + (line - dc.GetCharHeight()) / 2);
    }
    // The average a level may have for the pack to fit, across every bar.
    dc.SetPen(wxPen(text, 1, wxPENSTYLE_SHORT_DASH));
    dc.DrawLine(markX, 2 * line, markX, kLines * line);
}

void BudgetView::ClickChart(wxMouseEvent& event)
{
    if (HeadingRect().Contains(event.GetPosition())) {
        SortByNumber(!m_byNumber);
        return;
    }
    const int level = LevelAt(event.GetPosition());
    if (level >= 0)
        m_showLevel(level);
    event.Skip();
}
