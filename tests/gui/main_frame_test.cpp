/*
 * Checks the editor's main window through its widgets: how it is built without a ROM, where its
 * parts lie, what a load and the level navigation change, and when it agrees to close. The
 * document belongs to the application object, not to a window, so a change made through the
 * fixture also makes an ExtraFrame ask before it closes. Clicks, slider moves and menu choices are
 * events handed straight to the widgets, so their results can be read at once. Layout, painting
 * and the deletion of a frame happen later in the event loop, and the tests pump events before
 * they look at those.
 */
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "level/geometry.h"
#include "level/level_codec.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/scratch_dir.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

namespace {

// A second main window for the tests that close one: closing the program's
// own window would leave EditorApp without its frame. Destroyed at the end
// of the test unless the test closed it.
class ExtraFrame
{
public:
    // The frame gets no parent and is not shown. A test that needs real sizes or painting calls
    // Show() itself.
    ExtraFrame()
        : m_frame(new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize))
    {
    }
    // A test may already have closed the frame, and then m_frame may point to freed memory.
    // IsClosing() is therefore asked before the pointer is used.
    ~ExtraFrame()
    {
        if (!IsClosing())
            m_frame->Destroy();
        // Destroy() only queues a top-level window for deletion. Without this wait the old frame
        // would live on into the next test.
        PumpUntil([this] { return IsGone(); });
    }
    MainFrame* operator->() const { return m_frame; }
    MainFrame* Get() const { return m_frame; }
    // Destroy() was called: the toolkit deletes the frame at idle time.
    bool IsClosing() const { return wxTheApp->IsScheduledForDestruction(m_frame) || IsGone(); }
    // Looks the pointer up in the toolkit's list without following it, so the question may still
    // be asked after the frame was deleted.
    bool IsGone() const { return !wxTopLevelWindows.Find(m_frame); }

private:
    // The toolkit deletes the frame, not this class. Once IsGone() is true the pointer must not be
    // followed, neither through Get() nor through the arrow.
    MainFrame* m_frame;
};

// Both special values are negative, so they clash neither with the 0 of a separator nor with a
// real key.
constexpr int kSubmenu = -1;  // keyCode of an item that opens a submenu
constexpr int kNoKey = -2;    // keyCode of an item without a key

// What one menu item should look like. The defaults fit an enabled item with a Ctrl key, so
// {"&Save File\tCtrl+S", ID_SAVE, 'S'} is complete. Fields are filled by position, so a disabled
// item must also spell out accelFlags; for a kNoKey item that value is just a placeholder.
struct MenuEntry {
    const char* label;  // empty for a separator
    int id;
    int keyCode;        // 0 for a separator
    int accelFlags = wxACCEL_CTRL;
    bool enabled = true;
};

// Pairs the items with the entries by position, so the order in the menu is checked too. A failed
// ASSERT leaves this helper but not the test that called it.
void ExpectMenu(wxMenu* menu, const std::vector<MenuEntry>& entries)
{
    const wxMenuItemList& items = menu->GetMenuItems();
    // The loop indexes entries without a bounds check, so unequal counts have to stop here.
    ASSERT_EQ(items.size(), entries.size());
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        const MenuEntry& entry = entries[i++];
        SCOPED_TRACE(entry.label);
        // The key code marks a separator, not the empty label; the label is there for the trace.
        if (entry.keyCode == 0) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        // The full label is compared, with its ampersand and the key text after the tab. FromUTF8
        // is needed because the tables write the ellipsis as UTF-8 bytes.
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(entry.label));
        EXPECT_EQ(item->IsSubMenu(), entry.keyCode == kSubmenu);
        // A submenu's id, key and contents are not compared, so the id 0 in its entry is a filler.
        if (entry.keyCode == kSubmenu)
            continue;
        EXPECT_EQ(item->GetId(), entry.id);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        EXPECT_TRUE(item->GetHelp().empty());
        EXPECT_EQ(item->IsEnabled(), entry.enabled);
        // GetAccel() returns a new object that the caller owns, or null for an item without a key.
        // That is why the paths below delete it.
        wxAcceleratorEntry* accel = item->GetAccel();
        if (entry.keyCode == kNoKey) {
            EXPECT_EQ(accel, nullptr);
            // Does nothing for the expected null, but frees the object when the check above has
            // failed.
            delete accel;
            continue;
        }
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->GetFlags(), entry.accelFlags);
        EXPECT_EQ(accel->GetKeyCode(), entry.keyCode);
        delete accel;
    }
}

