/*
 * Shows the levels as a scrolling grid of thumbnails, from which a level can be chosen, dragged to
 * another slot or handled through a menu. The edit session reports changes to LevelsChanged, which
 * remakes the pictures in m_thumbs, or notes them in m_stale while the view is hidden until Show
 * needs them; OnPaint draws only from those bitmaps. Layout starts from LogicalItemRect, in
 * unscrolled coordinates, and ItemRect turns that into client coordinates for refreshing and hit
 * marks. A drag runs from OnLeftDown through OnMotion and FollowDrag to OnLeftUp, and EndDrag
 * clears its state. Level changes go out through the application or RunSlotCommand, and the choice
 * of a level through the m_showLevel callback.
 */
#include "ui/level_overview.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "app/editor_app.h"
#include "rom/translated_text.h"
#include "ui/level_slot_commands.h"

namespace {

// "612 bits", below a thumbnail.
wxString LevelBitsText(int32_t bits)
{
    // TRANSLATORS: the English says "bits" for every count.
    return wxString::Format(wxPLURAL("%d bits", "%d bits", PluralCount(bits)), static_cast<int>(bits));
}

// In DIPs:
constexpr int kPad = 6;       // around each thumbnail
constexpr int kLabelGap = 2;  // between a thumbnail and its label
// The ring is drawn inside the kPad margin, 3 of its 6 DIPs, so it stays within its own item and
// RefreshLevel covers it. A ring wider than kPad would leave traces on the neighbours.
constexpr int kRing = 3;      // the shown level's ring around its thumbnail
constexpr int kColumnsWanted = 2;
constexpr int kScrollTickMs = 40;   // a scroll step while a drag is near an edge
constexpr unsigned char kGhostAlpha = 110;  // of 255: the dragged picture's opacity

}  // namespace

// The menu range takes all ids from ID_MOVE_TO to ID_IMPORT, so those must stay consecutive. The
// timer is matched with wxID_ANY because m_scrollTimer is created without an id of its own.
wxBEGIN_EVENT_TABLE(LevelOverview, wxScrolledCanvas)
    EVT_PAINT(LevelOverview::OnPaint)
    EVT_SIZE(LevelOverview::OnSize)
    EVT_LEFT_DOWN(LevelOverview::OnLeftDown)
    EVT_MOTION(LevelOverview::OnMotion)
    EVT_LEFT_UP(LevelOverview::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(LevelOverview::OnCaptureLost)
    EVT_KEY_DOWN(LevelOverview::OnKeyDown)
    EVT_KEY_UP(LevelOverview::OnKeyUp)
    EVT_CONTEXT_MENU(LevelOverview::OnContextMenu)
    EVT_SET_FOCUS(LevelOverview::OnFocus)
    EVT_KILL_FOCUS(LevelOverview::OnFocus)
    EVT_MENU_RANGE(ID_MOVE_TO, ID_IMPORT, LevelOverview::OnMenu)
    EVT_TIMER(wxID_ANY, LevelOverview::OnScrollTimer)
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
      m_menuLevel(0),
      m_scrollTimer(this)
{
    // With this style the system does not erase the background first, so OnPaint has to fill the
    // whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The cell size comes before UpdateLeastSize, since each item's size is worked out from
    // m_pictures.Size().
    m_pictures.SetCellPixels(FromDIP(LevelThumbnails::kThumbCellPixels));
    UpdateLeastSize();
    // Nothing is drawn yet: every picture is made when first shown.
    m_stale.set();
    // The session keeps a pointer to this view from here on; the destructor takes it back.
    m_session.AddListener(this);
    Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
        // Thumbnails of as many DIPs on the new screen, drawn again.
        m_pictures.SetCellPixels(FromDIP(LevelThumbnails::kThumbCellPixels));
        UpdateLeastSize();
        RedrawAll();
        event.Skip();
    });
}

// Run again whenever the thumbnail size changes, because the least size, the scroll step and the
// virtual size all derive from the item size.
void LevelOverview::UpdateLeastSize()
{
    const wxRect item = LogicalItemRect(0);
    // Two thumbnails across and a scroll bar; three thumbnails down at least.
    SetMinClientSize(wxSize(WidthForColumns(kColumnsWanted), 3 * item.height));
    // Vertical scrolling only, in steps of a quarter of an item. MakeVisible and ScrollDirectionAt
    // count in these units.
    SetScrollRate(0, item.height / 4);
    UpdateVirtualSize();
}

// Without this the session would go on notifying a destroyed view.
LevelOverview::~LevelOverview()
{
    m_session.RemoveListener(this);
}

