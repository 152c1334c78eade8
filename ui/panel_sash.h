#ifndef PITMAZE_UI_PANEL_SASH_H
#define PITMAZE_UI_PANEL_SASH_H

#include <functional>

#include <wx/window.h>

class wxMouseCaptureLostEvent;

// A thin upright bar on the left of a panel that a drag widens or narrows:
// dragged left the panel grows, right it shrinks. It only reports widths;
// the window that owns the panel applies them (within its limits) and says
// what the width is.
class PanelSash : public wxWindow
{
public:
    // `width` says the panel's present width; `resize` asks for a new one
    // while the drag goes on, `done` tells the width the drag ended at.
    PanelSash(wxWindow* parent, std::function<int()> width, std::function<void(int)> resize,
              std::function<void(int)> done);

    // What a drag from client x `fromX` to `toX` asks of a panel `width`
    // wide: the panel is on the right, so it grows by the distance moved
    // left.
    static int DraggedWidth(int width, int fromX, int toX) { return width + fromX - toX; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::function<int()> m_width;
    std::function<void(int)> m_resize;
    std::function<void(int)> m_done;
    int m_startX = 0;      // the press, in screen pixels
    int m_startWidth = 0;  // the panel's width at the press
    bool m_dragging = false;
};

#endif