// The frame's 16x16 icon: a figure in black, #FC3800, #FCA048 and #0088FC
// on a transparent background (the larger sizes: about_box_test.cpp).
void ExpectProgramIcon(const wxIconBundle& icons)
{
    // FALLBACK_NONE forbids substituting another size, so a bundle without a 16x16 icon gives an
    // invalid icon and the next line stops the helper.
    const wxIcon icon = icons.GetIcon(16, wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 16);
    EXPECT_EQ(icon.GetHeight(), 16);
    const wxImage image = icon.ConvertToImage();
    // A set keeps one entry per colour, so the comparison at the end catches a missing colour as
    // well as an extra one.
    std::set<wxUint32> colours;
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A pixel counts as transparent if it has the mask colour or an alpha below wxWidgets'
            // threshold. Its colour is then left out of the set.
            if (image.IsTransparent(x, y)) {
                ++transparent;
                continue;
            }
            // Packs the pixel as 0xRRGGBB: red 0xFC, green 0x38 and blue 0 give 0xFC3800.
            colours.insert(wxUint32(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 |
                           image.GetBlue(x, y));
        }
    }
    EXPECT_TRUE(image.IsTransparent(0, 0));
    // More than 64 of the 256 pixels, so over a quarter of the icon is background.
    EXPECT_GT(transparent, 64);
    EXPECT_EQ(colours, (std::set<wxUint32>{0x000000, 0xFC3800, 0xFCA048, 0x0088FC}));
}

// Screen rectangle of a window's client area.
wxRect ClientRectOnScreen(wxWindow* window)
{
    // Screen coordinates give windows with different parents a common origin, and using the client
    // area leaves their borders out.
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

}  // namespace

