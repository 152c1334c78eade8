#include "ui/level_overview.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textdlg.h>

#include "app/editor_app.h"
#include "ui/dialog_front.h"

namespace {

// In DIPs:
constexpr int kPad = 6;       // around each thumbnail
constexpr int kLabelGap = 2;  // between a thumbnail and its label
constexpr int kRing = 3;      // the shown level's ring around its thumbnail
constexpr int kColumnsWanted = 2;

}  // namespace

wxBEGIN_EVENT_TABLE(LevelOverview, wxScrolledCanvas)
    EVT_PAINT(LevelOverview::OnPaint)
    EVT_SIZE(LevelOverview::OnSize)
    EVT_LEFT_DOWN(LevelOverview::OnLeftDown)
    EVT_MOTION(LevelOverview::OnMotion)
    EVT_LEFT_UP(LevelOverview::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(LevelOverview::OnCaptureLost)
    EVT_KEY_DOWN(LevelOverview::OnKeyDown)
    EVT_CONTEXT_MENU(LevelOverview::OnContextMenu)
    EVT_SET_FOCUS(LevelOverview::OnFocus)
    EVT_KILL_FOCUS(LevelOverview::OnFocus)
    EVT_MENU_RANGE(ID_MOVE_TO, ID_IMPORT, LevelOverview::OnMenu)
wxEND_EVENT_TABLE()

LevelOverview::LevelOverview(wxWindow* parent, wxWindowID id, EditSession& session,
                             const TileGraphics& graphics,
                             std::function<void(int)> showLevel, std::function<void()> leave)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxSUNKEN_BORDER | wxWANTS_CHARS),
      m_session(session),
      m_graphics(graphics),
      m_showLevel(std::move(showLevel)),
      m_leave(std::move(leave)),
      m_shown(0),
      m_focus(0),
      m_pressed(-1),
      m_dragging(false),
      m_dropTarget(-1),
      m_menuLevel(0)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pictures.SetCellPixels(FromDIP(LevelThumbnails::kThumbCellPixels));
    UpdateLeastSize();
    m_session.AddListener(this);
    Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
        // Thumbnails of as many DIPs on the new screen, drawn again.
        m_pictures.SetCellPixels(FromDIP(LevelThumbnails::kThumbCellPixels));
        UpdateLeastSize();
        RedrawAll();
        event.Skip();
    });
}

void LevelOverview::UpdateLeastSize()
{
    const wxRect item = LogicalItemRect(0);
    // Two thumbnails across and a scroll bar; three thumbnails down at least.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    SetMinClientSize(wxSize(kColumnsWanted * item.width + std::max(scrollBar, 0), 3 * item.height));
    SetScrollRate(0, item.height / 4);
    UpdateVirtualSize();
}

LevelOverview::~LevelOverview()
{
    m_session.RemoveListener(this);
}

int LevelOverview::Columns() const
{
    const int width = LogicalItemRect(0).width;
    return std::max(1, GetClientSize().x / width);
}

wxRect LevelOverview::LogicalItemRect(int level) const
{
    const wxSize thumb = m_pictures.Size();
    const int width = thumb.x + 2 * FromDIP(kPad);
    const int height = thumb.y + FromDIP(kLabelGap) + GetCharHeight() + 2 * FromDIP(kPad);
    // Columns() asks for the width of item 0, which does not need it.
    const int columns = level == 0 ? 1 : std::max(1, GetClientSize().x / width);
    return wxRect((level % columns) * width, (level / columns) * height, width, height);
}

wxRect LevelOverview::ItemRect(int level) const
{
    wxRect rect = LogicalItemRect(level);
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    return rect;
}

int LevelOverview::LevelAt(const wxPoint& client) const
{
    const wxPoint logical = CalcUnscrolledPosition(client);
    for (int level = 0; level < kLevelCount; ++level) {
        if (LogicalItemRect(level).Contains(logical))
            return level;
    }
    return -1;
}

void LevelOverview::UpdateVirtualSize()
{
    const wxRect last = LogicalItemRect(kLevelCount - 1);
    SetVirtualSize(Columns() * last.width, last.GetBottom() + 1);
}

bool LevelOverview::Show(bool show)
{
    const bool changed = wxScrolledCanvas::Show(show);
    if (show && m_stale.any()) {
        const LevelMask stale = m_stale;
        m_stale.reset();
        LevelsChanged(stale);
    }
    return changed;
}

void LevelOverview::LevelsChanged(const LevelMask& levels)
{
    if (!IsShown()) {
        m_stale |= levels;
        return;
    }
    if (!m_session.Document().IsLoaded()) {
        for (wxBitmap& thumb : m_thumbs)
            thumb = wxBitmap();
        Refresh(false);
        return;
    }
    // A change of every level is a load: the pictures may be those of
    // another ROM.
    if (levels.all() || !m_pictures.HasGraphics())
        m_pictures.SetGraphics(m_graphics);
    for (int level = 0; level < kLevelCount; ++level) {
        if (levels.test(static_cast<size_t>(level))) {
            RedrawLevel(level);
            RefreshLevel(level);
        }
    }
}

