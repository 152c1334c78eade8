// The small things of the main window: the level controls' tooltips name
// their keys, the Keyboard Shortcuts window shows every row whole, the
// pointer field follows a click, the menus' mnemonics do not clash, and
// Preferences can browse for the emulator.

#include <fstream>
#include <map>
#include <set>

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "tests/gui/gui_test_support.h"
#include "ui/edit_tool.h"
#include "ui/preferences_dialog.h"
#include "ui/shortcuts_dialog.h"
#include "ui/status_texts.h"

namespace {

class WindowDetailsTest : public LoadedDocumentTest
{
protected:
    wxString PointerField() const { return m_frame->GetStatusBar()->GetStatusText(2); }
};

TEST_F(WindowDetailsTest, LevelControlsNameTheirKeys)
{
    EXPECT_TRUE(m_frame->PrevButton()->GetToolTipText().Contains("Page Up"));
    EXPECT_TRUE(m_frame->NextButton()->GetToolTipText().Contains("Page Down"));
    const wxString slider = m_frame->LevelSlider()->GetToolTipText();
    for (const char* key : {"Page Up", "Page Down", "Home", "End"})
        EXPECT_TRUE(slider.Contains(key)) << key << " in " << slider;
}

TEST_F(WindowDetailsTest, ShortcutsWindowShowsEveryRowWhole)
{
    m_frame->Show();
    auto* dialog = new ShortcutsDialog(m_frame);
    dialog->Show();
    ASSERT_FALSE(dialog->Lists().empty());
    ASSERT_TRUE(PumpUntil([dialog] { return dialog->Lists().back()->IsShownOnScreen(); }));
    PumpEventsFor(100);
    // Every row on a screen 1,024 pixels high or higher (its work area
    // perhaps less a desktop panel); on a lower one as many as three
    // quarters of its work area hold.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(dialog)).GetClientArea();
    EXPECT_TRUE(area.Contains(dialog->GetRect()))
        << "the window reaches out of the work area";
    for (const wxListCtrl* list : dialog->Lists()) {
        wxRect first;
        ASSERT_TRUE(list->GetItemRect(0, first));
        const int rows = area.height >= 1024 - 64 ? list->GetItemCount()
                                                  : std::min(list->GetItemCount(),
                                                             area.height * 3 / 4 / first.height);
        EXPECT_GE(list->GetCountPerPage(), rows) << "rows cut off at the bottom";
        EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x)
            << "the actions cut off at the right";
    }
    dialog->Destroy();
    PumpEventsOnce();
}

TEST_F(WindowDetailsTest, PointerFieldFollowsAClickWithoutMotion)
{
    const int x = 6;
    const int y = kMapRows - 2;
    const int before = m_app.Levels().CellCodeAt(0, x, y);
    const int kind = before == 3 ? 4 : 3;
    m_app.SelectKind(kind);
    const wxPoint at = CellCentre(x, y);
    // Two motions: the first only tells where the pointer is, the second
    // hides a cell cursor left by another test.
    SendMouse(m_canvas, wxEVT_MOTION, at.x + 1, at.y);
    SendMouse(m_canvas, wxEVT_MOTION, at.x, at.y);
    EXPECT_EQ(PointerField(), PointerText(x, y, before));
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, at.x, at.y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, at.x, at.y);
    ASSERT_EQ(m_app.Levels().CellCodeAt(0, x, y), kind);
    EXPECT_EQ(PointerField(), PointerText(x, y, kind));

    // A fill, a tool that acts on the press.
    m_canvas->SetTool(EditTool::Fill);
    m_app.SelectKind(before);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, at.x, at.y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, at.x, at.y);
    EXPECT_EQ(PointerField(), PointerText(x, y, m_app.Levels().CellCodeAt(0, x, y)));
    m_canvas->SetTool(EditTool::Brush);
    SendMouse(m_canvas, wxEVT_LEAVE_WINDOW, -1, -1);
}

// Within a menu, the items this program added have mnemonics of their own:
// none shares its letter with another item. The labels given for the first
// version keep theirs.
TEST_F(WindowDetailsTest, MnemonicsDoNotClashWithinAMenu)
{
    const std::set<wxString> given = {"L&oad File", "&Save File",    "&Calculate Bits Used",
                                      "E&xit",      "&Import Level", "&Export Level"};
    wxMenuBar* bar = m_frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        std::map<wxChar, wxString> letters;
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const size_t amp = label.find('&');
            if (amp == wxString::npos || amp + 1 >= label.size()) {
                ADD_FAILURE() << "no mnemonic in " << label;
                continue;
            }
            const wxChar letter = wxToupper(label[amp + 1]);
            const auto [at, fresh] = letters.emplace(letter, label);
            if (!fresh && !(given.count(label) != 0 && given.count(at->second) != 0))
                ADD_FAILURE() << bar->GetMenuLabel(m) << ": " << label << " and " << at->second
                              << " share their mnemonic";
        }
    }
}

TEST_F(WindowDetailsTest, PreferencesBrowsePutsTheProgramInQuotesWhenNeeded)
{
    PreferencesDialog dialog(m_frame);
    wxButton* browse = nullptr;
    wxTextCtrl* command = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child);
            button != nullptr && button->GetLabel().Contains("rowse"))
            browse = button;
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            command = text;
    }
    ASSERT_NE(browse, nullptr);
    ASSERT_NE(command, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, browse->GetId());
    click.SetEventObject(browse);
    // The file selector reports only a file that is there.
    const wxString folder = wxFileName::GetTempDir() + "/pitmaze emu";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString program = folder + "/run$1";
    std::ofstream(program.utf8_string()) << "#!/bin/sh\n";
    wxTEST_DIALOG(browse->ProcessWindowEvent(click), ExpectFileSelector(program));
    EXPECT_EQ(command->GetValue(), "\"" + folder + "/run\\$1\"");
    wxRemoveFile(program);
    wxRmdir(folder);
    wxTEST_DIALOG(browse->ProcessWindowEvent(click), ExpectFileSelector("/bin/sh"));
    EXPECT_EQ(command->GetValue(), "/bin/sh");
}

}  // namespace
