#include "ui/status_texts.h"

#include <wx/filename.h>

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
    const wxString title = wxFileName(romPath).GetFullName() + wxString::FromUTF8(" \xE2\x80\x94 Pitmaze");
    return modified ? "*" + title : title;
}

wxString BitBudgetText(int64_t bits, int64_t capacity)
{
    const int64_t percent = capacity > 0 ? bits * 100 / capacity : 0;
    wxString text = wxString::Format("%lld of %lld bits, %lld%%", static_cast<long long>(bits),
                                     static_cast<long long>(capacity),
                                     static_cast<long long>(percent));
    if (bits > capacity) {
        const long long over = static_cast<long long>(bits - capacity);
        text += wxString::Format(over == 1 ? ": %lld bit too many to save"
                                           : ": %lld bits too many to save",
                                 over);
    }
    return text;
}

wxString LevelShareText(int level, int32_t bits)
{
    return wxString::Format("Level %d: %d bits", level + 1, static_cast<int>(bits));
}

wxString PointerText(int x, int y, int kind)
{
    return wxString::Format("Column %d, Row %d: ", x, y) + KindName(kind);
}

wxString UndoLabel(const wxString& step)
{
    return (step.empty() ? wxString("&Undo") : "&Undo " + step) + "\tCtrl+Z";
}

wxString RedoLabel(const wxString& step)
{
    return (step.empty() ? wxString("&Redo") : "&Redo " + step) + "\tCtrl+Shift+Z";
}
