// Checks of the test support itself that later tests rely on: the file
// selector expectation returns the path for both kinds of selector.

#include <wx/file.h>
#include <wx/filedlg.h>

#include "tests/gui/gui_test_support.h"
#include "tests/support/scratch_dir.h"

TEST(TestSupportTest, FileSelectorExpectationReturnsThePath)
{
    // The directory object is declared first, so it outlives both paths and the dialogs that use
    // them.
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const wxString existing = dir.WxFile("old.nes");
    // An open selector with wxFD_FILE_MUST_EXIST accepts only a file that is on disk, so an empty
    // one is made first.
    ASSERT_TRUE(wxFile().Create(existing));
    const wxString created = dir.WxFile("new.pitmaze");

    wxString chosen;
    wxTEST_DIALOG(chosen = wxFileSelector("Select a ROM to open", "", "", "",
                                          "NES ROMs (*.nes)|*.nes|All Files|*",
                                          wxFD_FILE_MUST_EXIST),
                  ExpectFileSelector(existing));
    EXPECT_EQ(chosen, existing);

    // The save selector may name a file that does not exist yet, so new.pitmaze is not created
    // beforehand.
    wxTEST_DIALOG(chosen = wxFileSelector("Save", "", "", "pitmaze", "*.pitmaze",
                                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT),
                  ExpectFileSelector(created));
    EXPECT_EQ(chosen, created);

    wxTEST_DIALOG(chosen = wxFileSelector("Select a ROM to open", "", "", "", "*",
                                          wxFD_FILE_MUST_EXIST),
                  ExpectFileSelector(existing, wxID_CANCEL));
    // wxFileSelector reports a cancelled dialog as an empty string, even though the expectation
    // was given a path.
    EXPECT_EQ(chosen, "");
}
