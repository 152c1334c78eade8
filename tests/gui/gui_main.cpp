// Entry point of the GUI tests: creates the editor's application object and
// main window as the program does, then runs the tests on the GUI thread
// without entering the event loop (tests pump events themselves).

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/translation.h>

#include "app/editor_app.h"
#include "tests/gui/gui_test_support.h"
#include "ui/main_frame.h"
#include "tests/support/scratch_dir.h"

// The program gets this from wxIMPLEMENT_APP in its own main source, which
// the tests do not link.
EditorApp& wxGetApp()
{
    return *static_cast<EditorApp*>(wxApp::GetInstance());
}

namespace {

// A toolkit assertion fails the running test instead of opening a box.
void FailTestOnAssert(const wxString& file, int line, const wxString& func,
                      const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func << ": " << cond << " " << msg;
}

// Last line of defence against a run that waits for a user: a modal dialog
// that no wxTEST_DIALOG answered fails the test and is cancelled.
class RefuseUnexpectedDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog* WXUNUSED(dialog)) override {}
};

RefuseUnexpectedDialogs* g_refusal = nullptr;

// Each test starts from the defaults: what one test chose in the menus
// (a zoom, a tool, the overview) is remembered by the editor and would
// otherwise shape the next test's window.
class FreshSettingsForEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo& WXUNUSED(info)) override
    {
        const wxString path = Settings::DefaultPath();
        if (wxFileExists(path))
            wxRemoveFile(path);
        wxGetApp().OpenSettings(path);
        // As if chosen: a new window keeps the level at 16 pixels a cell,
        // whatever the screen (the first-window tests remove it).
        wxGetApp().AppSettings().SetZoom(kSmallCellPixels);
    }
};

}  // namespace

ShowRealDialogs::ShowRealDialogs()
{
    if (g_refusal != nullptr)
        g_refusal->Unregister();
}

ShowRealDialogs::~ShowRealDialogs()
{
    if (g_refusal != nullptr)
        g_refusal->Register();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailTestOnAssert);
    // The editor's settings of this run live in a folder of their own,
    // never in the user's: each run starts with none.
    const ScratchDir configHome;
    if (!configHome.IsOk() || setenv("XDG_CONFIG_HOME", configHome.File("").c_str(), 1) != 0) {
        std::fprintf(stderr, "cannot make a settings folder for the tests\n");
        return 1;
    }

    // The window made at the start shows the level at 16 pixels a cell,
    // as the tests' own windows do (FreshSettingsForEachTest).
    std::filesystem::create_directories(configHome.File("pitmaze"));
    WriteText(configHome.File("pitmaze/settings.ini"), "[View]\nZoom=16\n");

    auto* const app = new EditorApp;
    app->SetWindowMaker(&MakeMainFrame);
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (is there a display?)\n");
        return 1;
    }
    // Before the application starts, and so before anything can log: the
    // default GUI target would show a modal box at the next idle time.
    // (wxEntryStart discards any target installed before it.)
    delete wxLog::SetActiveTarget(new RecordingLog);
    // The catalogs compiled in the build tree, for the language tests.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(PITMAZE_LOCALE_DIR);
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the application did not start\n");
        wxEntryCleanup();
        return 1;
    }

    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsForEachTest);
    RefuseUnexpectedDialogs refuse;
    refuse.Register();
    g_refusal = &refuse;
    // Let the main window appear before the first test looks at it.
    PumpEventsFor(100);

    const int result = RUN_ALL_TESTS();

    g_refusal = nullptr;
    refuse.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
