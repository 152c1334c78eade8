/*
 * Turns a mouse drag into width requests. A press records the pointer and the panel's width, each
 * motion works out a width from that pair, and release or loss of the capture ends the drag by
 * reporting the width in force.
 */
#include "ui/panel_sash.h"

#include <algorithm>
#include <utility>

#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>

PanelSash::PanelSash(wxWindow* parent, std::function<int()> width,
                     std::function<void(int)> resize, std::function<void(int)> done)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      m_width(std::move(width)),
      m_resize(std::move(resize)),
      m_done(std::move(done))
{
    SetMinSize(wxSize(FromDIP(8), -1));
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
    Bind(wxEVT_PAINT, &PanelSash::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &PanelSash::OnLeftDown, this);
    Bind(wxEVT_MOTION, &PanelSash::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &PanelSash::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PanelSash::OnCaptureLost, this);
}

void PanelSash::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    wxRendererNative& renderer = wxRendererNative::Get();
    const int sash = renderer.GetSplitterParams(this).widthSash;
    renderer.DrawSplitterSash(this, dc, size, std::max(0, (size.x - sash) / 2), wxVERTICAL);
}

void PanelSash::OnLeftDown(wxMouseEvent& event)
{
    // Screen coordinates, because the sash itself moves as the panel is resized. A press at 900 on
    // a panel 300 wide, dragged to 860, asks for 300 + 900 - 860 = 340.
    m_startX = ClientToScreen(event.GetPosition()).x;
    m_startWidth = m_width();
    m_dragging = true;
    CaptureMouse();
}

void PanelSash::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging)
        return;
    m_resize(DraggedWidth(m_startWidth, m_startX, ClientToScreen(event.GetPosition()).x));
}

void PanelSash::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragging)
        return;
    // Cleared before the capture is released, so a capture-lost event from here on cannot report
    // the end twice.
    m_dragging = false;
    if (HasCapture())
        ReleaseMouse();
    m_resize(DraggedWidth(m_startWidth, m_startX, ClientToScreen(event.GetPosition()).x));
    // Asked anew, since the owner may have limited the requested width.
    m_done(m_width());
}

void PanelSash::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    // The capture is already gone, so nothing is released; the last width applied stands.
    if (m_dragging) {
        m_dragging = false;
        m_done(m_width());
    }
}
