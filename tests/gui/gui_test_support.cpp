/*
 * Drives the editor from inside the GUI tests: it keeps events moving, supplies a synthetic
 * document and imitated mouse and key input, answers dialogs and compares drawn pixels. Waiting
 * helpers go through PumpEventsOnce, since no event loop runs underneath them. Fixture data goes
 * from the pattern, palette and level builders through LoadFixtureDocument into the single
 * EditorApp, whose tile pictures CellShows then uses as the expected image. Application, main
 * window and log target outlive a test, so LoadedDocumentTest reloads the document and clears the
 * log before each one, and ends strokes and drops changes after it.
 */
#include "tests/gui/gui_test_support.h"

#include <cstdio>
#include <cstdlib>

#include <wx/accel.h>
#include <wx/filefn.h>
#include <wx/window.h>

#include "app/settings.h"
#include "level/geometry.h"

namespace {

// Palette bytes of the two fixture variants: the backdrop, then colour
// indices 1..3 of the groups used by the kinds (1, 2, 3 for tiles, 4 for
// the player, 5 for guards). All colours of one variant differ, and each
// differs from the other variant's.
constexpr uint8_t kFixtureColours[2][16] = {
    {0x2D, 0x16, 0x27, 0x1A, 0x12, 0x30, 0x08, 0x14,
     0x29, 0x01, 0x37, 0x06, 0x2C, 0x15, 0x3A, 0x03},
    {0x0F, 0x21, 0x19, 0x28, 0x24, 0x0C, 0x17, 0x31,
     0x0B, 0x25, 0x11, 0x38, 0x04, 0x2A, 0x07, 0x33},
};

}  // namespace

void PumpEventsOnce()
{
    // With true, a call made while another yield is in progress returns at once instead of
    // nesting.
    wxTheApp->Yield(true);
    // Idle processing deletes the windows destroyed meanwhile.
    wxTheApp->ProcessIdle();
}

void PumpEventsFor(long ms)
{
    wxStopWatch watch;
    // The time is checked before each pass, so a slow pass can overrun `ms`, and 0 pumps nothing.
    // The short sleep keeps the wait from using a whole processor.
    while (watch.Time() < ms) {
        PumpEventsOnce();
        wxMilliSleep(5);
    }
}

std::shared_ptr<bool> WatchPaint(wxWindow* window)
{
    // The flag is only ever set here; to wait for a further paint, the caller puts it back to
    // false first.
    auto painted = std::make_shared<bool>(false);
    // The handler lives as long as the window; the flag as long as either.
    window->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
        *painted = true;
        // Without Skip the event would stop here and the window's own paint handler would not
        // draw.
        event.Skip();
    });
    return painted;
}

// A plain substring search in which letter case counts; false while nothing has been recorded.
bool RecordingLog::Contains(const wxString& part) const
{
    for (const wxString& message : m_messages) {
        if (message.Contains(part))
            return true;
    }
    return false;
}

// Overriding this step, ahead of wxLog's own formatting, stores the bare message without time
// stamp or level prefix, so tests can match the text alone. The echo stays in the test output even
// after Clear.
void RecordingLog::DoLogRecord(wxLogLevel level, const wxString& msg,
                               const wxLogRecordInfo& WXUNUSED(info))
{
    m_messages.push_back(msg);
    std::fprintf(stderr, "[toolkit log, level %lu] %s\n", static_cast<unsigned long>(level),
                 static_cast<const char*>(msg.utf8_str()));
}

RecordingLog& TestLog()
{
    RecordingLog* log = dynamic_cast<RecordingLog*>(wxLog::GetActiveTarget());
    // A reference cannot report a missing target, and tests that check the log would mean nothing
    // without it, so the run ends here.
    if (!log) {
        std::fprintf(stderr, "the recording log target is not installed\n");
        std::abort();
    }
    return *log;
}

ExpectMessageBox::ExpectMessageBox(const wxString& message, const wxString& caption, long style,
                                   int answer)
    : m_message(message), m_caption(caption), m_style(style), m_answer(answer)
{
}