TEST(MainFrameTest, AsBuiltBeforeAnyLoad)
{
    // Comes before the frame is made, so that the constructor already finds no document.
    ResetToNoRom();
    ExtraFrame frame;

    EXPECT_EQ(frame->GetTitle(), "Pitmaze");
    const long style = frame->GetWindowStyleFlag();
    // The mask picks out the two flags, so other style bits do not disturb the comparison.
    EXPECT_EQ(style & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), wxRESIZE_BORDER | wxMAXIMIZE_BOX)
        << "the window can be resized and maximised";
    EXPECT_EQ(style & (wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN),
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN);
    // The tool bar: the six tools as radio items, Brush chosen, then Undo
    // and Redo (disabled); the tooltips name the keys.
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    // One more than the eight tools looked up below, because the count includes separators.
    ASSERT_EQ(tools->GetToolsCount(), 9u);
    const struct {
        int id;
        const char* tip;
        // Stands for two expectations: the tool's kind, and whether it is enabled without a ROM.
        // The drawing tools are radio items and enabled; Undo and Redo are neither.
        bool radio;
    } toolEntries[] = {
        {MainFrame::ID_TOOL_BRUSH, "Brush (B)", true},
        {MainFrame::ID_TOOL_LINE, "Line (L)", true},
        {MainFrame::ID_TOOL_RECTANGLE, "Rectangle (R)", true},
        {MainFrame::ID_TOOL_FILLED_RECTANGLE, "Filled Rectangle (Shift+R)", true},
        {MainFrame::ID_TOOL_FILL, "Fill (F)", true},
        {MainFrame::ID_TOOL_SELECT, "Select (S)", true},
        {MainFrame::ID_UNDO, "Undo (Ctrl+Z)", false},
        {MainFrame::ID_REDO, "Redo (Ctrl+Shift+Z)", false},
    };
    for (const auto& entry : toolEntries) {
        SCOPED_TRACE(entry.tip);
        const wxToolBarToolBase* tool = tools->FindById(entry.id);
        // FindById() gives null for an unknown id, and the lines below follow the pointer.
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetShortHelp(), entry.tip);
        EXPECT_EQ(tool->GetKind(), entry.radio ? wxITEM_RADIO : wxITEM_NORMAL);
        EXPECT_EQ(tools->GetToolEnabled(entry.id), entry.radio);
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(24, 24));
    }
    EXPECT_TRUE(tools->GetToolState(MainFrame::ID_TOOL_BRUSH));
    // The status bar's five fields (budget, level, pointer, tool, guards)
    // are empty until a ROM is loaded.
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    // Must hold before the loop, which reads fields 0 to 4.
    ASSERT_EQ(status->GetFieldsCount(), 5);
    for (int field = 0; field < 5; ++field)
        EXPECT_EQ(status->GetStatusText(field), "");
    ExpectProgramIcon(frame->GetIcons());

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 6u);  // and "&Help": about_box_test.cpp
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&View");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Level");
    EXPECT_EQ(bar->GetMenuLabel(4), "&Tools");  // its items: edit_tools_test.cpp
    ExpectMenu(bar->GetMenu(0), {{"L&oad File\tCtrl+O", MainFrame::ID_LOAD, 'O'},
                                 {"Open &Recent", 0, kSubmenu},
                                 {"&Save File\tCtrl+S", MainFrame::ID_SAVE, 'S'},
                                 {"Save &As\xE2\x80\xA6\tCtrl+Shift+S", MainFrame::ID_SAVE_AS, 'S',
                                  wxACCEL_CTRL | wxACCEL_SHIFT},
                                 {"", 0, 0},
                                 {"Create &Patch\xE2\x80\xA6", MainFrame::ID_CREATE_PATCH,
                                  kNoKey, wxACCEL_NORMAL, false},
                                 {"Appl&y Patch\xE2\x80\xA6", MainFrame::ID_APPLY_PATCH, kNoKey},
                                 {"Export P&icture\xE2\x80\xA6", MainFrame::ID_EXPORT_PICTURE,
                                  kNoKey, wxACCEL_NORMAL, false},
                                 {"", 0, 0},
                                 {"&Calculate Bits Used\tCtrl+B", MainFrame::ID_CALC_BITS, 'B'},
                                 {"", 0, 0},
                                 {"E&xit\tCtrl+Q", MainFrame::ID_EXIT, 'Q'}});
    // Undo and Redo: nothing to take back yet, so disabled; the clipboard
    // items too, with nothing loaded.
    ExpectMenu(bar->GetMenu(1),
               {{"&Undo\tCtrl+Z", MainFrame::ID_UNDO, 'Z', wxACCEL_CTRL, false},
                {"&Redo\tCtrl+Shift+Z", MainFrame::ID_REDO, 'Z', wxACCEL_CTRL | wxACCEL_SHIFT,
                 false},
                {"", 0, 0},
                {"Cu&t\tCtrl+X", MainFrame::ID_CUT, 'X', wxACCEL_CTRL, false},
                {"&Copy\tCtrl+C", MainFrame::ID_COPY, 'C', wxACCEL_CTRL, false},
                {"&Paste\tCtrl+V", MainFrame::ID_PASTE, 'V', wxACCEL_CTRL, false},
                {"&Delete\tDel", MainFrame::ID_DELETE, WXK_DELETE, wxACCEL_NORMAL, false},
                {"Flip Stamp &Horizontally\tX", MainFrame::ID_FLIP_LEFT_RIGHT, 'X',
                 wxACCEL_NORMAL, false},
                {"Flip Stamp &Vertically\tY", MainFrame::ID_FLIP_TOP_BOTTOM, 'Y', wxACCEL_NORMAL,
                 false},
                {"", 0, 0},
                {"Select &All\tCtrl+A", MainFrame::ID_SELECT_ALL, 'A', wxACCEL_CTRL, false},
                {"", 0, 0},
                {"Pr&eferences\xE2\x80\xA6", wxID_PREFERENCES, kNoKey}});
    // With no ROM the slot commands and Test This Level are disabled, while import, export, Go to
    // Level and Test in Emulator stay enabled.
    ExpectMenu(bar->GetMenu(3),
               {{"&Import Level\tCtrl+I", MainFrame::ID_IMPORT, 'I'},
                {"&Export Level\tCtrl+E", MainFrame::ID_EXPORT, 'E'},
                {"", 0, 0},
                {"&Move to\xE2\x80\xA6", MainFrame::ID_MOVE_LEVEL_TO, kNoKey, wxACCEL_NORMAL,
                 false},
                {"&Swap with\xE2\x80\xA6", MainFrame::ID_SWAP_LEVEL_WITH, kNoKey,
                 wxACCEL_NORMAL, false},
                {"&Copy to\xE2\x80\xA6", MainFrame::ID_COPY_LEVEL_TO, kNoKey, wxACCEL_NORMAL,
                 false},
                {"C&lear", MainFrame::ID_CLEAR_LEVEL, kNoKey, wxACCEL_NORMAL, false},
                {"", 0, 0},
                {"&Go to Level\xE2\x80\xA6\tCtrl+L", MainFrame::ID_GO_TO_LEVEL, 'L'},
                {"&Test in Emulator\tF5", MainFrame::ID_TEST_EMULATOR, WXK_F5, wxACCEL_NORMAL},
                {"Test T&his Level\tShift+F5", MainFrame::ID_TEST_THIS_LEVEL, WXK_F5,
                 wxACCEL_SHIFT, false}});

    EXPECT_EQ(frame->FileCaption()->GetLabel(), "Editing File:");
    EXPECT_EQ(frame->FilePathText()->GetLabel(), "No File Loaded");
    EXPECT_EQ(frame->LevelText()->GetLabel(), "");
    EXPECT_EQ(frame->PrevButton()->GetLabel(), "-");
    EXPECT_EQ(frame->NextButton()->GetLabel(), "+");
    EXPECT_EQ(frame->PrevButton()->GetId(), MainFrame::ID_PREV_LEVEL);
    EXPECT_EQ(frame->LevelSlider()->GetId(), MainFrame::ID_LEVEL_SLIDER);
    EXPECT_EQ(frame->NextButton()->GetId(), MainFrame::ID_NEXT_LEVEL);
    EXPECT_FALSE(frame->PrevButton()->IsEnabled());
    EXPECT_FALSE(frame->LevelSlider()->IsEnabled());
    EXPECT_FALSE(frame->NextButton()->IsEnabled());
    EXPECT_EQ(frame->LevelSlider()->GetMin(), 0);
    // The slider counts levels from 0, while the level text counts from 1.
    EXPECT_EQ(frame->LevelSlider()->GetMax(), kLevelCount - 1);
    EXPECT_EQ(frame->LevelSlider()->GetPageSize(), 5);
    EXPECT_EQ(frame->LevelSlider()->GetLineSize(), 1);
    EXPECT_EQ(frame->LevelSlider()->GetValue(), 0);

    // Without a ROM the navigation does nothing, even forced.
    frame->GoToLevel(7, true);
    // The forced call asked for level 7, so a 0 here means that the request was dropped and not
    // merely left undrawn.
    EXPECT_EQ(frame->CurrentLevel(), 0);
    EXPECT_EQ(frame->LevelText()->GetLabel(), "");
}