// Whole items that fit across the client area, at least one however narrow the window is, so
// callers can divide by the result.
int LevelOverview::Columns() const
{
    const int width = LogicalItemRect(0).width;
    return std::max(1, GetClientSize().x / width);
}

int LevelOverview::WidthForColumns(int columns) const
{
    // The metric is -1 where the platform does not report it; the std::max below counts that as no
    // width.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    return columns * LogicalItemRect(0).width + std::max(scrollBar, 0);
}

// Items fill the grid row by row, in unscrolled coordinates. With two columns, level 5 goes to
// column 5 % 2 = 1 and row 5 / 2 = 2. The height holds the picture, the gap, one line of text and
// the padding above and below.
wxRect LevelOverview::LogicalItemRect(int level) const
{
    const wxSize thumb = m_pictures.Size();
    const int width = thumb.x + 2 * FromDIP(kPad);
    const int height = thumb.y + FromDIP(kLabelGap) + GetCharHeight() + 2 * FromDIP(kPad);
    // Columns() asks for the width of item 0, which does not need it.
    const int columns = level == 0 ? 1 : std::max(1, GetClientSize().x / width);
    return wxRect((level % columns) * width, (level / columns) * height, width, height);
}

// The same rectangle in client coordinates, which move with the scroll position. Mouse positions
// and RefreshRect use these; OnPaint's prepared dc uses the logical ones.
wxRect LevelOverview::ItemRect(int level) const
{
    wxRect rect = LogicalItemRect(level);
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    return rect;
}

// Returns -1 when the point is on no item, such as the empty space right of the last column. The
// padding and label count as part of the item.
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
    // The last level is in the lowest row, so its bottom edge gives the height. GetBottom() is the
    // last pixel inside, hence the 1 added.
    const wxRect last = LogicalItemRect(kLevelCount - 1);
    SetVirtualSize(Columns() * last.width, last.GetBottom() + 1);
}

bool LevelOverview::Show(bool show)
{
    // The base call comes first: LevelsChanged tests IsShown() and would put the levels straight
    // back into m_stale if the view still counted as hidden.
    const bool changed = wxScrolledCanvas::Show(show);
    if (show && m_stale.any()) {
        // A copy is taken because m_stale is emptied before the levels are drawn.
        const LevelMask stale = m_stale;
        m_stale.reset();
        LevelsChanged(stale);
    }
    return changed;
}

// Called by the session, and by Show for the changes collected while hidden. Only the named levels
// are drawn again, so an edit of one level costs one thumbnail.
void LevelOverview::LevelsChanged(const LevelMask& levels)
{
    if (!IsShown()) {
        m_stale |= levels;
        return;
    }
    // Without a ROM the old thumbnails are dropped, so that none is left over from a document no
    // longer loaded.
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

// The graphics are set again before any thumbnail is made, because the DPI handler has just
// changed the cell size. Unlike LevelsChanged, this does not wait for the view to be shown.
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
    // A picture that could not be made becomes an empty bitmap, which OnPaint and OnMotion test
    // with IsOk() before use.
    m_thumbs[level] = picture.IsOk() ? wxBitmap(picture) : wxBitmap();
}

void LevelOverview::RefreshLevel(int level)
{
    const wxRect rect = ItemRect(level);
    RefreshRect(rect, false);
}

// Up to three items change: the one losing the ring, the one losing the focus mark, and the new
// one that gets both.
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
    // Set before SetFocus(), since OnFocus repaints the item that m_focus names.
    m_focus = m_shown;
    MakeVisible(m_focus);
    SetFocus();
    Refresh(false);
}

// Scrolls no further than needed, and not at all when the item is already in view. An item cut off
// at the top is aligned to the top edge, one cut off below to the bottom edge.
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
    // The -1 leaves the horizontal position alone. Upward, the division rounds down so the top
    // edge is not cut off; downward it rounds up. With units of 25, a client height of 310 and an
    // item ending at 499, 190 pixels are needed: (190 + 24) / 25 gives 8 units, or 200 pixels.
    if (item.y < 0)
        Scroll(-1, logical.y / unitY);
    else if (item.GetBottom() >= client.y)
        Scroll(-1, (logical.GetBottom() + 1 - client.y + unitY - 1) / unitY);
}

void LevelOverview::OnSize(wxSizeEvent& event)
{
    // Another width can mean another number of columns, which moves nearly every item and changes
    // the height to scroll over.
    UpdateVirtualSize();
    Refresh(false);
    event.Skip();
}

