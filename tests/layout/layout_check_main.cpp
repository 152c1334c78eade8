// The editor's windows checked whole at the screen's scale, run by
// scripts/windows-dpi-tests.sh under Wine at 96, 120, 144 and 192 DPI:
//
//   pitmaze_layout_check ROM CELL [WIDTHS]
//
// starts the editor's application and main window as the program does,
// loads ROM (its File Offsets dialog answered with the offsets proposed),
// and checks that the main window, the File Offsets, Preferences, Go to
// Level, Keyboard Shortcuts and About dialogs and the overview's slot
// dialogs show every control and text whole (nothing cut by its parent or
// the screen, no label or field text wider than its control), that each
// status bar field is as wide in device-independent pixels as at 100 %
// (WIDTHS: the fields' widths at 100 %, separated by commas; the texts a
// field cuts are noted), and that the level view's cells are CELL pixels
// (the picker's twice that). Each dialog is shown
// while it is measured and then answered, as a user would. What was
// measured and what failed are printed on standard output; the exit status
// is 1 when anything failed.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "tests/layout/layout_checks.h"
#include "ui/file_offsets_dialog.h"
#include "ui/level_canvas.h"
#include "ui/level_overview.h"
#include "ui/main_frame.h"
#include "ui/tile_picker.h"

// The program gets this from wxIMPLEMENT_APP in its own main source, which
// the check does not link.
EditorApp& wxGetApp()
{
    return *static_cast<EditorApp*>(wxApp::GetInstance());
}