TEST(MainFrameTest, LayoutKeepsTheViewSizesInTheirPlaces)
{
    ExtraFrame frame;
    // The watch is set up before Show(), otherwise the first paint could be missed.
    const auto painted = WatchPaint(frame->Canvas());
    frame->Show();
    ASSERT_TRUE(PumpUntil([&painted] { return *painted; }))
        << "the new window's level view never painted: the window did not appear";

    // Client sizes are compared, so a border around a view does not count.
    EXPECT_EQ(frame->Canvas()->GetClientSize(), wxSize(448, 224));
    EXPECT_EQ(frame->Preview()->GetClientSize(), wxSize(32, 32));
    EXPECT_EQ(frame->Picker()->GetClientSize(), wxSize(320, 32));

    const wxRect slider = ClientRectOnScreen(frame->LevelSlider());
    const wxRect canvas = ClientRectOnScreen(frame->Canvas());
    const wxRect preview = ClientRectOnScreen(frame->Preview());
    const wxRect picker = ClientRectOnScreen(frame->Picker());
    const wxRect path = ClientRectOnScreen(frame->FilePathText());
    const wxRect caption = ClientRectOnScreen(frame->FileCaption());
    // File row above the navigation row above the canvas above the kinds.
    EXPECT_LT(caption.GetBottom(), slider.GetTop());
    // Together with the next line this puts the path beside the caption: it starts to the right of
    // the caption's end, yet before the slider's right end.
    EXPECT_LT(path.GetLeft(), slider.GetRight());
    EXPECT_GT(path.GetLeft(), caption.GetRight());
    // GetBottom() is the last row inside a rectangle. A slider with top 10 and height 20 has
    // bottom 29, so a canvas starting at 30 passes and one starting at 29 overlaps.
    EXPECT_LT(slider.GetBottom(), canvas.GetTop());
    EXPECT_LT(canvas.GetBottom(), preview.GetTop());
    EXPECT_EQ(preview.GetTop(), picker.GetTop());
    // The preview left of the picker with the line between them.
    EXPECT_GT(picker.GetLeft(), preview.GetRight() + 16);
    // The frame fits its content: everything inside its client area.
    const wxRect client = ClientRectOnScreen(frame.Get());
    EXPECT_TRUE(client.Contains(canvas));
    EXPECT_TRUE(client.Contains(picker));
}

