#include "ui/row_costs_view.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "level/geometry.h"
#include "level/level_codec.h"

namespace {

constexpr int kMargin = 4;  // in DIPs

// The bits of the guards and the player, below the rows.
wxString SpriteBitsText(int bits)
{
    // TRANSLATORS: beside the level: the bits the guards and the player take.
    return wxString::Format(_("Guards, player %d"), bits);
}

// The level's bits, last.
wxString TotalBitsText(int bits)
{
    // TRANSLATORS: beside the level: the bits the whole level takes.
    return wxString::Format(_("Total %d"), bits);
}

}  // namespace

wxBEGIN_EVENT_TABLE(RowCostsView, wxWindow)
    EVT_PAINT(RowCostsView::OnPaint)
wxEND_EVENT_TABLE()

RowCostsView::RowCostsView(wxWindow* parent, wxWindowID id, EditSession& session)
    : wxWindow(parent, id), m_session(session), m_level(0), m_rowPixels(kSmallCellPixels), m_top(0)
{
    // The rows are 16 pixels high at the smallest zoom: a smaller font.
    SetFont(GetFont().Smaller());
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    UpdateSize();
    m_session.AddListener(this);
}

RowCostsView::~RowCostsView()
{
    m_session.RemoveListener(this);
}

void RowCostsView::LevelsChanged(const LevelMask& levels)
{
    // Another level's change can change no number shown here: each row's
    // form is chosen within its own level.
    if (levels.test(static_cast<size_t>(m_level)))
        Refresh(false);
}

void RowCostsView::SetLevel(int level)
{
    m_level = level;
    Refresh(false);
}

void RowCostsView::SetRowGeometry(int rowPixels, int top)
{
    m_rowPixels = rowPixels;
    m_top = top;
    UpdateSize();
    Refresh(false);
}

void RowCostsView::UpdateSize()
{
    // The widest line there can be, and the rows with two lines below.
    const wxSize text = GetTextExtent(SpriteBitsText(83));
    const wxSize total = GetTextExtent(TotalBitsText(123456));
    const int width = std::max(text.x, total.x) + 2 * FromDIP(kMargin);
    const int lineHeight = std::max(text.y, m_rowPixels);
    const int height = m_top + kMapRows * m_rowPixels + 2 * lineHeight;
    SetMinClientSize(wxSize(width, height));
    SetClientSize(wxSize(width, height));
}

wxString RowCostsView::LineText(int line) const
{
    const RomDocument& document = m_session.Document();
    if (!document.IsLoaded())
        return wxEmptyString;
    const LevelStreamStats& stats = m_session.StreamStats();
    if (line < kMapRows)
        return wxString::Format("%s %d", RowEncodingName(stats.rowForm[m_level][line]),
                                static_cast<int>(stats.rowBits[m_level][line]));
    if (line == kMapRows)
        return SpriteBitsText(LevelSpriteBits(document.Levels().levels[m_level].guardCount));
    return TotalBitsText(stats.levelBits[m_level]);
}

wxColour RowCostsView::RowColour(int row) const
{
    const wxColour background = GetParent()->GetBackgroundColour();
    if (!m_session.Document().IsLoaded())
        return background;
    const LevelStreamStats& stats = m_session.StreamStats();
    int32_t costliest = 1;
    for (int level = 0; level < kLevelCount; ++level)
        for (int y = 0; y < kMapRows; ++y)
            costliest = std::max(costliest, static_cast<int32_t>(stats.rowBits[level][y]));
    const double share =
        std::min(1.0, static_cast<double>(stats.rowBits[m_level][row]) / costliest);
    const bool dark =
        background.Red() * 299 + background.Green() * 587 + background.Blue() * 114 < 128000;
    // Deep red under light text, light orange under dark text.
    const wxColour warm = dark ? wxColour(0xA0, 0x20, 0x10) : wxColour(0xFF, 0x90, 0x60);
    const auto mix = [share](unsigned char from, unsigned char to) {
        return static_cast<unsigned char>(std::lround(from + (to - from) * share));
    };
    return wxColour(mix(background.Red(), warm.Red()), mix(background.Green(), warm.Green()),
                    mix(background.Blue(), warm.Blue()));
}

void RowCostsView::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (!m_session.Document().IsLoaded())
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const int lineHeight = std::max(dc.GetCharHeight(), m_rowPixels);
    for (int line = 0; line <= kMapRows + 1; ++line) {
        const wxString text = LineText(line);
        const int top = line < kMapRows ? m_top + line * m_rowPixels
                                        : m_top + kMapRows * m_rowPixels
                                              + (line - kMapRows) * lineHeight;
        const int height = line < kMapRows ? m_rowPixels : lineHeight;
        if (line < kMapRows) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(RowColour(line)));
            dc.DrawRectangle(0, top, GetClientSize().x, height);
        }
        const wxSize extent = dc.GetTextExtent(text);
        // Right-aligned, so that the numbers line up; centred on the row.
        dc.DrawText(text, GetClientSize().x - FromDIP(kMargin) - extent.x,
                    top + (height - extent.y) / 2);
    }
}
