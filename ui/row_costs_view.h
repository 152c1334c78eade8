#ifndef PITMAZE_UI_ROW_COSTS_VIEW_H
#define PITMAZE_UI_ROW_COSTS_VIEW_H

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include "document/edit_session.h"
#include "document/levels_listener.h"

// Beside the level view, one line for each row of the shown level at the
// height of that row: the form the encoder chooses for it and its bits
// ("Runs 24"); below them the guards' and player's bits and the level's
// total, the share the status bar shows. The numbers are the document's
// own bit count; the view keeps no copy and draws again when the shown
// level changes. Each row's line is coloured by its cost, so the costliest
// rows stand out.
class RowCostsView : public wxWindow, public LevelsListener
{
public:
    // `session` is read and listened to for the view's whole life.
    RowCostsView(wxWindow* parent, wxWindowID id, EditSession& session);
    ~RowCostsView() override;

    void LevelsChanged(const LevelMask& levels) override;

    // The level whose rows are shown.
    void SetLevel(int level);
    // The height of one row, as the level view draws it; the first row
    // begins `top` pixels below the view's top.
    void SetRowGeometry(int rowPixels, int top);

    // The texts as drawn: row 0..13, then the guards' and player's line
    // (kMapRows) and the total (kMapRows + 1); empty without a ROM.
    wxString LineText(int line) const;
    // The colour behind row `row` (0..13): the background mixed with a
    // warm colour as far as the row's bits go towards the costliest row of
    // the pack, darker on a dark background so the text reads on both.
    wxColour RowColour(int row) const;

private:
    void UpdateSize();
    void OnPaint(wxPaintEvent& event);

    EditSession& m_session;
    int m_level;
    int m_rowPixels;
    int m_top;

    wxDECLARE_EVENT_TABLE();
};

#endif