TEST_F(LoadedDocumentTest, AfterLoadShowsPathLevelOneAndKindZero)
{
    // Start from another level and kind: the load resets both.
    m_frame->GoToLevel(16, false);
    // Without these two moves the checks for level 0 and kind 0 could pass even if the load reset
    // nothing.
    m_frame->SelectKind(5);
    LoadFixtureDocument("/fixture/second.nes", 1);

    EXPECT_EQ(m_frame->FilePathText()->GetLabel(), "/fixture/second.nes");
    // The text shows level 1 where the slider and CurrentLevel() say 0.
    EXPECT_EQ(m_frame->LevelText()->GetLabel(), "Editing Level:  1");
    EXPECT_TRUE(m_frame->PrevButton()->IsEnabled());
    EXPECT_TRUE(m_frame->LevelSlider()->IsEnabled());
    EXPECT_TRUE(m_frame->NextButton()->IsEnabled());
    EXPECT_EQ(m_frame->LevelSlider()->GetValue(), 0);
    EXPECT_EQ(m_frame->CurrentLevel(), 0);
    EXPECT_EQ(m_frame->CurrentKind(), 0);
    // The chosen kind is reported by the frame, the preview and the canvas, and a load has to
    // bring the three into line.
    EXPECT_EQ(m_frame->Preview()->Kind(), 0);
    EXPECT_EQ(m_canvas->Kind(), 0);
    EXPECT_EQ(m_canvas->Level(), 0);

    // The level view and the picker show the new ROM's pictures.
    const wxImage back = m_canvas->BackStoreImage();
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x)
            ASSERT_TRUE(CellShows(back, x, y, m_app.Levels().CellCodeAt(0, x, y)));
    }
    const wxImage picker =
        DrawToImage(320, 32, *wxRED, [this](wxDC& dc) { m_frame->Picker()->Draw(dc); });
    // The picker's whole 320x32 area is compared with the block at (0, 0) of the loaded ROM's
    // large image.
    EXPECT_TRUE(SameBlock(picker, 0, 0, *m_app.Graphics().m_largeImage, 0, 0, 320, 32));
}