// The checks are EXPECTs, so one run reports each mismatch and the dialog still gets its answer;
// the code under test then continues as if the user had pressed that button.
int ExpectMessageBox::OnInvoked(wxMessageDialog* dialog) const
{
    EXPECT_EQ(dialog->GetMessage(), m_message);
    EXPECT_EQ(dialog->GetCaption(), m_caption);
    // Only button and icon bits are compared. Other style bits, such as which button is the
    // default, may differ without failing the test.
    const long buttons = wxOK | wxYES_NO | wxCANCEL;
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_EQ(style & buttons, m_style & buttons) << "buttons of \"" << m_caption << "\"";
    EXPECT_EQ(style & wxICON_MASK, m_style & wxICON_MASK) << "icon of \"" << m_caption << "\"";
    return m_answer;
}

// wxTEST_DIALOG prints this when the expected box never appeared, so the failure names the box.
wxString ExpectMessageBox::GetDefaultDescription() const
{
    return "message box \"" + m_caption + "\": " + m_message;
}

int ExpectChangedOnDisk::OnInvoked(wxMessageDialog* dialog) const
{
    EXPECT_EQ(dialog->GetMessage(),
              "The ROM has changed on disk since it was loaded.\n"
              "Reload it (the changes made here are lost), or save anyway?");
    EXPECT_EQ(dialog->GetCaption(), "ROM Changed on Disk");
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_EQ(style & (wxOK | wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    // The button mask above drops this bit, so the default button needs a check of its own.
    EXPECT_TRUE(style & wxCANCEL_DEFAULT) << "Cancel must be the default";
    EXPECT_EQ(dialog->GetYesLabel(), "Reload");
    EXPECT_EQ(dialog->GetNoLabel(), "Save Anyway");
    EXPECT_EQ(dialog->GetCancelLabel(), "Cancel");
    return m_answer;
}

ExpectFileSelector::ExpectFileSelector(const wxString& path, int answer)
    : m_path(path), m_answer(answer)
{
}

int ExpectFileSelector::OnInvoked(wxFileDialog* dialog) const
{
    dialog->SetPath(m_path);
    // Waits at most PumpUntil's default of three seconds. On a timeout the test is marked failed,
    // but the answer is still returned so that the caller is not left hanging.
    const bool ready = PumpUntil([dialog] { return !dialog->GetPath().empty(); });
    EXPECT_TRUE(ready) << "the file dialog never reported " << m_path;
    return m_answer;
}

std::vector<uint8_t> FixturePattern()
{
    // Every byte different from its neighbours, so that all 40 tiles, and
    // with them the ten cells, differ.
    std::vector<uint8_t> pattern(640);
    // The product alone repeats every 256 bytes, which would make tile 16 a copy of tile 0. The
    // XOR term changes every 8 bytes and breaks that: byte 0 is 0x29, byte 256 is 0x29 ^ 0xA0 =
    // 0x89.
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>((i * 73 + 41) ^ ((i >> 3) * 29));
    return pattern;
}

std::vector<uint8_t> FixturePalette(int variant)
{
    // Only the lowest bit counts, so variant 2 gives the same colours as variant 0.
    const uint8_t* colours = kFixtureColours[variant & 1];
    std::vector<uint8_t> palette(32, 0x0F);
    palette[0] = colours[0];
    // Group 1 takes colours 1 to 3 into entries 5 to 7, and group 5 takes colours 13 to 15 into
    // entries 21 to 23. Entries not written keep the 0x0F fill.
    for (int group = 1; group <= 5; ++group) {
        for (int index = 1; index <= 3; ++index)
            palette[4 * group + index] = colours[3 * (group - 1) + index];
    }
    return palette;
}

void FillFixtureLevels(LevelSet& levels)
{
    levels.Clear();
    for (int level = 0; level < kLevelCount; ++level) {
        LevelRecord& rec = levels.levels[level];
        // A step right adds 3 and a step down adds 5, modulo 8, so adjacent cells always differ
        // and codes stay within 0 to 7. On level 0, cell (2, 1) holds (6 + 5) % 8 = 3.
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x)
                rec.Cell(x, y) = static_cast<uint8_t>((x * 3 + y * 5 + level * 7 + level / 8) % 8);
        }
        rec.guardCount = static_cast<uint8_t>(1 + level % kMaxGuards);
        // Guards stand on odd columns of row 1, with a free cell between them, and never meet the
        // player on row 12.
        for (int g = 0; g < rec.guardCount; ++g) {
            rec.guardX[g] = static_cast<uint8_t>(1 + 2 * g);
            rec.guardY[g] = 1;
        }
        rec.playerX = 20;
        rec.playerY = 12;
    }
}