namespace {

void PumpFor(long ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Each modal dialog is shown, measured and answered: the offsets accepted,
// every other one cancelled.
class MeasureDialogs : public wxModalDialogHook
{
public:
    explicit MeasureDialogs(LayoutReport& report) : m_report(report) {}
    std::vector<wxString> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A message box is a native window of its own: none is expected.
        if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            m_report.Fail("a message: " + box->GetMessage());
            return wxID_OK;
        }
        dialog->Show();
        PumpFor(300);
        seen.push_back(dialog->GetTitle());
        CheckWindowWhole(*dialog, dialog->GetTitle(), m_report);
        dialog->Hide();
        return dynamic_cast<FileOffsetsDialog*>(dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    }
    void Exit(wxDialog* WXUNUSED(dialog)) override {}

private:
    LayoutReport& m_report;
};

// The cells of the level view, the picker and the tool bar's icons.
void CheckCells(MainFrame& frame, int cell, LayoutReport& report)
{
    const LevelCanvas& canvas = *frame.Canvas();
    const wxSize client = canvas.GetClientSize();
    // The scale's cell times the zoom the first window chose for its screen.
    const int zoomed = cell * frame.Zoom();
    report.Note(wxString::Format("level view: cells of %d pixels at zoom %d, %d x %d",
                                 canvas.CellPixels(), frame.Zoom(), client.x, client.y));
    if (canvas.CellPixels() != zoomed
        || client != wxSize(kMapColumns * zoomed, kMapRows * zoomed))
        report.Fail(wxString::Format("the level view's cells are %d pixels (%d x %d), not %d",
                                     canvas.CellPixels(), client.x, client.y, zoomed));
    const TilePicker& picker = *frame.Picker();
    report.Note(wxString::Format("picker: cells of %d pixels", picker.CellPixels()));
    if (picker.CellPixels() != 2 * cell
        || picker.GetClientSize() != wxSize(kCellCodes * 2 * cell, 2 * cell))
        report.Fail(wxString::Format("the picker's cells are %d pixels, not %d",
                                     picker.CellPixels(), 2 * cell));
    // The icons come in 24 and 48 pixels: the larger from 150 % on.
    const wxToolBar* bar = frame.GetToolBar();
    const int icons = bar != nullptr ? bar->GetToolBitmapSize().x : 0;
    const int wanted = 2 * cell >= 3 * kSmallCellPixels ? 48 : 24;
    report.Note(wxString::Format("tool bar: icons of %d pixels", icons));
    if (icons != wanted)
        report.Fail(wxString::Format("the tool bar's icons are %d pixels, not %d", icons, wanted));
}

// The texts the status bar shows with the ROM loaded and the pointer over
// the last cell, each within its field.
void CheckStatusBar(MainFrame& frame, const std::vector<int>& widthsAt100,
                    LayoutReport& report)
{
    const wxStatusBar* bar = frame.GetStatusBar();
    if (bar == nullptr) {
        report.Fail("no status bar");
        return;
    }
    wxGetApp().ShowPointerCell(kMapColumns - 1, kMapRows - 1);
    PumpFor(100);
    std::vector<wxString> texts;
    for (int field = 0; field < bar->GetFieldsCount(); ++field)
        texts.push_back(bar->GetStatusText(field));
    CheckStatusFields(*bar, texts, widthsAt100, report);
}

void OpenDialogs(MainFrame& frame)
{
    for (const int id : {int(wxID_PREFERENCES), int(MainFrame::ID_GO_TO_LEVEL),
                         int(MainFrame::ID_SHORTCUTS), int(wxID_ABOUT)}) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&frame);
        frame.GetEventHandler()->ProcessEvent(command);
        PumpFor(100);
    }
    frame.ShowOverview(true);
    PumpFor(300);
    for (const int id : {int(LevelOverview::ID_MOVE_TO), int(LevelOverview::ID_SWAP_WITH),
                         int(LevelOverview::ID_COPY_TO)}) {
        frame.Overview()->ApplyMenuCommand(id, 0);
        PumpFor(100);
    }
    frame.ShowOverview(false);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: pitmaze_layout_check ROM CELL [WIDTHS]\n");
        return 2;
    }
    const wxString rom = wxString::FromUTF8(argv[1]);
    const int cell = std::atoi(argv[2]);
    std::vector<int> widthsAt100;
    if (argc == 4) {
        for (const wxString& width : wxSplit(wxString::FromUTF8(argv[3]), ','))
            widthsAt100.push_back(wxAtoi(width));
    }

    auto* const app = new EditorApp;
    app->SetWindowMaker(&MakeMainFrame);
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (is there a display?)\n");
        return 2;
    }
    // Messages go to standard error, never into a box nobody answers.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the application did not start\n");
        wxEntryCleanup();
        return 2;
    }

    LayoutReport report;
    MeasureDialogs dialogs(report);
    dialogs.Register();
    PumpFor(300);
    wxGetApp().LoadRomFile(rom);
    PumpFor(500);
    auto* frame = dynamic_cast<MainFrame*>(wxGetApp().Frame());
    if (frame == nullptr || !wxGetApp().IsRomLoaded()) {
        report.Fail("the ROM was not loaded");
    } else {
        CheckWindowWhole(*frame, "main window", report);
        CheckCells(*frame, cell, report);
        CheckStatusBar(*frame, widthsAt100, report);
        OpenDialogs(*frame);
    }
    const wxString expected[] = {"File Offsets", "Preferences", "Go to Level",
                                 "Keyboard Shortcuts", "About Pitmaze", "Move Level",
                                 "Swap Level", "Copy Level"};
    for (const wxString& title : expected) {
        bool found = false;
        for (const wxString& seen : dialogs.seen)
            found = found || seen.StartsWith(title);
        if (!found)
            report.Fail("the dialog \"" + title + "\" was not shown");
    }
    dialogs.Unregister();

    for (const std::string& note : report.notes)
        std::printf("note: %s\n", note.c_str());
    for (const std::string& failure : report.failures)
        std::printf("FAILED: %s\n", failure.c_str());
    std::printf("layout check at %d pixels a cell: %d failed\n", cell,
                int(report.failures.size()));
    std::fflush(stdout);

    if (frame != nullptr)
        frame->Destroy();
    PumpFor(100);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return report.failures.empty() ? 0 : 1;
}