void LevelOverview::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    // Shifts the dc by the scroll position, so everything below is drawn in logical coordinates.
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
        if (level == m_shown) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(highlight));
            dc.DrawRectangle(picture.x - ring, picture.y - ring, thumb.x + 2 * ring,
                             thumb.y + 2 * ring);
        }
        if (m_thumbs[level].IsOk())
            dc.DrawBitmap(m_thumbs[level], picture);
        // "17 *  612 bits": the number, the mark of a change not yet saved,
        // the level's bits.
        const wxString label =
            wxString::Format("%d%s  ", level + 1, document.IsLevelChangedSinceSave(level) ? " *" : "")
            + LevelBitsText(m_session.StreamStats().levelBits[level]);
        dc.DrawText(label, picture.x, picture.y + thumb.y + FromDIP(kLabelGap));
        // The focus mark appears only while the view has the keyboard, which is why OnFocus
        // repaints this item on both gaining and losing it.
        if (level == m_focus && HasFocus()) {
            wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(item).Deflate(1));
        }
    }
    // Over the thumbnails: where the drag would drop, in the text colour (a
    // line for a move, an outline for a copy), and the dragged picture.
    if (m_drop.slot >= 0) {
        // The drop mark is kept in client coordinates, as the pointer is, and must be converted
        // back for the shifted dc. The ghost below needs the same.
        const wxRect mark(CalcUnscrolledPosition(m_drop.mark.GetPosition()), m_drop.mark.GetSize());
        const wxColour ink = dc.GetTextForeground();
        if (m_drop.copy) {
            const int width = std::max(2, FromDIP(2));
            dc.SetPen(wxPen(ink, width));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(wxRect(mark).Deflate(width / 2));
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ink));
            dc.DrawRectangle(mark);
        }
    }
    if (m_dragging && m_ghost.IsOk())
        dc.DrawBitmap(m_ghost, CalcUnscrolledPosition(GhostRect().GetPosition()), true);
}

void LevelOverview::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    // Clears whatever an earlier drag left behind before a new press is recorded.
    EndDrag();
    // -1 means that no thumbnail is pressed; OnMotion and OnLeftUp then do nothing with the
    // pointer.
    m_pressed = m_session.Document().IsLoaded() ? LevelAt(event.GetPosition()) : -1;
    m_pressPoint = event.GetPosition();
}

void LevelOverview::OnMotion(wxMouseEvent& event)
{
    if (m_pressed < 0 || !event.LeftIsDown())
        return;
    if (!m_dragging) {
        const wxPoint moved = event.GetPosition() - m_pressPoint;
        // GetMetric may give -1 for an unknown distance, so at least 3 pixels are asked for. The
        // drag starts when either direction reaches its limit: with limits of 4, a move of 3
        // across and 2 down is still a click.
        const int dx = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_X, this), 3);
        const int dy = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this), 3);
        if (std::abs(moved.x) < dx && std::abs(moved.y) < dy)
            return;
        m_dragging = true;
        // Captured so that motion and release still arrive when the pointer leaves the view.
        // EndDrag releases it.
        CaptureMouse();
        // The picture is held where it was grabbed.
        m_grab = m_pressPoint - ItemRect(m_pressed).GetPosition()
            - wxPoint(FromDIP(kPad), FromDIP(kPad));
        // Without a thumbnail m_ghost stays empty, and the drag goes on with only the drop mark.
        wxImage ghost = m_thumbs[m_pressed].IsOk() ? m_thumbs[m_pressed].ConvertToImage() : wxImage();
        if (ghost.IsOk()) {
            ghost.InitAlpha();
            const int pixels = ghost.GetWidth() * ghost.GetHeight();
            std::fill(ghost.GetAlpha(), ghost.GetAlpha() + pixels, kGhostAlpha);
            m_ghost = wxBitmap(ghost);
        }
    }
    FollowDrag(event.GetPosition(), event.ControlDown());
}

// Called for pointer motion, for Ctrl pressed or released, and after each automatic scroll step,
// so the mark and the timer always match the latest point, key and scroll position.
void LevelOverview::FollowDrag(const wxPoint& client, bool copy)
{
    m_dragPoint = client;
    m_drop = DropAt(m_pressed, client, copy);
    if (ScrollDirectionAt(client) != 0) {
        if (!m_scrollTimer.IsRunning())
            m_scrollTimer.Start(kScrollTickMs);
    } else {
        m_scrollTimer.Stop();
    }
    Refresh(false);
}