void LoadFixtureDocument(const wxString& path, int variant)
{
    LevelSet levels;
    FillFixtureLevels(levels);
    LoadFixtureDocument(path, levels, 0x2000, 5506, FileIdentity(), variant);
}

void LoadFixtureDocument(const wxString& path, const LevelSet& levels, int32_t levelStart,
                         int32_t levelByteCount, const FileIdentity& identity, int variant)
{
    // Both buffers end with this function, so the pointers passed to InstallDocument are good only
    // for the duration of that call.
    const std::vector<uint8_t> pattern = FixturePattern();
    const std::vector<uint8_t> palette = FixturePalette(variant);
    wxGetApp().InstallDocument(path, identity, levels, levelStart, levelByteCount,
                               pattern.data(), palette.data());
}

void ResetToNoRom()
{
    wxGetApp().UnloadRom();
}

void MakeUnsavedChange(int level, int x, int y)
{
    EditorApp& app = wxGetApp();
    // Painting the code a cell already holds would be no change, so the kind is picked to differ
    // from it.
    const int kind = app.Levels().CellCodeAt(level, x, y) == 1 ? 2 : 1;
    int otherX = -1;
    int otherY = -1;
    app.PaintCell(level, x, y, kind, otherX, otherY);
    app.EndStroke();
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(app.IsModified()) << "the stroke changed nothing";
}

testing::AssertionResult SameBlock(const wxImage& actual, int ax, int ay,
                                   const wxImage& expected, int ex, int ey, int w, int h)
{
    if (!actual.IsOk() || !expected.IsOk())
        return testing::AssertionFailure() << "no image";
    // Checked once for the whole block, so the loops read only existing pixels. A block may touch
    // the right or bottom edge: x + w equal to the width is accepted.
    if (ax < 0 || ay < 0 || ax + w > actual.GetWidth() || ay + h > actual.GetHeight() ||
        ex < 0 || ey < 0 || ex + w > expected.GetWidth() || ey + h > expected.GetHeight())
        return testing::AssertionFailure() << "block outside the image";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int r = actual.GetRed(ax + x, ay + y), g = actual.GetGreen(ax + x, ay + y),
                      b = actual.GetBlue(ax + x, ay + y);
            const int er = expected.GetRed(ex + x, ey + y), eg = expected.GetGreen(ex + x, ey + y),
                      eb = expected.GetBlue(ex + x, ey + y);
            if (r != er || g != eg || b != eb) {
                return testing::AssertionFailure()
                       << "pixel (" << ax + x << ", " << ay + y << ") is "
                       << wxString::Format("#%02X%02X%02X", r, g, b) << ", expected "
                       << wxString::Format("#%02X%02X%02X", er, eg, eb) << " from ("
                       << ex + x << ", " << ey + y << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult CellShows(const wxImage& backStore, int col, int row, int kind)
{
    const wxImage* strip = wxGetApp().Graphics().m_smallImage;
    if (!strip)
        return testing::AssertionFailure() << "no tile pictures";
    // The strip holds the pictures side by side in one row: at 16 pixels a cell, kind 3 starts at
    // x = 48. A kind beyond the strip fails as a block outside the image.
    testing::AssertionResult same =
        SameBlock(backStore, col * kSmallCellPixels, row * kSmallCellPixels, *strip,
                  kind * kSmallCellPixels, 0, kSmallCellPixels, kSmallCellPixels);
    if (!same)
        return testing::AssertionFailure() << "cell (" << col << ", " << row
                                           << ") does not show kind " << kind << ": "
                                           << same.message();
    return same;
}

// Stops at the first differing pixel, row by row. The caller keeps the block inside the image.
testing::AssertionResult BlockIsColour(const wxImage& image, int x, int y, int w, int h,
                                       const wxColour& colour)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (image.GetRed(i, j) != colour.Red() || image.GetGreen(i, j) != colour.Green() ||
                image.GetBlue(i, j) != colour.Blue()) {
                return testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << ") is "
                       << wxString::Format("#%02X%02X%02X", image.GetRed(i, j),
                                           image.GetGreen(i, j), image.GetBlue(i, j))
                       << ", expected " << colour.GetAsString(wxC2S_HTML_SYNTAX);
            }
        }
    }
    return testing::AssertionSuccess();
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    // Button state is set only on the press itself. The moves of SendStroke report no button held,
    // so the canvas must remember that a stroke is in progress.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    event.SetRightDown(type == wxEVT_RIGHT_DOWN);
    window->HandleWindowEvent(event);
}