TEST_F(LoadedDocumentTest, ButtonsAndSliderMoveThroughTheLevels)
{
    // The enum is unscoped so that the trace can print it as a number: 0 for Prev, 1 for Next, 2
    // for Slide.
    enum Action { Prev, Next, Slide };
    struct Step {
        Action action;
        // Read for Slide steps only; the 0 in the button rows has no meaning.
        int sliderPosition;
        int expectedLevel;
    };
    // Each step starts where the one before it ended, so rows cannot be reordered freely. After
    // the slide to 49, "+" stays at 49 and "-" then gives 48.
    const Step steps[] = {
        {Prev, 0, 0},     // "-" on level 1 stays there
        {Next, 0, 1},
        {Next, 0, 2},
        {Prev, 0, 1},
        {Slide, 49, 49},  // the right end is level 50
        {Next, 0, 49},    // "+" on level 50 stays there
        {Prev, 0, 48},
        {Slide, 0, 0},
        {Slide, 17, 17},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "action " << step.action << " to "
                                        << step.expectedLevel);
        if (step.action == Slide) {
            // What the slider sends while its thumb is dragged.
            wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, MainFrame::ID_LEVEL_SLIDER,
                                step.sliderPosition, wxHORIZONTAL);
            event.SetEventObject(m_frame->LevelSlider());
            // The event carries the position but does not move the slider itself. The GetValue()
            // check below therefore shows that the frame set the slider to match.
            m_frame->LevelSlider()->HandleWindowEvent(event);
        } else {
            wxButton* button = step.action == Prev ? m_frame->PrevButton() : m_frame->NextButton();
            wxCommandEvent event(wxEVT_BUTTON, button->GetId());
            event.SetEventObject(button);
            button->HandleWindowEvent(event);
        }
        EXPECT_EQ(m_frame->CurrentLevel(), step.expectedLevel);
        EXPECT_EQ(m_frame->LevelSlider()->GetValue(), step.expectedLevel);
        EXPECT_EQ(m_canvas->Level(), step.expectedLevel);
        EXPECT_EQ(m_frame->LevelText()->GetLabel(),
                  wxString::Format("Editing Level:  %d", step.expectedLevel + 1));
        const wxImage back = m_canvas->BackStoreImage();
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x) {
                const int code = m_app.Levels().CellCodeAt(step.expectedLevel, x, y);
                // Compares the drawn picture cell by cell with the level data. ASSERT ends the
                // test at the first wrong cell instead of reporting hundreds.
                ASSERT_TRUE(CellShows(back, x, y, code));
            }
        }
    }
}

TEST_F(LoadedDocumentTest, GoToLevelClampsAndRendersOnlyOnChangeUnlessForced)
{
    // Numbers outside the range go to the nearest end: -7 gives 0 and 99 gives 49.
    m_frame->GoToLevel(-7, false);
    EXPECT_EQ(m_frame->CurrentLevel(), 0);
    m_frame->GoToLevel(99, false);
    EXPECT_EQ(m_frame->CurrentLevel(), 49);
    EXPECT_EQ(m_frame->LevelText()->GetLabel(), "Editing Level:  50");

    // Change the shown level behind the view's back (painted through the
    // application, which leaves drawing to the view): only a forced visit
    // (or RefreshLevel) renders it again.
    const auto paint = [this](int kind) {
        int otherX = -1;
        int otherY = -1;
        m_app.PaintCell(49, 0, 0, kind, otherX, otherY);
        m_app.EndStroke();
        // Reports whether the cell really took the new kind. If it did not, the picture checks
        // below would prove nothing.
        return m_app.Levels().levels[49].Cell(0, 0) == kind;
    };
    // The next kind, wrapping from the last one to 0, so the value is valid and differs from what
    // the cell holds now.
    const int newKind = (m_app.Levels().levels[49].Cell(0, 0) + 1) % kTileKinds;
    ASSERT_TRUE(paint(newKind));
    m_frame->GoToLevel(49, false);
    // The level is already 49, so the unforced visit must leave the old picture in place.
    EXPECT_FALSE(CellShows(m_canvas->BackStoreImage(), 0, 0, newKind));
    m_frame->GoToLevel(49, true);
    EXPECT_TRUE(CellShows(m_canvas->BackStoreImage(), 0, 0, newKind));

    // A kind different from the one just drawn, so that RefreshLevel() cannot pass on the picture
    // left by the forced visit.
    const int thirdKind = (newKind + 1) % kTileKinds;
    ASSERT_TRUE(paint(thirdKind));
    m_frame->RefreshLevel();
    EXPECT_TRUE(CellShows(m_canvas->BackStoreImage(), 0, 0, thirdKind));
    EXPECT_EQ(m_frame->CurrentLevel(), 49);
}

