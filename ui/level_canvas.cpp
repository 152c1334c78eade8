#include "ui/level_canvas.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/region.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/view_background.h"

namespace {

constexpr int kCanvasWidth = kMapColumns * kSmallCellPixels;  // 448
constexpr int kCanvasHeight = kMapRows * kSmallCellPixels;    // 224

bool InsideMap(int x, int y)
{
    return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows;
}

// Makes the back store on its first use. The first bitmap and memory
// context of a run set up the drawing system, which costs the start-up
// tens of milliseconds when done in the constructor; the first level shown
// (on a ROM load) pays it instead.
void EnsureBackStore(wxBitmap*& bitmap, wxMemoryDC*& dc)
{
    if (dc == nullptr) {
        bitmap = new wxBitmap(kCanvasWidth, kCanvasHeight, -1);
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
wxEND_EVENT_TABLE()

LevelCanvas::LevelCanvas(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel"),
      m_backDC(nullptr),
      m_backBitmap(nullptr),
      m_level(0),
      m_kind(0),
      m_dragging(0),
      m_cellX(0),
      m_cellY(0),
      m_zoom(1),
      m_showGrid(false)
{
    SetClientSize(kCanvasWidth, kCanvasHeight);
    // Sizers lay a plain window out at its minimum size, not its current one.
    SetMinClientSize(wxSize(kCanvasWidth, kCanvasHeight));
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
    EnsureBackStore(m_backBitmap, m_backDC);
    m_level = level;
    const EditorApp& app = wxGetApp();
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const int code = app.Levels().CellCodeAt(level, x, y);
            app.Graphics().DrawCell(code, *m_backDC, x, y, false);
        }
    }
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
    const wxSize map(kCanvasWidth * m_zoom, kCanvasHeight * m_zoom);
    SetMinClientSize(map);
    SetClientSize(map);
    Refresh(false);
}

int LevelCanvas::CellPixels() const
{
    return kSmallCellPixels * m_zoom;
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
    x = pixel.x / CellPixels();
    y = pixel.y / CellPixels();
    return InsideMap(x, y);
}

wxRect LevelCanvas::CellRect(int x, int y) const
{
    const int size = CellPixels();
    return wxRect(x * size, y * size, size, size);
}

void LevelCanvas::RedrawCell(int x, int y)
{
    EnsureBackStore(m_backBitmap, m_backDC);
    const EditorApp& app = wxGetApp();
    app.Graphics().DrawCell(app.Levels().CellCodeAt(m_level, x, y), *m_backDC, x, y, false);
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
    if (m_dragging) {
        ReleaseMouse();
        m_dragging = 0;
        wxGetApp().EndStroke();
    }
}

void LevelCanvas::ShowPointer(int x, int y)
{
    wxGetApp().ShowPointerCell(x, y);
}

wxImage LevelCanvas::BackStoreImage() const
{
    wxBitmap copy(kCanvasWidth, kCanvasHeight, -1);
    if (m_backDC != nullptr) {
        wxMemoryDC dc(copy);
        dc.Blit(0, 0, kCanvasWidth, kCanvasHeight, m_backDC, 0, 0, wxCOPY, false);
    }
    return copy.ConvertToImage();
}

void LevelCanvas::Draw(wxDC& dc, const wxRegion& region)
{
    if (wxGetApp().IsRomLoaded() && m_backDC != nullptr) {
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
            const int left = std::max(0, r.x / m_zoom);
            const int top = std::max(0, r.y / m_zoom);
            const int right = std::min(kCanvasWidth, (r.GetRight() + m_zoom) / m_zoom);
            const int bottom = std::min(kCanvasHeight, (r.GetBottom() + m_zoom) / m_zoom);
            if (right <= left || bottom <= top)
                continue;
            dc.StretchBlit(left * m_zoom, top * m_zoom, (right - left) * m_zoom,
                           (bottom - top) * m_zoom, m_backDC, left, top, right - left,
                           bottom - top, wxCOPY, false);
        }
        if (m_showGrid)
            DrawGrid(dc);
    } else {
        FillWithWorkspaceColour(dc);
        DrawEmptyViewHint(dc, GetClientSize());
    }
}

void LevelCanvas::DrawGrid(wxDC& dc) const
{
    // Black at a quarter strength: the cells stay visible under the lines.
    dc.SetPen(wxPen(wxColour(0, 0, 0, 64), 1));
    const wxRect last = CellRect(kMapColumns - 1, kMapRows - 1);
    for (int x = 1; x < kMapColumns; ++x) {
        const int px = CellRect(x, 0).x;
        dc.DrawLine(px, 0, px, last.GetBottom() + 1);
    }
    for (int y = 1; y < kMapRows; ++y) {
        const int py = CellRect(0, y).y;
        dc.DrawLine(0, py, last.GetRight() + 1, py);
    }
    dc.SetPen(wxNullPen);
}

void LevelCanvas::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    Draw(dc, GetUpdateRegion());
}

void LevelCanvas::OnLeftDown(wxMouseEvent& event)
{
    EndStroke();
    if (!wxGetApp().IsRomLoaded())
        return;
    m_dragging = 1;
    CellAt(event.GetPosition(), m_cellX, m_cellY);
    ApplyBrush();
    CaptureMouse();
}

void LevelCanvas::OnMotion(wxMouseEvent& event)
{
    // Positions left of or above the map would truncate into column or row
    // 0; the pointer field names only the cell really under the pointer.
    const int px = event.GetX();
    const int py = event.GetY();
    int cx = 0;
    int cy = 0;
    CellAt(event.GetPosition(), cx, cy);
    if (m_dragging && (cx != m_cellX || cy != m_cellY)) {
        m_cellX = cx;
        m_cellY = cy;
        ApplyBrush();
    }
    if (px < 0 || py < 0)
        ShowPointer(-1, -1);
    else
        ShowPointer(cx, cy);
}

void LevelCanvas::OnLeave(wxMouseEvent& WXUNUSED(event))
{
    ShowPointer(-1, -1);
}

void LevelCanvas::OnLeftUp(wxMouseEvent& WXUNUSED(event))
{
    EndStroke();
}

void LevelCanvas::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    // The capture is already gone; releasing it again would assert.
    m_dragging = 0;
    wxGetApp().EndStroke();
}

void LevelCanvas::OnRightDown(wxMouseEvent& event)
{
    EndStroke();
    EditorApp& app = wxGetApp();
    if (!app.IsRomLoaded())
        return;
    int cx = 0;
    int cy = 0;
    if (!CellAt(event.GetPosition(), cx, cy))
        return;
    app.SelectKind(app.Levels().CellCodeAt(m_level, cx, cy));
}
