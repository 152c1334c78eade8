// The real editor, driven as a user drives it: the built `pitmaze` program
// runs on the X display (Xvfb under scripts/test.sh) and gets real key
// presses and pointer movements through xdotool. It opens a ROM through
// Ctrl+O and the file chooser, accepts the offsets dialog, paints with the
// left button, picks kinds with the right button and from the picker,
// undoes with Ctrl+Z and redoes with Ctrl+Shift+Z and Ctrl+Y, saves with
// Ctrl+S and quits with Ctrl+Q; a second run opens the ROM named on its
// command line. The test watches the window's pixels to know when each input has
// been handled, and finally reads the ROM with the core library.
//
// The program is copied into the test's folder and started from there, so
// that the Pitmaze.cfg it writes beside itself lands in that folder (and is
// removed with it) instead of beside the build's own program.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>

#include "gfx/tile_pixels.h"
#include "level/geometry.h"
#include "pitmaze_version.h"
#include "level/level_codec.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/picture_search.h"
#include "tests/e2e/screen_capture.h"
#include "tests/e2e/xdotool.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tool/level_picture.h"

namespace {

constexpr long kStartTimeoutMs = 15000;  // a first start may build font caches
constexpr long kStepTimeoutMs = 5000;    // any other reaction of the editor
constexpr int kViewMargin = 3;           // corner pixels that the theme draws over

// The editor's environment on top of the test's. GLib's settings and GTK's
// accessibility bridge look for a session bus, which a bare X server does
// not have, and would fill the log with warnings; neither changes what the
// editor does. In a sanitizer build the editor's leak check at exit is
// turned off: the GTK stack (its file chooser above all) keeps caches of
// its own until exit, and scripts/leaks.sh checks a whole session with
// suppressions for exactly those. The editor's settings (window place,
// recent files) go to `configHome`, the test's own folder, never the user's.
std::vector<std::string> EditorEnvironment(const std::string& configHome)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1", "XDG_CONFIG_HOME=" + configHome,
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "")
                + "detect_leaks=0"};
}

// The demo ROM with every byte that the editor must leave alone set to a
// pattern (instead of zeros), and some bytes after its last region, so that
// a stray write shows.
std::vector<uint8_t> FixtureRomImage()
{
    std::vector<uint8_t> image = DemoRomImage();
    image.resize(image.size() + 0x800);
    const auto inside = [](size_t at, int32_t start, int32_t length) {
        return at >= size_t(start) && at < size_t(start) + size_t(length);
    };
    for (size_t i = 0; i < image.size(); ++i) {
        if (!inside(i, kDemoRomOffsets.paletteOffset, kPaletteBytes)
            && !inside(i, kDemoRomOffsets.graphicsOffset, kPatternBytes))
            image[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return image;
}

// Level 1 of the fixture, which the test paints: tile kinds 0-7, a guard
// (G) and the player (P) on kind 0. The other 49 levels are the demo's.
// clang-format off
constexpr const char* kLevelOne[kMapRows] = {
    "1111111111111111111111111111",
    "10100000100000000000000G0011",
    "1010111010111110111111111011",
    "1000161010100000000000101011",
    "1011101010101110101110101011",
    "1000001000101000000000001011",
    "1111101110101011111110101011",
    "100P101000001016000610101011",
    "1011101111101011101110101011",
    "1000001000001000100000100011",
    "1010111010111110101111111111",
    "1000000010000000100000000311",
    "1111111111111111111111111111",
    "7777777777777777777777777777",
};
// clang-format on

LevelRecord LevelFromPicture(const char* const rows[kMapRows])
{
    LevelRecord level = {};
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const char c = rows[y][x];
            if (c == 'G') {
                level.guardX[level.guardCount] = static_cast<uint8_t>(x);
                level.guardY[level.guardCount] = static_cast<uint8_t>(y);
                ++level.guardCount;
            } else if (c == 'P') {
                level.playerX = static_cast<uint8_t>(x);
                level.playerY = static_cast<uint8_t>(y);
            } else {
                level.Cell(x, y) = static_cast<uint8_t>(c - '0');
            }
        }
    }
    return level;
}

struct Cell {
    int col;
    int row;
};

template <class Done>
bool PollUntil(Done done, long timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return true;
}

}  // namespace

class EditorEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr)
            << "this test needs an X display (scripts/test.sh runs it under Xvfb)";
        ASSERT_TRUE(m_screen.IsOpen()) << "cannot open the X display";
        ASSERT_TRUE(xdo::Available()) << "xdotool is missing (scripts/deps.sh test installs it)";
        ASSERT_TRUE(m_dir.IsOk());

        m_editor = m_dir.File("pitmaze");
        std::filesystem::copy_file(PITMAZE_EDITOR_PATH, m_editor);
        std::filesystem::permissions(m_editor, std::filesystem::perms::owner_all);
        ASSERT_FALSE(std::filesystem::exists(m_dir.File(kOffsetsConfigName)));

        // The fixture: the demo ROM's pictures and levels with level 1 of
        // the test's own, written with the editor's own save.
        m_romPath = m_dir.File("fixture.nes");
        WriteBytes(m_romPath, FixtureRomImage());
        LevelSet demo;
        MakeDemoLevels(demo);
        demo.levels[0] = LevelFromPicture(kLevelOne);
        ASSERT_EQ(SaveRomLevels(wxString::FromUTF8(m_romPath), kDemoRomOffsets.levelStart,
                                LevelRangeSize(kDemoRomOffsets), demo)
                      .status,
                  SaveStatus::Saved);
        m_originalRom = ReadBytes(m_romPath);

        // The levels as the editor will load them, and the pictures it will
        // draw them with.
        ASSERT_EQ(
            LoadRomImage(wxString::FromUTF8(m_romPath), kDemoRomOffsets, m_graphics, m_expected)
                .status,
            LoadStatus::Loaded);
        std::vector<uint8_t> small(kSmallStripBytes);
        DecodeTileStrip(m_graphics.pattern, m_graphics.palette, small.data());
        m_largeStrip = RgbImage(kLargeStripWidth, kLargeStripHeight, 0);
        DoubleTileStrip(small.data(), m_largeStrip.pixels.data());
    }

    void TearDown() override
    {
        // A stroke cut short by a failure must not leave the button held
        // for whatever runs next on the display.
        if (m_buttonHeld)
            xdo::Release(1);
    }

    // Starts the program, with `arguments`, and waits for its main window.
    // `launcher` runs in front of it (an `env` that changes the
    // environment), and must exec it under the same process.
    void StartEditor(const std::vector<std::string>& arguments = {},
                     const std::vector<std::string>& launcher = {})
    {
        // The level at 16 pixels a cell, as chosen, unless the test gave
        // settings of its own: the pictures searched for are at that size.
        const std::string settings = m_dir.File("config/pitmaze/settings.ini");
        if (!std::filesystem::exists(settings)) {
            std::filesystem::create_directories(m_dir.File("config/pitmaze"));
            WriteText(settings, "[View]\nZoom=16\n");
        }
        std::vector<std::string> argv = launcher;
        argv.push_back(m_editor);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_process = std::make_unique<ChildProcess>();
        ASSERT_TRUE(m_process->Start(argv, EditorEnvironment(m_dir.File("config"))));
        m_window = xdo::WaitForWindow(m_process->Pid(), "^Pitmaze$", kStartTimeoutMs);
        ASSERT_NE(m_window, 0ul) << "the main window did not appear";
    }

    // Ctrl+O, the path typed into the file chooser's location field, the
    // offsets dialog accepted; then waits for level 1 in the level view and
    // finds the views on the window.
    void LoadRom()
    {
        const pid_t pid = m_process->Pid();
        ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+o"}));
        const unsigned long chooser = xdo::WaitForWindow(pid, "^Select a ROM to open$",
                                                         kStepTimeoutMs);
        ASSERT_NE(chooser, 0ul) << "Ctrl+O opened no file chooser";
        ASSERT_TRUE(xdo::Keys(chooser, {"ctrl+l"}));
        ASSERT_TRUE(xdo::Type(chooser, m_romPath));
        ASSERT_TRUE(xdo::Keys(chooser, {"Return"}));
        ASSERT_NO_FATAL_FAILURE(AcceptOffsetsAndFindTheViews());
    }

    // The offsets dialog of a load accepted; then waits for level 1 in the
    // level view and finds the views on the window.
    void AcceptOffsetsAndFindTheViews()
    {
        const pid_t pid = m_process->Pid();
        const unsigned long offsets = xdo::WaitForWindow(pid, "^File Offsets$", kStepTimeoutMs);
        ASSERT_NE(offsets, 0ul) << "the File Offsets dialog did not appear";
        // The dialog opens with the focus on OK: Enter accepts the offsets.
        ASSERT_TRUE(xdo::Keys(offsets, {"Return"}));
        ASSERT_TRUE(xdo::WaitForWindowGone(pid, "^File Offsets$", kStepTimeoutMs))
            << "the File Offsets dialog did not close";

        const RgbImage level = LevelPicture();
        RgbImage window;
        const bool shown = PollUntil(
            [&] {
                window = m_screen.Capture(m_window);
                m_canvas = FindPicture(window, level, kViewMargin);
                return m_canvas.Found();
            },
            kStepTimeoutMs);
        ASSERT_TRUE(shown) << "the window never showed level 1 as the ROM holds it";
        m_picker = FindPicture(window, m_largeStrip, kViewMargin);
        ASSERT_TRUE(m_picker.Found()) << "the picker does not show the ten kinds";
        // After a load the preview shows kind 0; it stands left of the picker.
        m_preview = FindPicture(window, LargeCell(0), kViewMargin, m_picker.x);
        ASSERT_TRUE(m_preview.Found()) << "the preview does not show kind 0";
        m_kind = 0;
        m_undone.clear();
        m_done.clear();
    }

    // Waits until the main window's title is `title`.
    void WaitForTitle(const std::string& title)
    {
        std::string shown;
        const bool done = PollUntil(
            [&] {
                shown = xdo::WindowName(m_window);
                return shown == title;
            },
            kStepTimeoutMs);
        ASSERT_TRUE(done) << "the title is \"" << shown << "\", expected \"" << title << "\"";
    }

    // Ctrl+Z: the last stroke is taken back.
    void Undo()
    {
        ASSERT_FALSE(m_done.empty());
        m_undone.push_back(m_expected.levels[m_level]);
        m_expected.levels[m_level] = m_done.back();
        m_done.pop_back();
        ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+z"}));
        ASSERT_NO_FATAL_FAILURE(WaitForLevelView("Ctrl+Z"));
    }

    // Ctrl+Shift+Z or Ctrl+Y (`keys`): the last stroke undone is made again.
    void Redo(const char* keys)
    {
        ASSERT_FALSE(m_undone.empty());
        m_done.push_back(m_expected.levels[m_level]);
        m_expected.levels[m_level] = m_undone.back();
        m_undone.pop_back();
        ASSERT_TRUE(xdo::Keys(m_window, {keys}));
        ASSERT_NO_FATAL_FAILURE(WaitForLevelView(keys));
    }

    // Ctrl+Q; the editor must quit without asking anything.
    void CloseEditor()
    {
        ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+q"}));
        ASSERT_TRUE(m_process->WaitForExit(kStepTimeoutMs))
            << "Ctrl+Q did not end the editor (is a question open?)";
        EXPECT_EQ(m_process->ExitStatus(), 0);
    }

    // The level shown, of the expected levels, as the level view draws it.
    RgbImage LevelPicture() const
    {
        return DrawLevelPicture(m_expected, m_level, m_graphics.pattern, m_graphics.palette, 1);
    }

    RgbImage LargeCell(int kind) const
    {
        return Crop(m_largeStrip, kind * kLargeCellPixels, 0, kLargeCellPixels, kLargeCellPixels);
    }

    // Waits until the level view shows the level of the expected levels.
    void WaitForLevelView(const char* after)
    {
        const RgbImage level = LevelPicture();
        std::string difference;
        const bool shown = PollUntil(
            [&] {
                return ShowsPicture(m_screen.Capture(m_window), level, m_canvas, kViewMargin,
                                    &difference);
            },
            kStepTimeoutMs);
        ASSERT_TRUE(shown) << "after " << after << " the level view differs: " << difference;
    }

    void WaitForPreview(int kind)
    {
        const RgbImage cell = LargeCell(kind);
        std::string difference;
        const bool shown = PollUntil(
            [&] {
                return ShowsPicture(m_screen.Capture(m_window), cell, m_preview, kViewMargin,
                                    &difference);
            },
            kStepTimeoutMs);
        ASSERT_TRUE(shown) << "the preview does not show kind " << kind << ": " << difference;
    }

    void MoveToCell(Cell cell)
    {
        ASSERT_TRUE(xdo::MoveTo(m_window, m_canvas.x + cell.col * kSmallCellPixels + 8,
                                m_canvas.y + cell.row * kSmallCellPixels + 8));
    }

    // A click of the left button on the picker's kind.
    void PickFromPicker(int kind)
    {
        ASSERT_TRUE(
            xdo::MoveTo(m_window, m_picker.x + kind * kLargeCellPixels + 16, m_picker.y + 16));
        ASSERT_TRUE(xdo::Click(1));
        m_kind = kind;
        ASSERT_NO_FATAL_FAILURE(WaitForPreview(kind));
    }

    // A click of the right button on a cell of the level view.
    void PickFromMap(Cell cell)
    {
        ASSERT_NO_FATAL_FAILURE(MoveToCell(cell));
        ASSERT_TRUE(xdo::Click(3));
        m_kind = m_expected.CellCodeAt(m_level, cell.col, cell.row);
        ASSERT_NO_FATAL_FAILURE(WaitForPreview(m_kind));
    }

    // Presses the left button on the first cell, drags through the others
    // and releases. After each cell the test waits until the view shows the
    // edit, so the editor sees every cell (motion events that pile up may
    // be merged); every cell must therefore change something.
    void Stroke(const std::vector<Cell>& cells)
    {
        m_done.push_back(m_expected.levels[0]);
        m_undone.clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell cell = cells[i];
            const LevelRecord before = m_expected.levels[0];
            int otherX = -1;
            int otherY = -1;
            m_expected.PlaceKind(0, cell.col, cell.row, m_kind, otherX, otherY);
            ASSERT_NE(std::memcmp(&before, &m_expected.levels[0], sizeof(before)), 0)
                << "painting kind " << m_kind << " at (" << cell.col << ", " << cell.row
                << ") changes nothing: the test cannot see it handled";
            ASSERT_NO_FATAL_FAILURE(MoveToCell(cell));
            if (i == 0) {
                ASSERT_TRUE(xdo::Press(1));
                m_buttonHeld = true;
            }
            const std::string step = "painting kind " + std::to_string(m_kind) + " at ("
                + std::to_string(cell.col) + ", " + std::to_string(cell.row) + ")";
            ASSERT_NO_FATAL_FAILURE(WaitForLevelView(step.c_str()));
        }
        ASSERT_TRUE(xdo::Release(1));
        m_buttonHeld = false;
    }

    // Ctrl+S, then waits until the file has changed.
    void Save()
    {
        ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+s"}));
        const bool written = PollUntil([&] { return ReadBytes(m_romPath) != m_originalRom; },
                                       kStepTimeoutMs);
        ASSERT_TRUE(written) << "Ctrl+S did not write the ROM";
    }

    // A press on `from`, a drag to `to` and a release there, with the tool
    // chosen; the view then shows `placements` applied (one step).
    void Drag(Cell from, Cell to)
    {
        ASSERT_NO_FATAL_FAILURE(MoveToCell(from));
        ASSERT_TRUE(xdo::Press(1));
        m_buttonHeld = true;
        ASSERT_NO_FATAL_FAILURE(MoveToCell(Cell{(from.col + to.col) / 2, (from.row + to.row) / 2}));
        ASSERT_NO_FATAL_FAILURE(MoveToCell(to));
        ASSERT_TRUE(xdo::Release(1));
        m_buttonHeld = false;
    }
    // The expected levels after `kinds` placed, cell after cell, as the
    // brush places them; one step to undo.
    void ExpectPlaced(const std::vector<Cell>& cells, const std::vector<int>& kinds)
    {
        m_done.push_back(m_expected.levels[m_level]);
        m_undone.clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            int otherX = -1;
            int otherY = -1;
            m_expected.PlaceKind(m_level, cells[i].col, cells[i].row, kinds[i % kinds.size()],
                                 otherX, otherY);
        }
    }
    // The system clipboard's text, read with xclip.
    std::string ClipboardText()
    {
        const CommandResult result =
            RunCommand({"xclip", "-selection", "clipboard", "-o"}, kStepTimeoutMs);
        return result.finished && result.status == 0 ? result.output : std::string();
    }

    wxInitializer m_toolkit;  // the configuration file needs the base library
    ScratchDir m_dir;
    ScreenCapture m_screen;
    std::string m_editor;
    std::string m_romPath;
    std::vector<uint8_t> m_originalRom;
    RomGraphics m_graphics;
    LevelSet m_expected;    // what the editor should hold after the input so far
    RgbImage m_largeStrip;  // the ten kinds at 32 pixels, as the picker shows them
    std::unique_ptr<ChildProcess> m_process;
    unsigned long m_window = 0;  // the main window
    PicturePlace m_canvas;       // the views' places in the main window
    PicturePlace m_picker;
    PicturePlace m_preview;
    int m_kind = 0;             // the kind the editor paints
    int m_level = 0;            // the level shown
    std::vector<LevelRecord> m_done;    // level 1 before each stroke not undone
    std::vector<LevelRecord> m_undone;  // level 1 before each redo
    bool m_buttonHeld = false;  // a stroke's left button is down
};