wxPoint CellCentre(int col, int row)
{
    return wxPoint(col * kSmallCellPixels + kSmallCellPixels / 2,
                   row * kSmallCellPixels + kSmallCellPixels / 2);
}

// Cells (2, 1) and (3, 1) give a press at (40, 24), a move to (56, 24) and a release at (0, 0).
// Cells between listed ones are not visited by events, and an empty list sends just the release.
void SendStroke(wxWindow* canvas, std::initializer_list<wxPoint> cells)
{
    bool first = true;
    for (const wxPoint& cell : cells) {
        const wxPoint at = CellCentre(cell.x, cell.y);
        SendMouse(canvas, first ? wxEVT_LEFT_DOWN : wxEVT_MOTION, at.x, at.y);
        first = false;
    }
    SendMouse(canvas, wxEVT_LEFT_UP, 0, 0);
}

void LoadedDocumentTest::SetUp()
{
    LoadFixtureDocument(kFixturePath);
    m_frame = TheMainFrame();
    m_canvas = m_frame->Canvas();
    // Cleared last, so that messages logged while loading do not count as the test's own.
    TestLog().Clear();
}

void LoadedDocumentTest::TearDown()
{
    // A test that failed halfway may leave a stroke open. The release ends it before the capture
    // check and before the history restarts.
    if (m_canvas->IsDragging())
        SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "a test left the mouse captured";
    m_app.StartHistory();  // the changes are forgotten
}

// Only Control and Shift are passed on; other modifier flags have no effect. The event goes
// straight to `window`, whichever child has the focus.
void SendKey(wxWindow* window, int keyCode, int modifiers)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    key.SetEventObject(window);
    if (window->ProcessWindowEvent(key))
        return;
    // GetCommand returns -1 when no accelerator matches the key and its modifiers.
    const int command = window->GetAcceleratorTable()->GetCommand(key);
    if (command == -1)
        return;
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(window);
    window->ProcessWindowEvent(menu);
}

OwnFrame::OwnFrame()
    : m_frame(new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize))
{
}

OwnFrame::~OwnFrame()
{
    m_frame->Destroy();
    // Destroy only queues a top-level window for deletion at idle time, so events are pumped until
    // it has left the toolkit's list. The pointer is compared there, never followed, as the frame
    // may already be gone.
    PumpUntil([this] { return !wxTopLevelWindows.Find(m_frame); });
}

// The file goes first, so that reopening finds nothing to read. No zoom is set afterwards, unlike
// at the start of each test.
void ForgetSettings()
{
    const wxString path = Settings::DefaultPath();
    if (wxFileExists(path))
        wxRemoveFile(path);
    wxGetApp().OpenSettings(path);
}

void ShowAndWait(MainFrame* frame)
{
    // The watch is bound before Show; otherwise the first paint could pass unnoticed and the wait
    // would time out.
    const auto painted = WatchPaint(frame->Canvas());
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return *painted; })) << "the level view was not painted";
    PumpEventsFor(100);
}