// Gives -1 for up, 1 for down and 0 for no scrolling. A captured pointer above or below the window
// also counts as being in the band.
int LevelOverview::ScrollDirectionAt(const wxPoint& client) const
{
    // A band a quarter of a thumbnail high inside each edge.
    const int band = std::max(FromDIP(12), LogicalItemRect(0).height / 4);
    const int height = GetClientSize().y;
    const int top = GetViewStart().y;
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // The furthest scroll position in units, rounded up: a virtual height of 2500, a client height
    // of 300 and units of 25 give (2200 + 24) / 25 = 88. Once there, the answer is 0 and the timer
    // stops.
    const int last = unitY > 0 ? (GetVirtualSize().y - height + unitY - 1) / unitY : 0;
    if (client.y < band && top > 0)
        return -1;
    if (client.y >= height - band && top < last)
        return 1;
    return 0;
}

void LevelOverview::OnScrollTimer(wxTimerEvent& WXUNUSED(event))
{
    AutoScrollStep();
}

void LevelOverview::AutoScrollStep()
{
    // The pointer may be resting, with no motion events coming, so the last known point is tested
    // again on each tick.
    const int direction = m_dragging ? ScrollDirectionAt(m_dragPoint) : 0;
    if (direction == 0) {
        m_scrollTimer.Stop();
        return;
    }
    Scroll(-1, GetViewStart().y + direction);
    // Other thumbnails are under the pointer now.
    FollowDrag(m_dragPoint, m_drop.copy);
}

// Works out the target slot and its mark in client coordinates without changing anything. A slot
// of -1, which OnLeftUp and OnPaint take as no drop, is returned where a drop would have no effect
// or no target.
LevelOverview::DropPlace LevelOverview::DropAt(int from, const wxPoint& client, bool copy) const
{
    DropPlace drop;
    // Set before the early returns, because AutoScrollStep reads the choice back from m_drop even
    // when there is no slot.
    drop.copy = copy;
    if (from < 0 || from >= kLevelCount)
        return drop;
    const wxSize thumb = m_pictures.Size();
    const int level = LevelAt(client);
    if (copy) {
        if (level < 0 || level == from)
            return drop;
        const wxRect item = ItemRect(level);
        drop.slot = level;
        const int ring = FromDIP(kRing);
        const int pad = FromDIP(kPad);
        drop.mark = wxRect(item.x + pad - ring, item.y + pad - ring, thumb.x + 2 * ring,
                           thumb.y + 2 * ring);
        return drop;
    }
    // A move inserts the level at a gap between two thumbnails: the one
    // before or after the thumbnail under the pointer, whichever half it is
    // over; past the last thumbnail, the end.
    int gap = -1;
    wxRect beside;  // the thumbnail whose edge the line is drawn on
    bool after = false;
    if (level >= 0) {
        beside = ItemRect(level);
        after = client.x >= beside.x + beside.width / 2;
        gap = after ? level + 1 : level;
    } else {
        // Off the thumbnails, only the space below the last one or to its right counts as the end;
        // anywhere else there is no drop.
        beside = ItemRect(kLevelCount - 1);
        const bool below = client.y > beside.GetBottom();
        const bool rightOfLast = client.y >= beside.y && client.x > beside.GetRight();
        if (!below && !rightOfLast)
            return drop;
        gap = kLevelCount;
        after = true;
    }
    // Taking the level out shifts the later ones down by one, so a gap behind it loses one. From
    // level 2, gap 5 is slot 4, while gaps 2 and 3 both give slot 2, where the level already is.
    const int slot = gap > from ? gap - 1 : gap;
    if (slot == from)
        return drop;
    drop.slot = slot;
    const int width = std::max(3, FromDIP(3));
    // The line is centred on the item's edge, so it lies half in each of two neighbouring items.
    const int x = after ? beside.GetRight() + 1 : beside.x;
    drop.mark = wxRect(x - width / 2, beside.y + FromDIP(kPad) - FromDIP(kRing), width,
                       thumb.y + 2 * FromDIP(kRing));
    return drop;
}

wxRect LevelOverview::GhostRect() const
{
    if (!m_dragging || !m_ghost.IsOk())
        return wxRect();
    // Subtracting m_grab keeps the same spot of the picture under the pointer for the whole drag.
    // The result is in client coordinates.
    return wxRect(m_dragPoint - m_grab, m_ghost.GetSize());
}

