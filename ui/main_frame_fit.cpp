#include "ui/main_frame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/level_canvas.h"
#include "ui/zoom_fit.h"

// The zoom chosen for a room: the first window's from its screen, Zoom to
// Fit's from the level view's room, and Ctrl+wheel's around the pointer.

namespace {

// What one step of zoom adds to the level view: the level at 16 pixels a
// cell.
const wxSize kZoomStep(kMapColumns * kSmallCellPixels, kMapRows * kSmallCellPixels);

}  // namespace

wxSize MainFrame::ViewContentAt(int zoom) const
{
    return m_viewportContent->CalcMin() + kZoomStep * (zoom - m_canvas->Zoom());
}

wxSize MainFrame::WholeClientSizeAt(int zoom) const
{
    // The layout's smallest size holds the level at 16 pixels a cell; a
    // larger zoom needs the viewport larger by what the level grows.
    wxSize client = GetSizer()->ComputeFittingClientSize(const_cast<MainFrame*>(this));
    const wxSize more = ViewContentAt(zoom) - m_viewport->GetMinSize();
    client.IncBy(std::max(0, more.x), std::max(0, more.y));
    client.x = std::max(client.x, m_status.LeastWidth());
    return client;
}

void MainFrame::FitFirstWindow()
{
    const Settings& settings = wxGetApp().AppSettings();
    if (settings.ZoomChosen())
        return;
    if (settings.Window().known) {
        // The window keeps the size it had; the level takes what fits it.
        Layout();
        ApplyZoom(FittingViewZoom());
        return;
    }
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    // The frame's menu bar, tool bar and status bar around the client area.
    const wxSize bars = GetSize() - GetClientSize();
    ApplyZoom(LargestFittingZoom(
        ComfortableRoom(area), [this, bars](int zoom) { return WholeClientSizeAt(zoom) + bars; },
        LevelCanvas::kMinZoom, LevelCanvas::kMaxZoom));
    // Never larger than the work area, even when nothing fits it (a small
    // screen at a large display scale): the viewport scrolls then.
    wxSize client = WholeClientSizeAt(m_canvas->Zoom());
    client.DecTo(area.GetSize() - bars);
    SetClientSize(client);
    Layout();
    m_viewport->FitInside();
}

int MainFrame::FittingViewZoom() const
{
    return LargestFittingZoom(
        m_viewport->GetSize(), [this](int zoom) { return ViewContentAt(zoom); },
        LevelCanvas::kMinZoom, LevelCanvas::kMaxZoom);
}

void MainFrame::ZoomToFit()
{
    SetZoom(FittingViewZoom());
}
void MainFrame::BindWheelZoom()
{
    // Turns of the wheel are added up until they make a whole notch: a
    // touchpad reports many small ones.
    m_canvas->Bind(wxEVT_MOUSEWHEEL, [this, turned = 0](wxMouseEvent& event) mutable {
        if (!event.ControlDown() || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
            event.Skip();  // the viewport scrolls
            return;
        }
        const int notch = std::max(1, event.GetWheelDelta());
        turned += event.GetWheelRotation();
        const int steps = turned / notch;
        turned -= steps * notch;
        if (steps != 0)
            ZoomAround(steps, m_canvas->GetPosition() + event.GetPosition());
    });
}

void MainFrame::ZoomAround(int step, const wxPoint& pointer)
{
    const int before = m_canvas->CellPixels();
    const wxPoint inCanvas = pointer - m_canvas->GetPosition();
    const wxPoint cell(inCanvas.x / before, inCanvas.y / before);
    SetZoom(m_canvas->Zoom() + step);
    if (m_canvas->CellPixels() == before)
        return;
    // The viewport scrolls by whole cells: by as many as the cell under the
    // pointer has moved away from it.
    const int size = m_canvas->CellPixels();
    const wxPoint now = pointer - m_canvas->GetPosition();
    const wxPoint start = m_viewport->GetViewStart();
    m_viewport->Scroll(std::max(0, start.x + cell.x - now.x / size),
                       std::max(0, start.y + cell.y - now.y / size));
}