TEST_F(LoadedDocumentTest, LongPathIsCutOffAndTheWindowKeepsItsSize)
{
    const wxSize before = m_frame->GetSize();
    // The character comes first and the repeat count second. The path is 9 + 600 + 4 = 613
    // characters long.
    const wxString longPath = "/fixture/" + wxString('x', 600) + ".nes";
    LoadFixtureDocument(longPath);
    // What the load queued (a relayout, a resize) has run.
    PumpEventsOnce();
    // The second round runs what handlers in the first round may have queued.
    PumpEventsOnce();
    // Only the display is cut off: the label still holds the whole path.
    EXPECT_EQ(m_frame->FilePathText()->GetLabel(), longPath);
    EXPECT_EQ(m_frame->GetSize(), before);
    // The path text ends at the panel's right margin.
    const int panelRight = m_frame->Panel()->GetClientSize().GetWidth();
    // GetRect() counts from the parent's client origin, so the right edge can be compared with the
    // panel's client width.
    EXPECT_LE(m_frame->FilePathText()->GetRect().GetRight(), panelRight);
}

// Closing a main window with the close box (a close that can be vetoed) or
// with File > Exit, which must behave the same.
enum class CloseBy { CloseBox, ExitMenu };

// Runs the same close tests for both ways of closing, with CloseFrame() turning either one into a
// single yes or no.
class CloseTest : public LoadedDocumentTest, public testing::WithParamInterface<CloseBy>
{
protected:
    // Returns what Close reports: true when the close went ahead.
    bool CloseFrame(MainFrame* frame)
    {
        // Passing false lets the frame's close handler veto, and Close() then returns false.
        if (GetParam() == CloseBy::CloseBox)
            return frame->Close(false);
        wxCommandEvent event(wxEVT_MENU, MainFrame::ID_EXIT);
        event.SetEventObject(frame);
        frame->HandleWindowEvent(event);
        // A menu event returns no answer, so a pending destruction stands for a close that went
        // ahead. It is read before events are pumped, while the frame still exists.
        return wxTheApp->IsScheduledForDestruction(frame);
    }
};

TEST_P(CloseTest, UnsavedChangesAskAndCancelKeepsTheWindow)
{
    ExtraFrame frame;
    // An ASSERT that fails inside the helper ends only the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());
    // Starts as the opposite of the expected result, so the check below fails if the close never
    // ran.
    bool closed = true;
    // wxTEST_DIALOG runs the close, compares the dialog that appears with the expected one and
    // answers it with Cancel. It also fails if no dialog appears.
    wxTEST_DIALOG(closed = CloseFrame(frame.Get()),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_CANCEL));
    EXPECT_FALSE(closed);
    PumpEventsOnce();  // a close queued by the answer would have run
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_TRUE(m_app.IsModified());
}

TEST_P(CloseTest, UnsavedChangesAskAndNoClosesWithoutSaving)
{
    ExtraFrame frame;
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());
    bool closed = false;
    wxTEST_DIALOG(closed = CloseFrame(frame.Get()),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_NO));
    EXPECT_TRUE(closed);
    // The close has only scheduled the deletion so far; this checks that the frame really goes
    // away.
    EXPECT_TRUE(PumpUntil([&frame] { return frame.IsGone(); }));
    EXPECT_TRUE(m_app.IsModified());  // No does not pretend the changes were saved
}

TEST_P(CloseTest, NoPromptWithoutChangesOrWithoutRom)
{
    // The loaded case has to come first, because ResetToNoRom() drops the document and the loop
    // does not load it again.
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "clean document" : "no ROM");
        if (!loaded)
            ResetToNoRom();
        // Made anew in each round, since each round closes its frame.
        ExtraFrame frame;
        // Any dialog here would fail the test.
        wxTestingModalHook noDialog;
        EXPECT_TRUE(CloseFrame(frame.Get()));
        noDialog.CheckUnmetExpectations();
        EXPECT_TRUE(PumpUntil([&frame] { return frame.IsGone(); }));
    }
}

