#ifndef PITMAZE_TESTS_GUI_GUI_TEST_SUPPORT_H
#define PITMAZE_TESTS_GUI_GUI_TEST_SUPPORT_H

// Helpers shared by the GUI tests: event pumping, the recording log target,
// dialog expectations, a synthetic ROM document and picture comparisons.

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "level/level_set.h"
#include "ui/level_canvas.h"
#include "ui/main_frame.h"

class wxDC;
class wxWindow;

// Lets GoogleTest print wxString values as text.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// Handles pending and idle events (which also deletes destroyed windows).
void PumpEventsOnce();

// Pumps events until done() holds or timeoutMs has passed; returns done().
template <class Done>
bool PumpUntil(Done done, long timeoutMs = 3000)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return done();
        PumpEventsOnce();
        wxMilliSleep(5);
    }
    return true;
}

// Pumps events for about `ms` milliseconds.
void PumpEventsFor(long ms);

// Notes when `window` receives a paint event (its own paint handler still
// runs): a window that has painted is on the screen, laid out and placed.
// Made before the window is shown, the flag says that it has appeared:
//   const auto painted = WatchPaint(frame->Canvas());
//   frame->Show();
//   ASSERT_TRUE(PumpUntil([&] { return *painted; })) << "...";
std::shared_ptr<bool> WatchPaint(wxWindow* window);

// Log target of the GUI tests: keeps every message (the default GUI target
// would show them in a modal box at the next idle time) and echoes it.
class RecordingLog : public wxLog
{
public:
    const std::vector<wxString>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }
    // True when some message contains `part`.
    bool Contains(const wxString& part) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<wxString> m_messages;
};

// The log target installed by the test program.
RecordingLog& TestLog();

// A message box expected by wxTEST_DIALOG: checks its message, caption and
// style, then answers with `answer` (wxID_YES, wxID_NO, wxID_CANCEL, wxID_OK).
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox>
{
public:
    ExpectMessageBox(const wxString& message, const wxString& caption, long style, int answer);

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;
    wxString GetDefaultDescription() const override;

private:
    wxString m_message;
    wxString m_caption;
    long m_style;
    int m_answer;
};

// While it lives, a modal dialog that no wxTEST_DIALOG expects is shown
// for real instead of failing the test: the test answers it itself.
class ShowRealDialogs
{
public:
    ShowRealDialogs();
    ~ShowRealDialogs();
    ShowRealDialogs(const ShowRealDialogs&) = delete;
    ShowRealDialogs& operator=(const ShowRealDialogs&) = delete;
};

