// The level view's keyboard: the cell cursor and the tools used from it.

#include <algorithm>

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/pen.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "level/placement.h"
#include "ui/level_canvas.h"

namespace {

bool IsArrow(int code)
{
    switch (code) {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

void LevelCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // Tab leaves the view, as it leaves any other control; the view takes
    // every other key itself (wxWANTS_CHARS) so that the arrows and Return
    // reach it.
    if (code == WXK_TAB && (modifiers & ~wxMOD_SHIFT) == 0) {
        Navigate((modifiers & wxMOD_SHIFT) != 0 ? wxNavigationKeyEvent::IsBackward
                                                : wxNavigationKeyEvent::IsForward);
        return;
    }
    if (!m_document.IsLoaded() || (modifiers & (wxMOD_ALT | wxMOD_META)) != 0) {
        event.Skip();
        return;
    }
    if (IsArrow(code)) {
        MoveCursor(code, (modifiers & wxMOD_CONTROL) != 0, (modifiers & wxMOD_SHIFT) != 0);
        return;
    }
    if ((code == WXK_SPACE || code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
        && (modifiers & wxMOD_CONTROL) == 0) {
        UseToolAtCursor();
        return;
    }
    event.Skip();
}

void LevelCanvas::OnKeyUp(wxKeyEvent& event)
{
    // Letting Shift go ends what Shift+arrows were doing: one brush stroke
    // is one step of the history.
    if (event.GetKeyCode() == WXK_SHIFT) {
        EndKeyStroke();
        m_keySelecting = false;
    }
    event.Skip();
}

void LevelCanvas::OnKillFocus(wxFocusEvent& event)
{
    EndKeyStroke();
    m_keySelecting = false;
    event.Skip();
}

void LevelCanvas::RevealCursor()
{
    if (m_cursorShown)
        return;
    // It appears where the user is looking: under the pointer when the
    // pointer is over the map, else where it was last.
    if (m_pointerInside) {
        m_cursorX = m_pointerX;
        m_cursorY = m_pointerY;
    }
    m_cursorShown = true;
    RefreshCursor();
    ShowPointer(m_cursorX, m_cursorY);
}

void LevelCanvas::MoveCursor(int code, bool ctrl, bool shift)
{
    RevealCursor();
    RefreshCursor();
    const int fromX = m_cursorX;
    const int fromY = m_cursorY;
    switch (code) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        m_cursorX = ctrl ? 0 : m_cursorX - 1;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        m_cursorX = ctrl ? kMapColumns - 1 : m_cursorX + 1;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        m_cursorY = ctrl ? 0 : m_cursorY - 1;
        break;
    default:
        m_cursorY = ctrl ? kMapRows - 1 : m_cursorY + 1;
        break;
    }
    m_cursorX = std::clamp(m_cursorX, 0, kMapColumns - 1);
    m_cursorY = std::clamp(m_cursorY, 0, kMapRows - 1);

    if (shift && m_tool == EditTool::Brush && !m_pasting) {
        // Every cell from the one left to the one reached, the first
        // included, as one stroke until Shift is let go.
        const std::vector<CellPoint> cells = LineCells(fromX, fromY, m_cursorX, m_cursorY);
        for (size_t i = m_keyStroke ? 1 : 0; i < cells.size(); ++i) {
            m_cellX = cells[i].x;
            m_cellY = cells[i].y;
            ApplyBrush();
        }
        m_keyStroke = true;
    } else if (shift && m_tool == EditTool::Select && !m_pasting) {
        if (!m_keySelecting) {
            m_keySelecting = true;
            m_anchorX = fromX;
            m_anchorY = fromY;
        }
        SelectCells(wxRect(
            wxPoint(std::min(m_anchorX, m_cursorX), std::min(m_anchorY, m_cursorY)),
            wxPoint(std::max(m_anchorX, m_cursorX), std::max(m_anchorY, m_cursorY))));
    } else {
        EndKeyStroke();
        m_keySelecting = false;
    }
    if (m_keyShape && m_shaping) {
        m_endX = m_cursorX;
        m_endY = m_cursorY;
        Refresh(false);
        ShowToolState();
    }
    if (m_pasting) {
        m_stampX = m_cursorX;
        m_stampY = m_cursorY;
        Refresh(false);
    }
    RefreshCursor();
    ShowPointer(m_cursorX, m_cursorY);
}

void LevelCanvas::UseToolAtCursor()
{
    if (!m_cursorShown) {
        // The first Space shows where the next one acts.
        RevealCursor();
        return;
    }
    EndKeyStroke();
    const int x = m_cursorX;
    const int y = m_cursorY;
    if (m_pasting) {
        PlaceStamp(x, y);
    } else if (m_tool == EditTool::Brush) {
        m_cellX = x;
        m_cellY = y;
        ApplyBrush();
        wxGetApp().EndStroke();
    } else if (m_tool == EditTool::Fill) {
        PressTool(x, y);
    } else if (m_tool == EditTool::Select) {
        // As a click: the selection goes unless the cursor is inside it.
        if (HasSelection() && !m_selection.Contains(x, y)) {
            m_selection = wxRect();
            Refresh(false);
            ShowToolState();
        }
    } else if (m_keyShape && m_shaping) {
        // The second Space ends the line or rectangle.
        m_keyShape = false;
        m_endX = x;
        m_endY = y;
        ReleaseTool();
    } else if (KindFitsTool()) {
        // The first Space anchors it.
        m_shaping = true;
        m_keyShape = true;
        m_pressX = m_endX = x;
        m_pressY = m_endY = y;
        Refresh(false);
        ShowToolState();
    }
    ShowPointer(x, y);
}

void LevelCanvas::HideCursor()
{
    if (!m_cursorShown)
        return;
    RefreshCursor();
    m_cursorShown = false;
    EndKeyStroke();
    m_keySelecting = false;
    if (m_keyShape) {
        m_keyShape = false;
        m_shaping = false;
        Refresh(false);
        ShowToolState();
    }
}

void LevelCanvas::EndKeyStroke()
{
    if (m_keyStroke) {
        m_keyStroke = false;
        wxGetApp().EndStroke();
    }
}

void LevelCanvas::RefreshCursor()
{
    const wxRect cell = CellRect(m_cursorX, m_cursorY).Inflate(1);
    Refresh(false, &cell);
}

void LevelCanvas::DrawCursor(wxDC& dc) const
{
    if (!m_cursorShown)
        return;
    // Two tones, each two pixels wide at every zoom, so that it shows over
    // dark and light tiles alike.
    const wxRect cell = CellRect(m_cursorX, m_cursorY);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int ring = 0; ring < 4; ++ring) {
        dc.SetPen(wxPen(ring == 0 || ring == 3 ? *wxBLACK : *wxWHITE, 1));
        dc.DrawRectangle(wxRect(cell).Deflate(ring));
    }
}