TEST_P(CloseTest, UnsavedChangesAskAndYesSavesThenCloses)
{
    // A ROM file of zeros behind the synthetic document.
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const wxString romPath = dir.WxFile("game.nes");
    // Large enough for the 16 bytes before the levels and the 32768 bytes of level space: 32784 of
    // the 40000 are covered.
    const std::vector<char> zeros(40000, 0);
    {
        // The inner block closes the file, so its contents are written out before it is identified
        // and later saved to.
        wxFile rom(romPath, wxFile::write);
        ASSERT_TRUE(rom.IsOpened());
        ASSERT_EQ(rom.Write(zeros.data(), zeros.size()), zeros.size());
    }
    FileIdentity identity;
    int error = 0;
    // Taken from the finished file and passed on with its path, so that the document is tied to
    // the file now on disk.
    ASSERT_TRUE(IdentifyFile(PathBytes(romPath), identity, error));
    // A copy, because the load below replaces the document these levels come from.
    const LevelSet loaded = m_app.Levels();
    LoadFixtureDocument(romPath, loaded, 16, 32768, identity);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());

    ExtraFrame frame;
    bool closed = false;
    wxTEST_DIALOG(closed = CloseFrame(frame.Get()),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_YES));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(PumpUntil([&frame] { return frame.IsGone(); }));
    EXPECT_FALSE(m_app.IsModified());

    // The file holds the encoded levels at the level start, nothing before.
    LevelSet levels = m_app.Levels();
    std::vector<uint8_t> expected(32768, 0);
    const int32_t bits = EncodeLevels(levels, expected.data(), int32_t(expected.size()));
    // Keeps the byte ranges compared below inside the level space of 8 * 32768 = 262144 bits.
    ASSERT_LE(bits, 8 * 32768);
    // Filled with 0xFF so that bytes never read cannot pass for the zeros expected at the start.
    std::vector<uint8_t> written(zeros.size(), 0xFF);
    wxFile rom(romPath, wxFile::read);
    ASSERT_EQ(rom.Read(written.data(), written.size()), ssize_t(written.size()));
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 16),
              std::vector<uint8_t>(16, 0));
    // Rounds the bits up to whole bytes: 8001 bits take (8001 + 7) / 8 = 1001 bytes. What follows
    // the encoded levels is not compared.
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + 16, written.begin() + 16 + (bits + 7) / 8),
              std::vector<uint8_t>(expected.begin(), expected.begin() + (bits + 7) / 8));
}

TEST_P(CloseTest, UnsavedChangesAskAndYesWithAFailedSaveKeepsTheWindow)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // The levels fit: only the file is missing.
    const LevelSet loaded = m_app.Levels();
    // The scratch folder exists but no file of this name was made in it, so the save fails when it
    // opens the ROM.
    LoadFixtureDocument(dir.WxFile("removed since the load.nes"), loaded, 0x2000, 32768);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());

    ExtraFrame frame;
    bool closed = true;
    // The dialogs are expected in this order: the question, answered with Yes, and then the error
    // from the failed save.
    wxTEST_DIALOG(closed = CloseFrame(frame.Get()),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_YES),
                  ExpectMessageBox("Unable to open ROM for writing.\n"
                                   "No such file or directory.",
                                   "Cannot Save", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_FALSE(closed);
    PumpEventsOnce();  // a close queued by the answer would have run
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_TRUE(m_app.IsModified());
    // The failed save must not leave a new file behind.
    EXPECT_FALSE(wxFileExists(m_app.RomPath()));
}

// Runs each of the five CloseTest tests twice, once per way of closing.
INSTANTIATE_TEST_SUITE_P(CloseBoxAndExit, CloseTest,
                         testing::Values(CloseBy::CloseBox, CloseBy::ExitMenu));

TEST_F(LoadedDocumentTest, ForcedCloseDestroysWithoutPrompt)
{
    ExtraFrame frame;
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());
    // A hook with no expected dialogs turns any modal dialog into a failure.
    wxTestingModalHook noDialog;
    // Passing true takes away the right to veto, so the frame goes even though there are unsaved
    // changes.
    frame->Close(true);
    noDialog.CheckUnmetExpectations();
    EXPECT_TRUE(PumpUntil([&frame] { return frame.IsGone(); }));
    // Closing the window neither saves nor drops the change, which stays with the application.
    EXPECT_TRUE(m_app.IsModified());
}