// The question of a save when the ROM changed on disk: its text, its three
// buttons "Reload" (wxID_YES), "Save Anyway" (wxID_NO) and "Cancel", Cancel
// the default; answered with `answer`.
class ExpectChangedOnDisk : public wxExpectModalBase<wxMessageDialog, ExpectChangedOnDisk>
{
public:
    explicit ExpectChangedOnDisk(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    int m_answer;
};

// A file selector expected by wxTEST_DIALOG. The native GTK dialog reports
// an empty path until it has handled its own events, so after setting the
// path this pumps until the dialog gives it back.
class ExpectFileSelector : public wxExpectModalBase<wxFileDialog, ExpectFileSelector>
{
public:
    explicit ExpectFileSelector(const wxString& path, int answer = wxID_OK);

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString m_path;
    int m_answer;
};

// Synthetic ROM bytes: 640 pattern bytes and 32 palette bytes that give ten
// different cell pictures. `variant` changes the palette, so that two
// variants give different pictures of every kind.
std::vector<uint8_t> FixturePattern();
std::vector<uint8_t> FixturePalette(int variant);

// Fills the 50 levels with a known layout: every level has its own tile
// pattern, `1 + level % 7` guards on row 1 (columns 1, 3, 5, ...) and the
// player at column 20 of row 12.
void FillFixtureLevels(LevelSet& levels);

// Puts a synthetic document into EditorApp as a successful load would
// (levels, pictures of palette `variant`, loaded and clean, path) and tells
// the main window with OnRomLoaded.
void LoadFixtureDocument(const wxString& path, int variant = 0);
// The same with `levels`, the level range at `levelStart` of
// `levelByteCount` bytes and the identity of the file (for a document
// whose file the test has written and may save).
void LoadFixtureDocument(const wxString& path, const LevelSet& levels, int32_t levelStart,
                         int32_t levelByteCount, const FileIdentity& identity = FileIdentity(),
                         int variant = 0);

// Takes EditorApp back to the state before any load (a state the program
// itself never returns to): no ROM, no pictures, no changes, no export
// folder remembered.
void ResetToNoRom();

// An unsaved change made as the user makes one: a one-cell stroke that
// paints tile 1 (or 2, where the cell holds 1) at (x, y) of `level`. The
// default cell holds neither the player nor a guard in the fixtures.
void MakeUnsavedChange(int level = 0, int x = 0, int y = kMapRows - 1);

// What draw(dc) puts into a fresh width x height memory DC pre-filled with
// `fill`.
template <class DrawFn>
wxImage DrawToImage(int width, int height, const wxColour& fill, DrawFn draw)
{
    wxBitmap bitmap(width, height, -1);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(fill));
        dc.Clear();
        dc.SetBackground(wxNullBrush);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Compares a w x h block of `actual` at (ax, ay) with the block of
// `expected` at (ex, ey); reports the first pixel that differs.
testing::AssertionResult SameBlock(const wxImage& actual, int ax, int ay,
                                   const wxImage& expected, int ex, int ey, int w, int h);

// Checks that cell (col, row) of the canvas's back store shows the small
// picture of `kind`.
testing::AssertionResult CellShows(const wxImage& backStore, int col, int row, int kind);

// Checks that every pixel of the w x h block at (x, y) is `colour`.
testing::AssertionResult BlockIsColour(const wxImage& image, int x, int y, int w, int h,
                                       const wxColour& colour);

// Sends a mouse event of `type` at client position (x, y) to `window`.
// A key press on a top-level window as the toolkit delivers it: the
// window's char hook first, then, unless the hook took it, the window's
// accelerators (the menus' keys and the others).
void SendKey(wxWindow* window, int keyCode, int modifiers = wxMOD_NONE);

void SendMouse(wxWindow* window, wxEventType type, int x, int y);

// Client position of the centre of canvas cell (col, row).
wxPoint CellCentre(int col, int row);

// A stroke of the left button over `cells` (column, row) of `canvas`:
// press on the first, move over the others, release.
void SendStroke(wxWindow* canvas, std::initializer_list<wxPoint> cells);

// Tests on the program's main window with the synthetic document loaded.
// Each test starts on level 1 with kind 0 and a clean document, and ends
// with no stroke in progress and no unsaved changes (so that nothing
// prompts later).
class LoadedDocumentTest : public testing::Test
{
protected:
    static constexpr const char* kFixturePath = "/fixture/first rom.nes";

    void SetUp() override;
    void TearDown() override;

    EditorApp& m_app = wxGetApp();
    MainFrame* m_frame = nullptr;
    LevelCanvas* m_canvas = nullptr;
};

// A main window of its own, as a new start makes it (no document shown
// yet), destroyed at the end of the test.
class OwnFrame
{
public:
    OwnFrame();
    ~OwnFrame();
    OwnFrame(const OwnFrame&) = delete;
    OwnFrame& operator=(const OwnFrame&) = delete;
    MainFrame* operator->() const { return m_frame; }
    MainFrame* Get() const { return m_frame; }

private:
    MainFrame* m_frame;
};

// Settings with nothing in them, as on a first run.
void ForgetSettings();

// Shows `frame` and waits until its level view has painted.
void ShowAndWait(MainFrame* frame);

#endif