void LevelOverview::SavedPointChanged()
{
    // The pictures stay; the labels are drawn again with the marks.
    if (IsShown())
        Refresh(false);
}

void LevelOverview::RedrawAll()
{
    m_pictures.SetGraphics(m_graphics);
    for (int level = 0; level < kLevelCount; ++level)
        RedrawLevel(level);
    Refresh(false);
}

void LevelOverview::RedrawLevel(int level)
{
    const wxImage picture = m_pictures.Make(m_session.Document().Levels(), level);
    m_thumbs[level] = picture.IsOk() ? wxBitmap(picture) : wxBitmap();
}

void LevelOverview::RefreshLevel(int level)
{
    const wxRect rect = ItemRect(level);
    RefreshRect(rect, false);
}

void LevelOverview::SetShownLevel(int level)
{
    const int oldShown = m_shown;
    const int oldFocus = m_focus;
    m_shown = level;
    m_focus = level;
    RefreshLevel(oldShown);
    RefreshLevel(oldFocus);
    RefreshLevel(level);
    MakeVisible(level);
}

void LevelOverview::FocusShownLevel()
{
    m_focus = m_shown;
    MakeVisible(m_focus);
    SetFocus();
    Refresh(false);
}

void LevelOverview::MakeVisible(int level)
{
    const wxRect item = ItemRect(level);
    const wxSize client = GetClientSize();
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    const wxRect logical = LogicalItemRect(level);
    if (item.y < 0)
        Scroll(-1, logical.y / unitY);
    else if (item.GetBottom() >= client.y)
        Scroll(-1, (logical.GetBottom() + 1 - client.y + unitY - 1) / unitY);
}

void LevelOverview::OnSize(wxSizeEvent& event)
{
    UpdateVirtualSize();
    Refresh(false);
    event.Skip();
}

void LevelOverview::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    const RomDocument& document = m_session.Document();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    if (!document.IsLoaded())
        return;

    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxSize thumb = m_pictures.Size();
    const int pad = FromDIP(kPad);
    const int ring = FromDIP(kRing);
    for (int level = 0; level < kLevelCount; ++level) {
        const wxRect item = LogicalItemRect(level);
        const wxPoint picture(item.x + pad, item.y + pad);
        if (level == m_shown || level == m_dropTarget) {
            // The shown level in the selection colour; a drop target in
            // the text colour, as the place the dragged level would go.
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(level == m_dropTarget ? dc.GetTextForeground() : highlight));
            dc.DrawRectangle(picture.x - ring, picture.y - ring, thumb.x + 2 * ring,
                             thumb.y + 2 * ring);
        }
        if (m_thumbs[level].IsOk())
            dc.DrawBitmap(m_thumbs[level], picture);
        // "17 *  612 bits": the number, the mark of a change not yet saved,
        // the level's bits.
        const wxString label =
            wxString::Format("%d%s  %d bits", level + 1,
                             document.IsLevelChangedSinceSave(level) ? " *" : "",
                             static_cast<int>(m_session.StreamStats().levelBits[level]));
        dc.DrawText(label, picture.x, picture.y + thumb.y + FromDIP(kLabelGap));
        if (level == m_focus && HasFocus()) {
            wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(item).Deflate(1));
        }
    }
}

void LevelOverview::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    EndDrag();
    m_pressed = m_session.Document().IsLoaded() ? LevelAt(event.GetPosition()) : -1;
    m_pressPoint = event.GetPosition();
}

void LevelOverview::OnMotion(wxMouseEvent& event)
{
    if (m_pressed < 0 || !event.LeftIsDown())
        return;
    if (!m_dragging) {
        const wxPoint moved = event.GetPosition() - m_pressPoint;
        const int dx = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_X, this), 3);
        const int dy = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this), 3);
        if (std::abs(moved.x) < dx && std::abs(moved.y) < dy)
            return;
        m_dragging = true;
        CaptureMouse();
    }
    const int target = LevelAt(event.GetPosition());
    const int dropTarget = target == m_pressed ? -1 : target;
    if (dropTarget != m_dropTarget) {
        if (m_dropTarget >= 0)
            RefreshLevel(m_dropTarget);
        m_dropTarget = dropTarget;
        if (m_dropTarget >= 0)
            RefreshLevel(m_dropTarget);
    }
}

void LevelOverview::OnLeftUp(wxMouseEvent& event)
{
    const int pressed = m_pressed;
    const bool dragged = m_dragging;
    EndDrag();
    m_pressed = -1;
    if (pressed < 0)
        return;
    const int target = LevelAt(event.GetPosition());
    if (!dragged) {
        if (target == pressed)
            m_showLevel(pressed);
        return;
    }
    if (target < 0 || target == pressed)
        return;
    // Ctrl held at the drop copies; otherwise the level moves there and
    // the levels between shift.
    if (event.ControlDown())
        wxGetApp().CopyLevel(pressed, target);
    else
        wxGetApp().MoveLevel(pressed, target);
}