TEST_F(EditorEndToEndTest, PaintSaveQuitAndReloadWithRealInput)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(LoadRom());
    const std::string title = "fixture.nes \xE2\x80\x94 Pitmaze";
    ASSERT_NO_FATAL_FAILURE(WaitForTitle(title));

    // Kind 4 from the picker, painted along row 5 and up into row 4.
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(4));
    ASSERT_NO_FATAL_FAILURE(Stroke({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {5, 4}}));
    // The right button on a tile of kind 6 picks it; then a stroke of it.
    ASSERT_NO_FATAL_FAILURE(PickFromMap({5, 3}));
    ASSERT_EQ(m_kind, 6);
    ASSERT_NO_FATAL_FAILURE(Stroke({{10, 9}, {11, 9}, {12, 9}}));
    // The player moves: its new cell and the one it left change.
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(kPlayerCode));
    ASSERT_NO_FATAL_FAILURE(Stroke({{14, 11}}));
    // A second guard, and two cells painted with kind 0.
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(kGuardCode));
    ASSERT_NO_FATAL_FAILURE(Stroke({{20, 5}}));
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(0));
    ASSERT_NO_FATAL_FAILURE(Stroke({{12, 2}, {13, 2}}));
    ASSERT_NO_FATAL_FAILURE(WaitForTitle("*" + title));

    // The last three strokes taken back, two made again, one by each key.
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Redo("ctrl+shift+z"));
    ASSERT_NO_FATAL_FAILURE(Redo("ctrl+y"));
    // A new stroke: what is left undone can no longer be redone.
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(2));
    ASSERT_NO_FATAL_FAILURE(Stroke({{16, 1}}));
    const LevelRecord painted = m_expected.levels[0];
    ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+shift+z"}));
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Redo("ctrl+shift+z"));
    ASSERT_EQ(std::memcmp(&painted, &m_expected.levels[0], sizeof painted), 0);

    ASSERT_NO_FATAL_FAILURE(Save());
    ASSERT_NO_FATAL_FAILURE(WaitForTitle(title));
    ASSERT_NO_FATAL_FAILURE(CloseEditor());

    // The offsets accepted for this ROM were remembered beside the program.
    RomOffsets remembered;
    ReadRomOffsetsFrom(wxString::FromUTF8(m_dir.File(kOffsetsConfigName)),
                       wxString::FromUTF8(m_romPath), remembered);
    EXPECT_EQ(remembered.levelStart, kDemoRomOffsets.levelStart);
    EXPECT_EQ(remembered.levelStop, kDemoRomOffsets.levelStop);

    // A second run opens the ROM named on its command line (offsets dialog
    // first) and shows the painted level.
    ASSERT_NO_FATAL_FAILURE(StartEditor({m_romPath}));
    ASSERT_NO_FATAL_FAILURE(AcceptOffsetsAndFindTheViews());
    ASSERT_NO_FATAL_FAILURE(WaitForTitle(title));
    ASSERT_NO_FATAL_FAILURE(CloseEditor());

    // The file holds the painted levels...
    RomGraphics graphics;
    LevelSet saved;
    ASSERT_EQ(LoadRomImage(wxString::FromUTF8(m_romPath), kDemoRomOffsets, graphics, saved).status,
              LoadStatus::Loaded);
    EXPECT_TRUE(SameVisibleLevels(saved, m_expected));

    // ...and outside the stream that the save wrote, every byte as before.
    const std::vector<uint8_t> rom = ReadBytes(m_romPath);
    ASSERT_EQ(rom.size(), m_originalRom.size());
    LevelSet counted = m_expected;
    const int32_t bits = EncodeLevels(counted, nullptr, 0);
    const size_t streamBegin = size_t(kDemoRomOffsets.levelStart);
    const size_t streamEnd = streamBegin + size_t((bits + 7) / 8);
    for (size_t i = 0; i < rom.size(); ++i) {
        if (i < streamBegin || i >= streamEnd) {
            ASSERT_EQ(rom[i], m_originalRom[i]) << "byte " << i << " outside the stream changed";
        }
    }
}

