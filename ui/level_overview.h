#ifndef PITMAZE_UI_LEVEL_OVERVIEW_H
#define PITMAZE_UI_LEVEL_OVERVIEW_H

#include <functional>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "document/edit_session.h"
#include "document/levels_listener.h"
#include "gfx/tile_graphics.h"
#include "level/geometry.h"
#include "ui/level_thumbnails.h"

class wxContextMenuEvent;

// The 50 levels as thumbnails in slot order, each labelled with its number
// and its bits; the level shown is highlighted and levels that differ from
// the file are marked with "*". A click shows a level; a drag onto another
// thumbnail moves the level there (with Ctrl held at the drop, copies it);
// a context menu moves, swaps, copies, clears, exports or imports. The
// arrow keys move between thumbnails and show that level, Escape hands the
// keyboard back, Shift+F10 or the Menu key opens the context menu. It keeps
// no copy of the levels: it listens for changes and draws them again.
class LevelOverview : public wxScrolledCanvas, public LevelsListener
{
public:
    // Menu identifiers of the context menu.
    enum {
        ID_MOVE_TO = 160,
        ID_SWAP_WITH = 161,
        ID_COPY_TO = 162,
        ID_CLEAR = 163,
        ID_EXPORT = 164,
        ID_IMPORT = 165
    };

    // `showLevel` shows a level in the main window; `leave` gives the
    // keyboard focus back to the level view.
    // `session` and `graphics` are read (and the session listened to) for
    // the view's whole life.
    LevelOverview(wxWindow* parent, wxWindowID id, EditSession& session,
                  const TileGraphics& graphics, std::function<void(int)> showLevel,
                  std::function<void()> leave);
    ~LevelOverview() override;

    // While hidden, the changed levels are only noted, and drawn when it
    // is shown again.
    void LevelsChanged(const LevelMask& levels) override;
    // A save: only the labels' marks of changed levels move.
    void SavedPointChanged() override;
    bool Show(bool show = true) override;

    // The level shown in the main window: highlighted, and the one the
    // keyboard starts from.
    void SetShownLevel(int level);
    int ShownLevel() const { return m_shown; }
    // Puts the keyboard focus on the shown level's thumbnail.
    void FocusShownLevel();
    int FocusedLevel() const { return m_focus; }

    // What a context menu item (ID_MOVE_TO..ID_IMPORT) does to level
    // `level`: the first three ask for the other slot.
    void ApplyMenuCommand(int id, int level);

    // Draws every thumbnail again from the document.
    void RedrawAll();

    // Where level `level`'s box (thumbnail and label) is, in client pixels
    // (scrolled); the level under a client position, or -1.
    wxRect ItemRect(int level) const;
    int LevelAt(const wxPoint& client) const;
    // The thumbnail picture of `level` as it is drawn.
    const wxBitmap& Thumbnail(int level) const { return m_thumbs[level]; }

private:
    int Columns() const;
    wxRect LogicalItemRect(int level) const;
    void RedrawLevel(int level);
    void RefreshLevel(int level);
    void UpdateVirtualSize();
    // The least size (two thumbnails across, three down) and the scroll
    // steps, for the thumbnails' size.
    void UpdateLeastSize();
    void MakeVisible(int level);
    void OpenMenu(int level, const wxPoint& client);
    // Asks for a slot number for `verb` ("Move", "Swap", "Copy") of level
    // `level`; -1 when the user cancels.
    int AskSlot(const wxString& verb, const wxString& what, int level);
    void EndDrag();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnMenu(wxCommandEvent& event);

    EditSession& m_session;
    const TileGraphics& m_graphics;
    std::function<void(int)> m_showLevel;
    std::function<void()> m_leave;
    LevelThumbnails m_pictures;
    wxBitmap m_thumbs[kLevelCount];
    LevelMask m_stale;  // changed while hidden, not yet drawn again
    int m_shown;       // the level the main window shows
    int m_focus;       // the thumbnail the keyboard is on
    int m_pressed;     // the thumbnail a left press began on, or -1
    wxPoint m_pressPoint;
    bool m_dragging;   // a drag of m_pressed holds the mouse
    int m_dropTarget;  // the thumbnail under a drag, or -1
    int m_menuLevel;   // the thumbnail the context menu is for

    wxDECLARE_EVENT_TABLE();
};

#endif
