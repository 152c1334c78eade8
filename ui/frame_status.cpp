#include "ui/frame_status.h"

#include <algorithm>
#include <vector>
#include <limits>

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "level/level_codec.h"
#include "ui/budget_status_bar.h"
#include "ui/edit_tool.h"
#include "ui/level_canvas.h"
#include "ui/status_texts.h"

namespace {

constexpr int kFieldMargin = 16;  // a field's border and padding, in DIPs

// The tool field while a paste's stamp follows the pointer.
wxString PastingText()
{
    return _("Pasting: click to place; Esc ends");
}

// The longest texts a field usually shows, after the budget's: the last
// level with a four-digit share, the last cell with each kind, a whole-map
// selection or the longest tool name, the guards with a note.
std::vector<wxString> UsualTexts(int field)
{
    std::vector<wxString> texts;
    switch (field) {
    case FrameStatus::LEVEL:
        texts.push_back(LevelShareText(kLevelCount - 1, 9999));
        break;
    case FrameStatus::POINTER:
        for (int kind = 0; kind <= kPlayerCode; ++kind)
            texts.push_back(PointerText(kMapColumns - 1, kMapRows - 1, kind));
        break;
    case FrameStatus::TOOL:
        texts.push_back(wxString::Format(_("%s: %s"), EditToolTitle(EditTool::Select),
                                         CellSizeText(kMapColumns, kMapRows)));
        for (int tool = 0; tool < kEditToolCount; ++tool)
            texts.push_back(EditToolTitle(static_cast<EditTool>(tool)));
        texts.push_back(PastingText());
        break;
    case FrameStatus::GUARDS:
        texts.push_back(GuardsText(0, kMaxGuards, 0));
        texts.push_back(GuardsText(kMaxGuards, 0, 1));
        break;
    default:
        break;
    }
    return texts;
}

}  // namespace

void FrameStatus::Make(wxFrame* frame)
{
    // The budget field as wide as its longest text (SizeBudgetField); the
    // others in proportion to their longest usual texts ("Level 50: 9999
    // bits", "Cell 27, 13: Player", "Select: 28 x 14 cells", "Guards: 7 of
    // 7 (1 replaced)"), measured in the bar's font. The menus' help is not shown there (the items have
    // none, and it would blank the budget while a menu is open).
    m_bar = NewBudgetStatusBar(frame);
    m_bar->SetFieldsCount(FIELDS);
    frame->SetStatusBar(m_bar);
    frame->SetStatusBarPane(-1);
    SizeBudgetField(0);
}

void FrameStatus::SizeBudgetField(int64_t capacity, bool over)
{
    if (capacity == m_budgetCapacity && over == m_budgetOver)
        return;
    m_budgetCapacity = capacity;
    m_budgetOver = over;
    // The longest texts: a full range and, while the levels are over it,
    // the longest stream there can be (the longer text, with its pointer
    // to the budget view); before a load, six-digit numbers. The other
    // fields keep their room while the levels fit.
    const int64_t room = capacity > 0 ? capacity : 888888;
    int width = m_bar->GetTextExtent(BitBudgetText(room, room)).x;
    if (over)
        width = std::max(width, m_bar->GetTextExtent(BitBudgetText(kMaxStreamBits, room)).x);
    m_budgetWidth = width + m_bar->FromDIP(kFieldMargin);
    int widths[FIELDS] = {m_budgetWidth};
    for (int field = BUDGET + 1; field < FIELDS; ++field)
        widths[field] = -FieldNeed(field);
    m_bar->SetStatusWidths(FIELDS, widths);
}

int FrameStatus::FieldNeed(int field) const
{
    int width = 0;
    for (const wxString& text : UsualTexts(field))
        width = std::max(width, m_bar->GetTextExtent(text).x);
    return width + m_bar->FromDIP(kFieldMargin);
}

int FrameStatus::LeastWidth() const
{
    int width = m_budgetWidth;
    for (int field = BUDGET + 1; field < FIELDS; ++field)
        width += FieldNeed(field);
    // The bar's own border and its size grip.
    return width + m_bar->FromDIP(kFieldMargin) + m_bar->GetSize().y;
}

void FrameStatus::Rescale()
{
    // Sized again for the same capacity: none is the lowest number.
    const int64_t capacity = m_budgetCapacity;
    m_budgetCapacity = std::numeric_limits<int64_t>::min();
    SizeBudgetField(capacity, m_budgetOver);
}

void FrameStatus::ShowDocument(int level)
{
    const EditorApp& app = wxGetApp();
    if (!app.IsRomLoaded()) {
        for (int field = 0; field < FIELDS; ++field)
            m_bar->SetStatusText(wxEmptyString, field);
        ShowBudgetOver(m_bar, false);
        return;
    }
    SizeBudgetField(app.CapacityBits(), app.StreamBits() > app.CapacityBits());
    m_bar->SetStatusText(BitBudgetText(app.StreamBits(), app.CapacityBits()), BUDGET);
    ShowBudgetOver(m_bar, app.StreamBits() > app.CapacityBits());
    m_bar->SetStatusText(LevelShareText(level, app.LevelBits(level)), LEVEL);
    // The note of removed or replaced guards belongs to the level edited.
    const bool edited = app.LastEditLevel() == level;
    const PlacementOutcome& outcome = app.LastEditOutcome();
    SetTextIfChanged(GuardsText(app.Levels().levels[level].guardCount,
                                edited ? outcome.guardsRemoved : 0,
                                edited ? outcome.guardsReplaced : 0),
                     GUARDS);
}

void FrameStatus::ShowTool(const LevelCanvas& canvas)
{
    wxString text = EditToolTitle(canvas.Tool());
    if (canvas.IsPasting())
        text = PastingText();
    else if (canvas.SelectingSize().x > 0)
        // TRANSLATORS: the status bar while selecting: the tool's name, then the size.
        text = wxString::Format(_("%s: %s"), text,
                                CellSizeText(canvas.SelectingSize().x, canvas.SelectingSize().y));
    SetTextIfChanged(wxGetApp().IsRomLoaded() ? text : wxString(), TOOL);
}

void FrameStatus::ShowToolMessage(const wxString& message)
{
    m_bar->SetStatusText(message, TOOL);
}

void FrameStatus::ShowNote(const wxString& note)
{
    m_bar->SetStatusText(note, BUDGET);
}

void FrameStatus::ShowPointerCell(int level, int x, int y)
{
    const EditorApp& app = wxGetApp();
    wxString text;
    if (app.IsRomLoaded() && x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows)
        text = PointerText(x, y, app.Levels().CellCodeAt(level, x, y));
    SetTextIfChanged(text, POINTER);
}

bool FrameStatus::IsBudgetShownAsError() const
{
    return IsBudgetShownOver(m_bar);
}

void FrameStatus::SetTextIfChanged(const wxString& text, int field)
{
    if (m_bar->GetStatusText(field) != text)
        m_bar->SetStatusText(text, field);
}