// The program's own options: --help and --version print and exit 0, an
// unknown option exits 2, and none of them opens a window or needs a
// display.
TEST_F(EditorEndToEndTest, CommandLineOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* output;  // the start of standard output
    };
    const Case cases[] = {
        {{"--version"}, 0, "pitmaze " PITMAZE_VERSION "\n"},
        {{"--help"}, 0, "Pitmaze"},
        {{"-h"}, 0, "Pitmaze"},
        {{"--no-such-option"}, 2, ""},
        {{"one.nes", "two.nes"}, 2, ""},
        // A toolkit option does not stand in the way of the program's own.
        {{"--display=:0", "--version"}, 0, "pitmaze " PITMAZE_VERSION "\n"},
        {{"--name=x", "--help"}, 0, "Pitmaze"},
    };
    // With the display, and without one: none of them needs a window.
    for (const bool display : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (display ? " with a display" : " without a display"));
        std::vector<std::string> argv = {"env"};
        if (!display)
            argv.insert(argv.end(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"});
        for (const std::string& variable : EditorEnvironment(m_dir.File("config")))
            argv.push_back(variable);
        argv.push_back(m_editor);
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult result = RunCommand(argv, kStartTimeoutMs);
        ASSERT_TRUE(result.finished) << "the editor did not end by itself";
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.output.substr(0, std::strlen(c.output)), c.output);
        if (c.arguments.back() == "--version") {
            EXPECT_EQ(result.output, "pitmaze " PITMAZE_VERSION "\n");
        }
        if (c.arguments.back() == "--help") {
            EXPECT_NE(result.output.find("Usage: pitmaze"), std::string::npos);
            EXPECT_NE(result.output.find("[FILE]"), std::string::npos);
        }
        if (c.status != 0) {
            EXPECT_EQ(result.output, "") << "errors go to standard error";
        }
    }
}

