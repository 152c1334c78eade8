#include "ui/status_texts.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "level/geometry.h"

wxString KindName(int kind)
{
    if (kind == kGuardCode)
        return "Guard";
    if (kind == kPlayerCode)
        return "Player";
    return wxString::Format("Tile %d", kind);
}

wxString WindowTitle(bool loaded, const wxString& romPath, bool modified)
{
    if (!loaded)
        return "Pitmaze";
    // U+2014, the em dash, between the file and the program.
    const wxString title = wxFileName(romPath).GetFullName()
        + wxString::FromUTF8(" \xE2\x80\x94 Pitmaze");
    return modified ? "*" + title : title;
}

wxString BitBudgetText(int64_t bits, int64_t capacity)
{
    const long long used = static_cast<long long>(bits);
    const long long room = static_cast<long long>(capacity);
    if (bits > capacity) {
        // What matters first, in case the field cuts the text short.
        const long long over = used - room;
        // Then where to look for the bits to save.
        return wxString::Format(over == 1 ? "%lld bit too many: %lld of %lld"
                                          : "%lld bits too many: %lld of %lld",
                                over, used, room)
               + wxGetTranslation(
                   wxString::FromUTF8(wxTRANSLATE(" \xE2\x80\x94 see View > Budget")));
    }
    const long long percent = capacity > 0 ? used * 100 / room : 0;
    return wxString::Format("%lld of %lld bits, %lld%%", used, room, percent);
}

wxString LevelShareText(int level, int32_t bits)
{
    return wxString::Format("Level %d: %d bits", level + 1, static_cast<int>(bits));
}

wxString PointerText(int x, int y, int kind)
{
    return wxString::Format("Cell %d, %d: ", x, y) + KindName(kind);
}

wxString GuardsText(int guards, int removed, int replaced)
{
    wxString text = wxString::Format("Guards: %d of %d", guards, kMaxGuards);
    if (removed > 0 && replaced > 0)
        text += wxString::Format(" (%d removed, %d replaced)", removed, replaced);
    else if (removed > 0)
        text += wxString::Format(" (%d removed)", removed);
    else if (replaced > 0)
        text += wxString::Format(" (%d replaced)", replaced);
    return text;
}

wxString CellSizeText(int width, int height)
{
    // U+00D7, the multiplication sign.
    return wxString::Format("%d ", width) + wxString::FromUTF8("\xC3\x97")
        + wxString::Format(" %d cells", height);
}

wxString UndoLabel(const wxString& step)
{
    return (step.empty() ? wxString("&Undo") : "&Undo " + step) + "\tCtrl+Z";
}

wxString RedoLabel(const wxString& step)
{
    return (step.empty() ? wxString("&Redo") : "&Redo " + step) + "\tCtrl+Shift+Z";
}
