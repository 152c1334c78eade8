// The clipboard commands: cells of a level as text on the system
// clipboard, and text from it as cells. The text is the level text's own
// alphabet, so that cells pass between two editor windows and through a
// text editor.

#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "app/editor_app.h"
#include "level/tool_cells.h"
#include "pack/cell_block.h"

bool EditorApp::CopyCells(int level, int x, int y, int width, int height)
{
    if (!IsRomLoaded())
        return false;
    const std::string text =
        FormatCellBlock(CopyCellBlock(Levels(), level, x, y, width, height));
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return false;
    // The clipboard owns the data object from here on.
    const bool placed = clipboard->SetData(new wxTextDataObject(wxString::FromAscii(text.c_str())));
    clipboard->Close();
    return placed;
}

void EditorApp::DeleteCells(int level, int x, int y, int width, int height)
{
    ApplyPlacements(level,
                    PlacementsOf(RectangleCells(x, y, x + width - 1, y + height - 1, true), 0),
                    EditKind::Delete);
}

bool EditorApp::CutCells(int level, int x, int y, int width, int height)
{
    if (!CopyCells(level, x, y, width, height))
        return false;
    ApplyPlacements(level,
                    PlacementsOf(RectangleCells(x, y, x + width - 1, y + height - 1, true), 0),
                    EditKind::Cut);
    return true;
}

bool EditorApp::ReadClipboardCells(CellBlock& block)
{
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return false;
    wxTextDataObject data;
    const bool read = clipboard->GetData(data);
    clipboard->Close();
    if (!read)
        return false;
    // The string must outlive its UTF-8 buffer, which may point into it.
    const wxString shown = data.GetText();
    const wxScopedCharBuffer utf8 = shown.utf8_str();
    return ParseCellBlock(std::string(utf8.data(), utf8.length()), block);
}