// A ROM named on the command line is opened by its name's own bytes,
// whatever they are and whatever the locale says.
TEST_F(EditorEndToEndTest, CommandLineFileIsOpenedByItsOwnBytes)
{
    const struct {
        const char* name;
        const char* locale;  // LC_ALL for the editor; empty: the test's
    } cases[] = {
        {"bad\xff.nes", ""},
        {"d\xc3\xa9mo.nes", "C"},
        {"d\xc3\xa9mo.nes", "C.UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with LC_ALL=" + c.locale);
        const std::string path = m_dir.File(c.name);
        std::filesystem::copy_file(m_romPath, path,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> launcher;
        if (*c.locale != '\0')
            launcher = {"env", std::string("LC_ALL=") + c.locale};
        ASSERT_NO_FATAL_FAILURE(StartEditor({path}, launcher));
        // The offsets dialog comes for that file, and the window then shows
        // its level 1.
        ASSERT_NO_FATAL_FAILURE(AcceptOffsetsAndFindTheViews());
        ASSERT_NO_FATAL_FAILURE(CloseEditor());
    }
}

// The toolkit's own options are the toolkit's: the display to use, and the
// name and class that the window manager sees. The program's own file
// argument still comes after them.
TEST_F(EditorEndToEndTest, ToolkitOptionsReachTheToolkit)
{
    const std::string display = std::getenv("DISPLAY");
    ASSERT_NO_FATAL_FAILURE(StartEditor(
        {"--display=" + display, "--name", "pitmaze-test-name", "--class=PitmazeTestClass",
         m_romPath},
        {"env", "-u", "DISPLAY"}));
    ASSERT_NO_FATAL_FAILURE(AcceptOffsetsAndFindTheViews());
    const CommandResult wmClass =
        RunCommand({"xprop", "-id", std::to_string(m_window), "WM_CLASS"}, kStepTimeoutMs);
    ASSERT_TRUE(wmClass.finished);
    EXPECT_NE(wmClass.output.find("\"pitmaze-test-name\", \"PitmazeTestClass\""),
              std::string::npos)
        << wmClass.output;
    ASSERT_NO_FATAL_FAILURE(CloseEditor());
}

// The editing tools with real input: a region selected and copied from one
// level (the text read back with xclip), pasted into another as a stamp, a
// filled rectangle and a line, text put on the clipboard with xclip and
// pasted, undo and redo; then the saved ROM checked byte for byte against
// the stream of the levels worked out here.
TEST_F(EditorEndToEndTest, ToolsCopyPasteAcrossLevelsAndSaveWithRealInput)
{
    ASSERT_EQ(RunCommand({"xclip", "-version"}, kStepTimeoutMs).finished, true)
        << "xclip is missing (scripts/deps.sh test installs it)";
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(LoadRom());

    // Select cells (2, 6) to (5, 8) of level 1 (the player stands at (3, 7))
    // and copy them.
    ASSERT_TRUE(xdo::Keys(m_window, {"s"}));
    ASSERT_NO_FATAL_FAILURE(Drag({5, 8}, {2, 6}));
    ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+c"}));
    std::string copied;
    std::vector<int> kinds;
    for (int y = 6; y <= 8; ++y) {
        for (int x = 2; x <= 5; ++x) {
            const int code = m_expected.CellCodeAt(0, x, y);
            kinds.push_back(code);
            copied += code == kGuardCode ? 'G' : code == kPlayerCode ? 'P' : char('0' + code);
        }
        copied += '\n';
    }
    ASSERT_NE(copied.find('P'), std::string::npos);
    std::string shown;
    EXPECT_TRUE(PollUntil([&] { return (shown = ClipboardText()) == copied; }, kStepTimeoutMs))
        << "the clipboard holds \"" << shown << "\"";
    // Escape clears the selection (and its outline).
    ASSERT_TRUE(xdo::Keys(m_window, {"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("Escape"));

    // To level 2: the stamp placed with its top-left on (20, 9); its P
    // moves level 2's player there.
    ASSERT_TRUE(xdo::Keys(m_window, {"Next"}));
    m_level = 1;
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("Page Down"));
    ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+v"}));
    ASSERT_NO_FATAL_FAILURE(MoveToCell({21, 10}));
    ASSERT_NO_FATAL_FAILURE(MoveToCell({20, 9}));
    std::vector<Cell> stamp;
    for (int y = 9; y <= 11; ++y)
        for (int x = 20; x <= 23; ++x)
            stamp.push_back({x, y});
    ExpectPlaced(stamp, kinds);
    ASSERT_TRUE(xdo::Click(1));
    // The stamp stays for further clicks until Escape ends the paste.
    ASSERT_TRUE(xdo::Keys(m_window, {"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("the paste"));

    // A filled rectangle of kind 3 and a line of kind 5 (tools by key).
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(3));
    ASSERT_TRUE(xdo::Keys(m_window, {"shift+r"}));
    ASSERT_NO_FATAL_FAILURE(Drag({1, 2}, {4, 4}));
    std::vector<Cell> box;
    for (int y = 2; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            box.push_back({x, y});
    ExpectPlaced(box, {3});
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("the filled rectangle"));
    ASSERT_NO_FATAL_FAILURE(PickFromPicker(5));
    ASSERT_TRUE(xdo::Keys(m_window, {"l"}));
    ASSERT_NO_FATAL_FAILURE(Drag({8, 1}, {14, 4}));
    // Bresenham from (8, 1) to (14, 4), worked out by hand.
    ExpectPlaced({{8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}, {14, 4}}, {5});
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("the line"));

    // Text from outside the editor: put on the clipboard with xclip, pasted
    // at (0, 12) of level 2, its cells outside the map dropped.
    const CommandResult put = RunCommand(
        {"sh", "-c",
         "printf '7G7\\n777\\n777\\n' | xclip -selection clipboard -i >/dev/null 2>&1"},
        kStepTimeoutMs);
    ASSERT_TRUE(put.finished && put.status == 0);
    ASSERT_TRUE(xdo::Keys(m_window, {"ctrl+v"}));
    ASSERT_NO_FATAL_FAILURE(MoveToCell({1, 12}));
    ASSERT_NO_FATAL_FAILURE(MoveToCell({0, 12}));
    ExpectPlaced({{0, 12}, {1, 12}, {2, 12}, {0, 13}, {1, 13}, {2, 13}},
                 {7, kGuardCode, 7, 7, 7, 7});
    ASSERT_TRUE(xdo::Click(1));
    ASSERT_TRUE(xdo::Keys(m_window, {"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitForLevelView("the pasted text"));

    // Two steps back, one again.
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Undo());
    ASSERT_NO_FATAL_FAILURE(Redo("ctrl+y"));

    ASSERT_NO_FATAL_FAILURE(Save());
    ASSERT_NO_FATAL_FAILURE(CloseEditor());

    // Every byte: the original file with the stream of the expected levels
    // over the bytes it takes at the level start.
    LevelSet encoded = m_expected;
    std::vector<uint8_t> stream(size_t(LevelRangeSize(kDemoRomOffsets)), 0);
    const int32_t bits = EncodeLevels(encoded, stream.data(), int32_t(stream.size()));
    ASSERT_GT(bits, 0);
    std::vector<uint8_t> expected = m_originalRom;
    std::copy(stream.begin(), stream.begin() + (bits + 7) / 8,
              expected.begin() + kDemoRomOffsets.levelStart);
    const std::vector<uint8_t> rom = ReadBytes(m_romPath);
    ASSERT_EQ(rom.size(), expected.size());
    for (size_t i = 0; i < rom.size(); ++i)
        ASSERT_EQ(rom[i], expected[i]) << "byte " << i;
}

namespace {

// The windows that the window manager manages, from the bottom of the
// stack to the top (_NET_CLIENT_LIST_STACKING); empty without one.
std::vector<unsigned long> StackingOrder()
{
    const CommandResult result = RunCommand({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"},
                                            kStepTimeoutMs);
    std::vector<unsigned long> windows;
    const size_t hash = result.output.find('#');
    if (!result.finished || hash == std::string::npos)
        return windows;
    for (size_t at = result.output.find("0x", hash); at != std::string::npos;
         at = result.output.find("0x", at + 2))
        windows.push_back(std::strtoul(result.output.c_str() + at, nullptr, 16));
    return windows;
}

}  // namespace

// Under a window manager the offsets dialog of a start with a ROM (the
// overview shown beside the level) comes above the main window and has
// the keyboard focus, start after start; a dialog behind the window looks
// like a program that hangs.
TEST_F(EditorEndToEndTest, TheOffsetsDialogComesAboveTheWindowWithTheFocus)
{
    ASSERT_EQ(RunCommand({"sh", "-c", "command -v openbox"}, kStepTimeoutMs).status, 0)
        << "openbox is missing (scripts/deps.sh test installs it)";
    ASSERT_TRUE(StackingOrder().empty()) << "another window manager runs on the display";
    const std::string home = m_dir.File("home");
    std::filesystem::create_directories(home);
    ChildProcess manager;
    ASSERT_TRUE(manager.Start({"openbox"}, {"HOME=" + home}));
    ASSERT_TRUE(PollUntil(
        [] {
            return RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, kStepTimeoutMs)
                       .output.find("window id")
                != std::string::npos;
        },
        kStartTimeoutMs))
        << "openbox did not start";
    std::filesystem::create_directories(m_dir.File("config/pitmaze"));
    WriteText(m_dir.File("config/pitmaze/settings.ini"), "[View]\nOverview=1\n");

    // Behind the window two starts in three before: five starts show it.
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_NO_FATAL_FAILURE(StartEditor({m_romPath}));
        const unsigned long offsets = xdo::WaitForWindow(m_process->Pid(), "^File Offsets$",
                                                         kStepTimeoutMs);
        ASSERT_NE(offsets, 0ul) << "the File Offsets dialog did not appear";
        const bool active = PollUntil([offsets] { return xdo::ActiveWindow() == offsets; },
                                      kStepTimeoutMs);
        const unsigned long focused = xdo::ActiveWindow();
        EXPECT_TRUE(active) << "the active window is \"" << xdo::WindowName(focused) << "\"";
        const std::vector<unsigned long> stack = StackingOrder();
        const auto dialogAt = std::find(stack.begin(), stack.end(), offsets);
        const auto windowAt = std::find(stack.begin(), stack.end(), m_window);
        EXPECT_TRUE(dialogAt != stack.end() && windowAt != stack.end() && dialogAt > windowAt)
            << "the dialog is not above the main window";
        ASSERT_TRUE(xdo::Keys(offsets, {"Escape"}));
        ASSERT_TRUE(xdo::WaitForWindowGone(m_process->Pid(), "^File Offsets$", kStepTimeoutMs));
        ASSERT_NO_FATAL_FAILURE(CloseEditor());
    }
    manager.Kill();
}
