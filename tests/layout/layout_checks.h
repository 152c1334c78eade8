#ifndef PITMAZE_TESTS_LAYOUT_LAYOUT_CHECKS_H
#define PITMAZE_TESTS_LAYOUT_LAYOUT_CHECKS_H

#include <string>
#include <vector>

#include <wx/string.h>

class wxStatusBar;
class wxWindow;

// What the layout check found wrong, one line each, and what it measured.
struct LayoutReport {
    std::vector<std::string> failures;
    std::vector<std::string> notes;

    void Fail(const wxString& what);
    void Note(const wxString& what);
};

// A top-level window shown whole: inside its screen's work area, every
// shown control inside its parent's client area, and every control's
// label or single-line text within the control. `name` heads each line.
void CheckWindowWhole(const wxWindow& window, const wxString& name, LayoutReport& report);

// Each field of `bar` as wide as `widthsAt100` (one a field, in pixels at
// 100 %) in this screen's pixels. Notes each field's width, and each of
// `texts` (one a field) that its field cuts.
void CheckStatusFields(const wxStatusBar& bar, const std::vector<wxString>& texts,
                       const std::vector<int>& widthsAt100, LayoutReport& report);

#endif
