/*
 * Measures a window that is already laid out and records what does not fit in the caller's
 * LayoutReport. CheckWindowWhole compares the window with its display, then CheckChildren walks
 * down the tree of shown controls, comparing each rectangle with its parent and each measurable
 * text with its control. A frame's status bar is left out of that walk; CheckStatusFields measures
 * its fields instead. A failure does not stop the checks, so one run can report several.
 */
#include "tests/layout/layout_checks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

namespace {

wxString RectText(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height);
}

wxString Describe(const wxWindow& window)
{
    // Line breaks become spaces and a label of 31 characters or more is cut to 30 plus dots, so
    // that a control takes up one short stretch of a report line.
    wxString label = window.GetLabel();
    label.Replace("\n", " ");
    if (label.length() > 30)
        label = label.Left(30) + "...";
    return window.GetClassInfo()->GetClassName() + wxString(" \"") + label + "\"";
}

// The text a control shows in one piece, and whether it is a label (drawn
// by the control in its own font) or nothing to measure.
wxString ShownText(const wxWindow& window)
{
    // A text control is measured by its value. A multi-line one gives an empty string, which the
    // caller takes as nothing to measure.
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&window))
        return text->IsMultiLine() ? wxString() : text->GetValue();
    // The '&' of a mnemonic is not drawn, so it must not count towards the width: "&Open" is
    // measured as "Open".
    if (dynamic_cast<const wxStaticText*>(&window) != nullptr
        || dynamic_cast<const wxButton*>(&window) != nullptr
        || dynamic_cast<const wxCheckBox*>(&window) != nullptr)
        return wxControl::RemoveMnemonics(window.GetLabel());
    // Other controls get no text check, but their rectangle is still compared with the parent's.
    return wxString();
}

void CheckChildren(const wxWindow& parent, const wxString& name, LayoutReport& report)
{
    // The rectangle starts at (0, 0) because GetRect gives a child's position relative to its
    // parent's client area. In a client area 100 wide, a child at x = 90 that is 20 wide ends at
    // 110 and fails.
    const wxRect inside(parent.GetClientSize());
    const auto* frame = dynamic_cast<const wxFrame*>(&parent);
    for (const wxWindow* child : parent.GetChildren()) {
        // A top-level child is placed on the screen, not inside this parent. Skipping a hidden
        // child also skips everything below it.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        // A frame's tool bar and status bar sit outside its client area.
        if (frame != nullptr
            && (child == frame->GetToolBar() || child == frame->GetStatusBar()))
            continue;
        const wxRect rect = child->GetRect();
        if (!inside.Contains(rect))
            report.Fail(wxString::Format("%s: %s at %s is cut by its parent %s (client %s)", name,
                                         Describe(*child), RectText(rect), Describe(parent),
                                         RectText(inside)));
        const wxString text = ShownText(*child);
        if (!text.empty()) {
            wxCoord multiWidth = 0;
            wxCoord multiHeight = 0;
            // The device context wants a non-const window, but it is used only to measure. It is
            // given the control's own font, since another font would give another extent.
            wxClientDC dc(const_cast<wxWindow*>(child));
            dc.SetFont(child->GetFont());
            // The width is that of the widest line and the height that of all lines together, so a
            // label with line breaks is not measured as one long line.
            dc.GetMultiLineTextExtent(text, &multiWidth, &multiHeight);
            const wxSize room = child->GetClientSize();
            if (multiWidth > room.x || multiHeight > room.y)
                report.Fail(wxString::Format("%s: the text of %s needs %d x %d, has %d x %d", name,
                                             Describe(*child), int(multiWidth), int(multiHeight),
                                             room.x, room.y));
        }
        // The child becomes the parent of the next level, while `name` stays that of the whole
        // window.
        CheckChildren(*child, name, report);
    }
}

}  // namespace

void LayoutReport::Fail(const wxString& what)
{
    // Kept as UTF-8, which the check's main prints as it stands. One entry here is enough to make
    // its exit status 1; notes do not affect it.
    failures.emplace_back(what.utf8_str());
}

void LayoutReport::Note(const wxString& what)
{
    notes.emplace_back(what.utf8_str());
}

void CheckWindowWhole(const wxWindow& window, const wxString& name, LayoutReport& report)
{
    // A window that lies on no display is compared with display 0, so there is always a rectangle
    // to check against.
    const int display = wxDisplay::GetFromWindow(&window);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : unsigned(display)).GetClientArea();
    const wxRect rect = window.GetScreenRect();
    report.Note(wxString::Format("%s: %s on a screen of %s", name, RectText(rect),
                                 RectText(screen)));
    if (!screen.Contains(rect))
        report.Fail(wxString::Format("%s: %s is cut by the screen %s", name, RectText(rect),
                                     RectText(screen)));
    CheckChildren(window, name, report);
}

void CheckStatusFields(const wxStatusBar& bar, const std::vector<wxString>& texts,
                       const std::vector<int>& widthsAt100, LayoutReport& report)
{
    // The field's own border and the text's indent on each side.
    const int margin = bar.FromDIP(2);
    for (int field = 0; field < bar.GetFieldsCount(); ++field) {
        wxRect rect;
        bar.GetFieldRect(field, rect);
        // Either list may be shorter than the bar: a missing text counts as empty, and a field
        // without a reference width is noted but not compared.
        const wxString text = size_t(field) < texts.size() ? texts[size_t(field)] : wxString();
        const int width = bar.GetTextExtent(text).x;
        report.Note(wxString::Format("status field %d: \"%s\" %d wide in %d", field, text,
                                     width, rect.width));
        // At 150 %, a reference of 100 becomes 150 less a tolerance of 3: a field 147 wide passes
        // and one of 146 fails.
        if (size_t(field) < widthsAt100.size()) {
            // As wide as at 100 %, in device-independent pixels (give or
            // take the rounding of the window's and the fields' sizes).
            const int least = bar.FromDIP(widthsAt100[size_t(field)]) - bar.FromDIP(2);
            if (rect.width < least)
                report.Fail(wxString::Format("status field %d is %d wide, narrower than at "
                                             "100 %% (%d, here %d)",
                                             field, rect.width, widthsAt100[size_t(field)],
                                             least));
        }
        // Noted, not failed: at 100 % the fields after the budget's share
        // what its longest text leaves of the window (see the report).
        if (!text.empty() && width + 2 * margin > rect.width)
            report.Note(wxString::Format("status field %d (%d wide) cuts \"%s\" (%d)", field,
                                         rect.width, text, width + 2 * margin));
    }
}
