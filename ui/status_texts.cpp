#include "ui/status_texts.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "level/geometry.h"
#include "rom/translated_text.h"

wxString KindName(int kind)
{
    if (kind == kGuardCode)
        return _("Guard");
    if (kind == kPlayerCode)
        return _("Player");
    // TRANSLATORS: a tile kind of the level, 0 to 7.
    return wxString::Format(_("Tile %d"), kind);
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
        return wxString::Format(wxPLURAL("%lld bit too many: %lld of %lld",
                                         "%lld bits too many: %lld of %lld", PluralCount(over)),
                                over, used, room)
               + TranslatedUtf8(" \xE2\x80\x94 see View > Budget");
    }
    const long long percent = capacity > 0 ? used * 100 / room : 0;
    // TRANSLATORS: the status bar's budget: bits used, bits that fit, the share.
    return wxString::Format(_("%lld of %lld bits, %lld%%"), used, room, percent);
}

wxString LevelShareText(int level, int32_t bits)
{
    return wxString::Format(wxPLURAL("Level %d: %d bits", "Level %d: %d bits", PluralCount(bits)),
                            level + 1, static_cast<int>(bits));
}

wxString PointerText(int x, int y, int kind)
{
    // TRANSLATORS: the cell under the pointer: its column and row, then its kind.
    return wxString::Format(_("Cell %d, %d: %s"), x, y, KindName(kind));
}

wxString GuardsText(int guards, int removed, int replaced)
{
    wxString text = wxString::Format(_("Guards: %d of %d"), guards, kMaxGuards);
    if (removed > 0 && replaced > 0)
        // TRANSLATORS: guards removed and guards replaced by the last edit.
        text += wxString::Format(_(" (%d removed, %d replaced)"), removed, replaced);
    else if (removed > 0)
        text += wxString::Format(wxPLURAL(" (%d removed)", " (%d removed)", PluralCount(removed)),
                                 removed);
    else if (replaced > 0)
        text += wxString::Format(wxPLURAL(" (%d replaced)", " (%d replaced)", PluralCount(replaced)),
                                 replaced);
    return text;
}

wxString CellSizeText(int width, int height)
{
    // U+00D7, the multiplication sign.
    // TRANSLATORS: the size of a selection in cells, width by height.
    return wxString::Format(TranslatedUtf8("%d \xC3\x97 %d cells"),
                            width, height);
}

wxString UndoLabel(const wxString& step)
{
    // TRANSLATORS: %s is the name of the step undone (Stroke, Fill, Paste...).
    return (step.empty() ? _("&Undo") : wxString::Format(_("&Undo %s"), step)) + "\tCtrl+Z";
}

wxString RedoLabel(const wxString& step)
{
    // TRANSLATORS: %s is the name of the step redone (Stroke, Fill, Paste...).
    return (step.empty() ? _("&Redo") : wxString::Format(_("&Redo %s"), step)) + "\tCtrl+Shift+Z";
}
