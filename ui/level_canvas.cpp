#include "ui/level_canvas.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/region.h>
#include <wx/intl.h>

#include "app/editor_app.h"
#include "gfx/level_raster.h"
#include "level/geometry.h"
#include "level/placement.h"
#include "ui/level_grid.h"
#include "ui/main_frame.h"
#include "ui/view_background.h"

namespace {

// The whole map at `cell` pixels a cell: 448 x 224 at 16.
wxSize MapPixels(int cell)
{
    return wxSize(kMapColumns * cell, kMapRows * cell);
}

bool InsideMap(int x, int y)
{
    return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows;
}

// Makes the back store on its first use. The first bitmap and memory
// context of a run set up the drawing system, which costs the start-up
// tens of milliseconds when done in the constructor; the first level shown
// (on a ROM load) pays it instead.
void EnsureBackStore(wxBitmap*& bitmap, wxMemoryDC*& dc, int cell)
{
    if (dc == nullptr) {
        bitmap = new wxBitmap(MapPixels(cell), -1);
        dc = new wxMemoryDC(*bitmap);
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(LevelCanvas, wxWindow)
    EVT_PAINT(LevelCanvas::OnPaint)
    EVT_LEFT_DOWN(LevelCanvas::OnLeftDown)
    EVT_LEFT_UP(LevelCanvas::OnLeftUp)
    EVT_RIGHT_DOWN(LevelCanvas::OnRightDown)
    EVT_MOTION(LevelCanvas::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(LevelCanvas::OnCaptureLost)
    EVT_LEAVE_WINDOW(LevelCanvas::OnLeave)
    EVT_KEY_DOWN(LevelCanvas::OnKeyDown)
    EVT_KEY_UP(LevelCanvas::OnKeyUp)
    EVT_KILL_FOCUS(LevelCanvas::OnKillFocus)
    EVT_DPI_CHANGED(LevelCanvas::OnDpiChanged)
wxEND_EVENT_TABLE()

LevelCanvas::LevelCanvas(wxWindow* parent, wxWindowID id, const RomDocument& document,
                         const TileGraphics& graphics)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxWANTS_CHARS,
               "panel"),
      m_document(document),
      m_graphics(graphics),
      m_backDC(nullptr),
      m_backBitmap(nullptr),
      m_level(0),
      m_kind(0),
      m_dragging(0),
      m_cellX(0),
      m_cellY(0),
      m_zoom(1),
      m_showGrid(false),
      m_baseCell(FromDIP(kSmallCellPixels))
{
    SetClientSize(MapPixels(CellPixels()));
    // Sizers lay a plain window out at its minimum size, not its current one.
    SetMinClientSize(MapPixels(CellPixels()));
    // The back store is made when the first level is shown.
}

LevelCanvas::~LevelCanvas()
{
    // The context goes before the bitmap selected into it.
    delete m_backDC;
    delete m_backBitmap;
}

void LevelCanvas::SetLevel(int level)
{
    EnsureBackStore(m_backBitmap, m_backDC, m_baseCell);
    // Shift+arrows go on extending a selection only on its own level.
    if (level != m_level)
        m_keySelecting = false;
    m_level = level;
    DrawCellsToBackStore(0, 0, kMapColumns, kMapRows);
    Refresh(false);
}

void LevelCanvas::SetKind(int kind)
{
    m_kind = kind;
}

void LevelCanvas::SetZoom(int zoom)
{
    zoom = std::max(kMinZoom, std::min(kMaxZoom, zoom));
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    const wxSize map = MapPixels(CellPixels());
    SetMinClientSize(map);
    SetClientSize(map);
    Refresh(false);
}

void LevelCanvas::SetBaseCell(int pixels)
{
    pixels = std::max(1, pixels);
    if (pixels == m_baseCell)
        return;
    m_baseCell = pixels;
    const wxSize map = MapPixels(CellPixels());
    SetMinClientSize(map);
    SetClientSize(map);
    // The back store is made again at the new size, with the level in it.
    delete m_backDC;
    delete m_backBitmap;
    m_backDC = nullptr;
    m_backBitmap = nullptr;
    if (m_document.IsLoaded())
        SetLevel(m_level);
    Refresh(false);
}

void LevelCanvas::OnDpiChanged(wxDPIChangedEvent& event)
{
    SetBaseCell(FromDIP(kSmallCellPixels));
    event.Skip();  // the main window lays itself out again after its views
}

int LevelCanvas::CellPixels() const
{
    return m_baseCell * m_zoom;
}

void LevelCanvas::SetShowGrid(bool show)
{
    if (show == m_showGrid)
        return;
    m_showGrid = show;
    Refresh(false);
}

bool LevelCanvas::CellAt(const wxPoint& pixel, int& x, int& y) const
{
    // Division truncates toward zero: the cell's width of pixels left of
    // and above the map falls in column or row 0.
    x = pixel.x / CellPixels();
    y = pixel.y / CellPixels();
    return pixel.x >= 0 && pixel.y >= 0 && InsideMap(x, y);
}

wxRect LevelCanvas::CellRect(int x, int y) const
{
    const int size = CellPixels();
    return wxRect(x * size, y * size, size, size);
}

wxRect LevelCanvas::CellSpan(int x0, int y0, int x1, int y1) const
{
    return CellRect(std::min(x0, x1), std::min(y0, y1))
        .Union(CellRect(std::max(x0, x1), std::max(y0, y1)));
}

void LevelCanvas::DrawCellsToBackStore(int column, int row, int columns, int rows)
{
    const LevelRaster& raster = m_cells.Raster(m_graphics, m_baseCell);
    if (raster.IsEmpty())
        return;
    const int size = raster.CellPixels();
    wxImage image(columns * size, rows * size, false);
    raster.DrawCells(m_document.Levels(), m_level, column, row, columns, rows, image.GetData(),
                     image.GetWidth(), 0, 0);
    m_backDC->DrawBitmap(wxBitmap(image), column * size, row * size);
}

void LevelCanvas::RedrawCell(int x, int y)
{
    EnsureBackStore(m_backBitmap, m_backDC, m_baseCell);
    DrawCellsToBackStore(x, y, 1, 1);
    const wxRect cell = CellRect(x, y);
    Refresh(false, &cell);
}

void LevelCanvas::ApplyBrush()
{
    if (!InsideMap(m_cellX, m_cellY))
        return;

    // The document keeps the stroke as one step of its history, marks
    // itself modified if the level changed and counts the bits again.
    int otherX = -1;
    int otherY = -1;
    wxGetApp().PaintCell(m_level, m_cellX, m_cellY, m_kind, otherX, otherY);
    RedrawCell(m_cellX, m_cellY);
    // The player's old cell, or the guard that an eighth one replaced.
    if (otherY >= 0)
        RedrawCell(otherX, otherY);
}

void LevelCanvas::EndStroke()
{
    // A line or rectangle not yet released is dropped; a selection keeps
    // what it has reached.
    if (m_shaping) {
        m_shaping = false;
        m_keyShape = false;
        Refresh(false);
    }
    if (m_dragging) {
        ReleaseMouse();
        m_dragging = 0;
        wxGetApp().EndStroke();
    }
    EndKeyStroke();
    // The pointer field names the kind the cell holds now: refreshed after
    // every use of a tool, not only when the pointer moves.
    if (m_cursorShown)
        ShowPointer(m_cursorX, m_cursorY);
    else if (m_pointerInside)
        ShowPointer(m_pointerX, m_pointerY);
}

void LevelCanvas::ShowPointer(int x, int y)
{
    wxGetApp().ShowPointerCell(x, y);
}

wxImage LevelCanvas::BackStoreImage() const
{
    const wxSize map = MapPixels(m_baseCell);
    wxBitmap copy(map, -1);
    if (m_backDC != nullptr) {
        wxMemoryDC dc(copy);
        dc.Blit(0, 0, map.x, map.y, m_backDC, 0, 0, wxCOPY, false);
    }
    return copy.ConvertToImage();
}

void LevelCanvas::Draw(wxDC& dc, const wxRegion& region)
{
    if (m_document.IsLoaded() && m_backDC != nullptr) {
        if (m_zoom > 1) {
            // Each back-store pixel becomes a zoom x zoom block: no smoothing.
            if (wxGraphicsContext* gc = dc.GetGraphicsContext())
                gc->SetInterpolationQuality(wxINTERPOLATION_NONE);
        }
        for (wxRegionIterator it(region); it; ++it) {
            const wxRect r = it.GetRect();
            if (m_zoom == 1) {
                dc.Blit(r.x, r.y, r.width, r.height, m_backDC, r.x, r.y, wxCOPY, false);
                continue;
            }
            // The back-store pixels that cover the rectangle, whole.
            const wxSize map = MapPixels(m_baseCell);
            const int left = std::max(0, r.x / m_zoom);
            const int top = std::max(0, r.y / m_zoom);
            const int right = std::min(map.x, (r.GetRight() + m_zoom) / m_zoom);
            const int bottom = std::min(map.y, (r.GetBottom() + m_zoom) / m_zoom);
            if (right <= left || bottom <= top)
                continue;
            dc.StretchBlit(left * m_zoom, top * m_zoom, (right - left) * m_zoom,
                           (bottom - top) * m_zoom, m_backDC, left, top, right - left,
                           bottom - top, wxCOPY, false);
        }
        if (m_showGrid)
            DrawGrid(dc);
        DrawOverlay(dc);
        DrawOutlined(dc);
    } else {
        FillWithWorkspaceColour(dc);
        DrawEmptyViewHint(dc, GetClientSize());
    }
}

void LevelCanvas::SetOutlinedCells(const std::vector<wxPoint>& cells)
{
    m_outlined = cells;
    Refresh(false);
}

void LevelCanvas::DrawOutlined(wxDC& dc) const
{
    // Two rings, dark inside light, that show on any tile.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const wxPoint& cell : m_outlined) {
        const wxRect rect = CellRect(cell.x, cell.y);
        dc.SetPen(wxPen(*wxWHITE, 2));
        dc.DrawRectangle(rect);
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.DrawRectangle(wxRect(rect).Deflate(2));
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void LevelCanvas::DrawGrid(wxDC& dc) const
{
    DrawLevelGrid(dc, CellPixels(), kMapColumns, kMapRows);
}

void LevelCanvas::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    Draw(dc, GetUpdateRegion());
}

void LevelCanvas::DrawOverlay(wxDC& dc) const
{
    // Cells drawn over the level: the preview of a line or rectangle, or
    // the paste's stamp; then the outline of what they cover.
    wxRect outline;
    // The cell pictures are those of the back store (16 pixels a cell at
    // 100 %); the zoom scales them as it scales the back store. The outline
    // is drawn in client pixels.
    double scaleX = 1.0;
    double scaleY = 1.0;
    dc.GetUserScale(&scaleX, &scaleY);
    dc.SetUserScale(scaleX * m_zoom, scaleY * m_zoom);
    if (m_shaping && m_tool != EditTool::Select) {
        for (const CellPoint& cell : ShapeCells(m_endX, m_endY)) {
            if (InsideMap(cell.x, cell.y))
                m_cells.DrawCell(m_graphics, m_baseCell, m_kind, dc, cell.x, cell.y);
        }
        outline = CellSpan(m_pressX, m_pressY, m_endX, m_endY);
    } else if (m_pasting) {
        for (int y = 0; y < m_stamp.height; ++y) {
            for (int x = 0; x < m_stamp.width; ++x) {
                if (InsideMap(m_stampX + x, m_stampY + y))
                    m_cells.DrawCell(m_graphics, m_baseCell, m_stamp.At(x, y), dc, m_stampX + x,
                                     m_stampY + y);
            }
        }
        outline = CellSpan(m_stampX, m_stampY, m_stampX + m_stamp.width - 1,
                           m_stampY + m_stamp.height - 1);
    } else if (m_shaping || HasSelection()) {
        outline = m_shaping ? CellSpan(m_pressX, m_pressY, m_endX, m_endY)
                            : CellSpan(m_selection.x, m_selection.y, m_selection.GetRight(),
                                       m_selection.GetBottom());
    }
    dc.SetUserScale(scaleX, scaleY);
    if (!outline.IsEmpty()) {
        // A dark line with a light one inside it shows on every tile.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.DrawRectangle(outline);
        dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SHORT_DASH));
        dc.DrawRectangle(outline.Deflate(1));
    }
    DrawCursor(dc);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void LevelCanvas::SetTool(EditTool tool)
{
    EndStroke();
    m_shaping = false;
    m_pasting = false;
    m_tool = tool;
    if (tool != EditTool::Select)
        m_selection = wxRect();
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::SelectAll()
{
    if (!m_document.IsLoaded())
        return;
    SetTool(EditTool::Select);
    SelectCells(wxRect(0, 0, kMapColumns, kMapRows));
}

void LevelCanvas::SelectCells(const wxRect& cells)
{
    m_selection = cells;
    m_selectionLevel = m_level;
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::StartPaste(const CellBlock& block)
{
    EndStroke();
    m_shaping = false;
    m_stamp = block;
    m_pasting = true;
    // The stamp starts under the pointer when it is over the view.
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (!CellAt(pointer, m_stampX, m_stampY))
        m_stampX = m_stampY = 0;
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::PlaceStamp(int x, int y)
{
    // Cells that fall outside the map are dropped; the stamp stays for the
    // next place, on this level or another.
    m_stampX = x;
    m_stampY = y;
    wxGetApp().ApplyPlacements(m_level, PastePlacements(m_stamp, x, y), EditKind::Paste);
    Refresh(false);
    ShowToolState();
}

bool LevelCanvas::FlipStamp(bool leftToRight)
{
    if (!m_pasting)
        return false;
    m_stamp = leftToRight ? FlipLeftRight(m_stamp) : FlipTopBottom(m_stamp);
    Refresh(false);
    return true;
}

bool LevelCanvas::CancelToolAction()
{
    if (m_pasting) {
        m_pasting = false;
    } else if (m_shaping) {
        m_shaping = false;
        if (HasCapture())
            ReleaseMouse();
        m_dragging = 0;
    } else if (HasSelection()) {
        m_selection = wxRect();
    } else {
        return false;
    }
    Refresh(false);
    ShowToolState();
    return true;
}

wxSize LevelCanvas::SelectingSize() const
{
    if (m_shaping && m_tool == EditTool::Select)
        return wxSize(std::abs(m_endX - m_pressX) + 1, std::abs(m_endY - m_pressY) + 1);
    if (HasSelection())
        return m_selection.GetSize();
    return wxSize(0, 0);
}

void LevelCanvas::ShowToolState()
{
    if (MainFrame* frame = TheMainFrame())
        frame->ShowToolState();
}

void LevelCanvas::ShowToolMessage(const wxString& message)
{
    if (MainFrame* frame = TheMainFrame())
        frame->ShowToolMessage(message);
}

std::vector<CellPoint> LevelCanvas::ShapeCells(int x, int y) const
{
    switch (m_tool) {
    case EditTool::Line:
        return LineCells(m_pressX, m_pressY, x, y);
    case EditTool::Rectangle:
        return RectangleCells(m_pressX, m_pressY, x, y, false);
    case EditTool::FilledRectangle:
        return RectangleCells(m_pressX, m_pressY, x, y, true);
    default:
        return {};
    }
}

bool LevelCanvas::KindFitsTool()
{
    if (m_kind < kTileKinds)
        return true;
    // TRANSLATORS: %s is the tool's name (Fill, Line, Rectangle...).
    ShowToolMessage(wxString::Format(_("%s: tiles 0-7 only"), EditToolTitle(m_tool)));
    return false;
}

void LevelCanvas::PressTool(int x, int y)
{
    switch (m_tool) {
    case EditTool::Fill: {
        if (!KindFitsTool())
            return;
        const int shown = m_document.Levels().CellCodeAt(m_level, x, y);
        if (shown == kGuardCode || shown == kPlayerCode) {
            ShowToolMessage(shown == kGuardCode ? _("Fill: not on a guard") : _("Fill: not on the player"));
            return;
        }
        wxGetApp().ApplyPlacements(
            m_level, PlacementsOf(FillRegion(m_document.Levels(), m_level, x, y), m_kind),
            EditKind::Fill);
        return;
    }
    case EditTool::Select:
        // A press inside the selection keeps it; elsewhere it clears it and
        // starts a new one, made once the pointer leaves the press cell.
        if (HasSelection() && m_selection.Contains(x, y))
            return;
        m_selection = wxRect();
        break;
    default:
        if (!KindFitsTool())
            return;
        break;
    }
    m_shaping = true;
    m_dragging = 1;
    m_pressX = m_endX = x;
    m_pressY = m_endY = y;
    CaptureMouse();
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::DragTool(int x, int y)
{
    // The pointer may leave the view while the mouse is captured: the
    // shape stops at the map's edge.
    x = std::clamp(x, 0, kMapColumns - 1);
    y = std::clamp(y, 0, kMapRows - 1);
    if (x == m_endX && y == m_endY)
        return;
    m_endX = x;
    m_endY = y;
    if (m_tool == EditTool::Select)
        SelectCells(wxRect(wxPoint(std::min(m_pressX, x), std::min(m_pressY, y)),
                           wxPoint(std::max(m_pressX, x), std::max(m_pressY, y))));
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::ReleaseTool()
{
    if (!m_shaping)
        return;
    m_shaping = false;
    if (m_dragging) {
        m_dragging = 0;
        if (HasCapture())
            ReleaseMouse();
    }
    EditKind kind = EditKind::Line;
    if (m_tool == EditTool::Rectangle)
        kind = EditKind::Rectangle;
    else if (m_tool == EditTool::FilledRectangle)
        kind = EditKind::FilledRectangle;
    if (m_tool != EditTool::Select)
        wxGetApp().ApplyPlacements(m_level, PlacementsOf(ShapeCells(m_endX, m_endY), m_kind),
                                   kind);
    Refresh(false);
    ShowToolState();
}

void LevelCanvas::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    HideCursor();
    EndStroke();
    if (!m_document.IsLoaded())
        return;
    int cx = 0;
    int cy = 0;
    const bool inside = CellAt(event.GetPosition(), cx, cy);
    if (m_pasting) {
        PlaceStamp(cx, cy);
        return;
    }
    if (m_tool != EditTool::Brush) {
        if (inside)
            PressTool(cx, cy);
        return;
    }
    m_dragging = 1;
    m_cellX = cx;
    m_cellY = cy;
    ApplyBrush();
    CaptureMouse();
}

void LevelCanvas::OnMotion(wxMouseEvent& event)
{
    // Positions left of or above the map would truncate into column or row
    // 0; the pointer field names only the cell really under the pointer.
    int cx = 0;
    int cy = 0;
    const bool inside = CellAt(event.GetPosition(), cx, cy);
    m_pointerInside = inside;
    m_pointerX = cx;
    m_pointerY = cy;
    // The toolkit also reports a pointer that stayed where it was (a
    // window shown or moved under it): only a real move hides the cursor.
    if (event.GetPosition() != m_lastMouse) {
        const bool first = m_lastMouse == wxPoint(-1, -1);
        m_lastMouse = event.GetPosition();
        if (!first)
            HideCursor();
    }
    if (m_pasting && (cx != m_stampX || cy != m_stampY)) {
        m_stampX = cx;
        m_stampY = cy;
        Refresh(false);
    } else if (m_shaping) {
        DragTool(cx, cy);
    } else if (m_dragging && (cx != m_cellX || cy != m_cellY)) {
        // Every cell on the line from the last cell to this one, so that a
        // fast drag leaves no gap.
        const std::vector<CellPoint> cells = LineCells(m_cellX, m_cellY, cx, cy);
        for (size_t i = 1; i < cells.size(); ++i) {
            m_cellX = cells[i].x;
            m_cellY = cells[i].y;
            ApplyBrush();
        }
    }
    if (m_cursorShown)
        return;  // the pointer field follows the cursor
    if (inside)
        ShowPointer(cx, cy);
    else
        ShowPointer(-1, -1);
}

void LevelCanvas::OnLeave(wxMouseEvent& WXUNUSED(event))
{
    m_pointerInside = false;
    m_lastMouse = wxPoint(-1, -1);
    if (m_cursorShown)
        ShowPointer(m_cursorX, m_cursorY);
    else
        ShowPointer(-1, -1);
}

void LevelCanvas::OnLeftUp(wxMouseEvent& event)
{
    // A shape ends on the release cell, also when the last motion before
    // the release was merged away.
    if (m_shaping) {
        int cx = 0;
        int cy = 0;
        CellAt(event.GetPosition(), cx, cy);
        DragTool(cx, cy);
    }
    ReleaseTool();
    EndStroke();
}

void LevelCanvas::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    // The capture is already gone; releasing it again would assert. A
    // shape cut short is dropped.
    m_dragging = 0;
    m_shaping = false;
    wxGetApp().EndStroke();
    Refresh(false);
}

void LevelCanvas::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    HideCursor();
    EndStroke();
    if (!m_document.IsLoaded())
        return;
    int cx = 0;
    int cy = 0;
    if (!CellAt(event.GetPosition(), cx, cy))
        return;
    wxGetApp().SelectKind(m_document.Levels().CellCodeAt(m_level, cx, cy));
}