void LevelOverview::EndDrag()
{
    if (m_dragging) {
        m_dragging = false;
        if (HasCapture())
            ReleaseMouse();
    }
    if (m_dropTarget >= 0) {
        RefreshLevel(m_dropTarget);
        m_dropTarget = -1;
    }
}

void LevelOverview::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    m_dragging = false;
    m_pressed = -1;
    if (m_dropTarget >= 0) {
        RefreshLevel(m_dropTarget);
        m_dropTarget = -1;
    }
}

void LevelOverview::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_ESCAPE && modifiers == wxMOD_NONE) {
        m_leave();
        return;
    }
    if (key == WXK_MENU || key == WXK_WINDOWS_MENU
        || (key == WXK_F10 && modifiers == wxMOD_SHIFT)) {
        const wxRect item = ItemRect(m_focus);
        OpenMenu(m_focus, wxPoint(item.x + item.width / 2, item.y + item.height / 2));
        return;
    }
    if (modifiers != wxMOD_NONE || !m_session.Document().IsLoaded()) {
        event.Skip();
        return;
    }
    int step = 0;
    switch (key) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        step = -1;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        step = 1;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        step = -Columns();
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        step = Columns();
        break;
    default:
        event.Skip();
        return;
    }
    const int level = std::max(0, std::min(kLevelCount - 1, m_focus + step));
    if (level != m_focus)
        m_showLevel(level);
}

void LevelOverview::OnContextMenu(wxContextMenuEvent& event)
{
    // From the keyboard the event has no position: the focused thumbnail.
    int level = m_focus;
    wxPoint client;
    if (event.GetPosition() == wxDefaultPosition) {
        const wxRect item = ItemRect(level);
        client = wxPoint(item.x + item.width / 2, item.y + item.height / 2);
    } else {
        client = ScreenToClient(event.GetPosition());
        level = LevelAt(client);
    }
    if (level >= 0)
        OpenMenu(level, client);
}

void LevelOverview::OpenMenu(int level, const wxPoint& client)
{
    if (!m_session.Document().IsLoaded())
        return;
    m_menuLevel = level;
    wxMenu menu;
    menu.Append(ID_MOVE_TO, wxString::FromUTF8("&Move to\xE2\x80\xA6"));
    menu.Append(ID_SWAP_WITH, wxString::FromUTF8("&Swap with\xE2\x80\xA6"));
    menu.Append(ID_COPY_TO, wxString::FromUTF8("&Copy to\xE2\x80\xA6"));
    menu.Append(ID_CLEAR, "C&lear");
    menu.AppendSeparator();
    menu.Append(ID_EXPORT, wxString::FromUTF8("&Export\xE2\x80\xA6"));
    menu.Append(ID_IMPORT, wxString::FromUTF8("&Import\xE2\x80\xA6"));
    PopupMenu(&menu, client);
}

int LevelOverview::AskSlot(const wxString& verb, const wxString& what, int level)
{
    const wxString prompt = wxString::Format("%s level %d %s slot (1-50):", verb, level + 1, what);
    wxString answer;
    while (true) {
        wxTextEntryDialog dialog(this, prompt, verb + " Level", answer);
        BringForwardWhenShown(dialog);
        if (dialog.ShowModal() != wxID_OK)
            return -1;
        answer = dialog.GetValue().Strip(wxString::both);
        long slot = 0;
        if (answer.ToLong(&slot) && slot >= 1 && slot <= kLevelCount)
            return static_cast<int>(slot - 1);
        wxMessageBox("Enter a level number from 1 to 50.", "Error", wxOK | wxICON_ERROR, this);
    }
}

void LevelOverview::OnMenu(wxCommandEvent& event)
{
    ApplyMenuCommand(event.GetId(), m_menuLevel);
}

void LevelOverview::ApplyMenuCommand(int id, int level)
{
    EditorApp& app = wxGetApp();
    int slot = -1;
    switch (id) {
    case ID_MOVE_TO:
        slot = AskSlot("Move", "to", level);
        if (slot >= 0)
            app.MoveLevel(level, slot);
        break;
    case ID_SWAP_WITH:
        slot = AskSlot("Swap", "with", level);
        if (slot >= 0)
            app.SwapLevels(level, slot);
        break;
    case ID_COPY_TO:
        slot = AskSlot("Copy", "to", level);
        if (slot >= 0)
            app.CopyLevel(level, slot);
        break;
    case ID_CLEAR:
        app.ClearLevel(level);
        break;
    case ID_EXPORT:
        m_showLevel(level);
        app.ExportLevel();
        break;
    case ID_IMPORT:
        m_showLevel(level);
        app.ImportLevel();
        break;
    default:
        break;
    }
}

void LevelOverview::OnFocus(wxFocusEvent& event)
{
    RefreshLevel(m_focus);
    event.Skip();
}