void LevelOverview::OnLeftUp(wxMouseEvent& event)
{
    // Both are copied first, as EndDrag clears m_dragging. It also releases the mouse before any
    // command runs.
    const int pressed = m_pressed;
    const bool dragged = m_dragging;
    EndDrag();
    m_pressed = -1;
    if (pressed < 0)
        return;
    if (!dragged) {
        // A click counts only when it is released on the thumbnail where it was pressed.
        if (LevelAt(event.GetPosition()) == pressed)
            m_showLevel(pressed);
        return;
    }
    // Ctrl held at the drop copies; otherwise the level moves there and
    // the levels between shift.
    const DropPlace drop = DropAt(pressed, event.GetPosition(), event.ControlDown());
    if (drop.slot < 0)
        return;
    if (drop.copy)
        wxGetApp().CopyLevel(pressed, drop.slot);
    else
        wxGetApp().MoveLevel(pressed, drop.slot);
}

// Also called when no drag is running, where it just resets the state. m_pressed is left to the
// callers.
void LevelOverview::EndDrag()
{
    if (m_dragging && HasCapture())
        ReleaseMouse();
    m_dragging = false;
    m_scrollTimer.Stop();
    m_ghost = wxBitmap();
    m_drop = DropPlace();
    Refresh(false);
}

void LevelOverview::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    // The capture is gone already: nothing to release.
    m_dragging = false;
    // With m_dragging already false, EndDrag skips ReleaseMouse and only clears the rest.
    EndDrag();
    m_pressed = -1;
}

void LevelOverview::OnKeyUp(wxKeyEvent& event)
{
    // Ctrl let go during a drag: a move again.
    if (m_dragging && event.GetKeyCode() == WXK_CONTROL)
        FollowDrag(m_dragPoint, false);
    event.Skip();
}

void LevelOverview::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // Tested before the modifiers below, because Ctrl itself would count as one and the key would
    // be passed on.
    if (m_dragging && key == WXK_CONTROL) {
        FollowDrag(m_dragPoint, true);  // Ctrl pressed during a drag: a copy
        return;
    }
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
    // Held to the valid levels: with two columns, Up from level 1 gives -1 and so goes to level 0.
    // m_focus is not changed here; SetShownLevel moves it together with the ring.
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
        // A right click beside the thumbnails gives -1, and no menu opens.
        level = LevelAt(client);
    }
    if (level >= 0)
        OpenMenu(level, client);
}

void LevelOverview::OpenMenu(int level, const wxPoint& client)
{
    if (!m_session.Document().IsLoaded())
        return;
    // Kept for OnMenu, whose event carries the command's id but not the level. It must be set
    // before PopupMenu, which handles the choice before it returns.
    m_menuLevel = level;
    wxMenu menu;
    const std::vector<const char*> labels = LevelMenuLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (ID_MOVE_TO + static_cast<int>(i) == ID_EXPORT)
            menu.AppendSeparator();
        // The id is computed from the label's position, so the order of LevelMenuLabels must match
        // the order of the ids.
        menu.Append(ID_MOVE_TO + static_cast<int>(i), TranslatedUtf8(labels[i]));
    }
    PopupMenu(&menu, client);
}

std::vector<const char*> LevelOverview::LevelMenuLabels()
{
    // TRANSLATORS: the overview's level menu; its mnemonics are unique among these six.
    return {wxTRANSLATE("&Move to\xE2\x80\xA6"), wxTRANSLATE("&Swap with\xE2\x80\xA6"),
            wxTRANSLATE("&Copy to\xE2\x80\xA6"), wxTRANSLATE("C&lear"),
            wxTRANSLATE("&Export\xE2\x80\xA6"),  wxTRANSLATE("&Import\xE2\x80\xA6")};
}

void LevelOverview::OnMenu(wxCommandEvent& event)
{
    ApplyMenuCommand(event.GetId(), m_menuLevel);
}

void LevelOverview::ApplyMenuCommand(int id, int level)
{
    switch (id) {
    case ID_MOVE_TO:
        RunSlotCommand(this, SlotCommand::MoveTo, level);
        break;
    case ID_SWAP_WITH:
        RunSlotCommand(this, SlotCommand::SwapWith, level);
        break;
    case ID_COPY_TO:
        RunSlotCommand(this, SlotCommand::CopyTo, level);
        break;
    case ID_CLEAR:
        RunSlotCommand(this, SlotCommand::Clear, level);
        break;
    case ID_EXPORT:
        // ExportLevel and ImportLevel take no level, so the menu's level is shown first.
        m_showLevel(level);
        wxGetApp().ExportLevel();
        break;
    case ID_IMPORT:
        m_showLevel(level);
        wxGetApp().ImportLevel();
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
