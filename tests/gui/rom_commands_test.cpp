// The document commands (load, save, bit count, import, export) through
// EditorApp, with every selector, dialog and message box answered here.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <wx/cmdline.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include "level/level_codec.h"
#include "rom/level_file.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Levels that fit the "Original" range: row 13 all kind 1, a column of
// kind 3 on rows 5..12, a few single tiles, 1 to 7 guards on row 1 and the
// player on row 12.
void MakeTestLevels(LevelSet& levels)
{
    levels.Clear();
    for (int l = 0; l < kLevelCount; ++l) {
        LevelRecord& level = levels.levels[l];
        for (int x = 0; x < kMapColumns; ++x)
            level.Cell(x, 13) = 1;
        for (int y = 5; y < 13; ++y)
            level.Cell(l % kMapColumns, y) = 3;
        level.Cell((l * 5) % kMapColumns, 3) = static_cast<uint8_t>(l % 8);
        level.Cell((l * 11) % kMapColumns, 8) = 6;
        level.guardCount = static_cast<uint8_t>(1 + l % kMaxGuards);
        for (int g = 0; g < level.guardCount; ++g) {
            level.guardX[g] = static_cast<uint8_t>(2 + 3 * g);
            level.guardY[g] = 1;
        }
        level.playerX = 20;
        level.playerY = 12;
    }
}

// A 0x6000-byte ROM of our own with the fixture pictures and levels at the
// "Original" offsets; the bytes outside the three regions are a pattern so
// that a stray write shows.
Bytes MakeFixtureRom(LevelSet& levels)
{
    Bytes rom(0x6000);
    for (size_t i = 0; i < rom.size(); ++i)
        rom[i] = static_cast<uint8_t>(i * 7 + 3);
    const Bytes pattern = FixturePattern();
    const Bytes palette = FixturePalette(0);
    std::copy(pattern.begin(), pattern.end(), rom.begin() + kOriginalOffsets.graphicsOffset);
    std::copy(palette.begin(), palette.end(), rom.begin() + kOriginalOffsets.paletteOffset);
    const int32_t size = LevelRangeSize(kOriginalOffsets);
    Bytes stream(static_cast<size_t>(size));
    const int32_t bits = EncodeLevels(levels, stream.data(), size);
    std::copy(stream.begin(), stream.begin() + (bits + 7) / 8,
              rom.begin() + kOriginalOffsets.levelStart);
    return rom;
}

class RomCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsOk());
        RemoveConfig();
        ResetToNoRom();
        MakeTestLevels(m_fixtureLevels);
        m_romPath = m_dir.WxFile("fixture.nes");
        m_rom = MakeFixtureRom(m_fixtureLevels);
        WriteBytes(m_romPath, m_rom);
        TestLog().Clear();
    }

    void TearDown() override
    {
        m_app.StartHistory();  // nothing left to ask about
        RemoveConfig();
    }

    static void RemoveConfig()
    {
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    // Loads `path` through the load command, accepting the offsets dialog as
    // `answer` leaves it.
    void Load(const wxString& path, AnswerOffsetsDialog answer = AcceptOffsets())
    {
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(path), answer);
    }

    // Runs the save command, answering the "Cannot Save" box that it must
    // show with `message`; returns what the command returned.
    int SaveAnsweringError(const wxString& message)
    {
        int result = 0;
        wxTEST_DIALOG(result = m_app.SaveRom(),
                      ExpectMessageBox(message, "Cannot Save", wxOK | wxICON_ERROR, wxID_OK));
        return result;
    }

    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
    LevelSet m_fixtureLevels;
    wxString m_romPath;
    Bytes m_rom;
};

TEST_F(RomCommandsTest, LoadReadsTheRegionsAndRemembersTheOffsets)
{
    Load(m_romPath);
    ASSERT_TRUE(m_app.IsRomLoaded());
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_app.RomPath(), m_romPath);
    EXPECT_EQ(m_app.LevelStart(), 10888);
    EXPECT_EQ(m_app.LevelByteCount(), 5506);
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), m_fixtureLevels));
    EXPECT_EQ(TheMainFrame()->FilePathText()->GetLabel(), m_romPath);
    EXPECT_EQ(TheMainFrame()->CurrentLevel(), 0);

    // The pictures come from the ROM's pattern and palette bytes.
    const wxImage back = TheMainFrame()->Canvas()->BackStoreImage();
    EXPECT_TRUE(CellShows(back, 20, 12, kPlayerCode));

    RomOffsets remembered;
    ReadRomOffsets(m_romPath, remembered);
    EXPECT_EQ(remembered.levelStart, 10888);
    EXPECT_EQ(remembered.levelStop, 16394);
    EXPECT_EQ(ReadBytes(m_romPath), m_rom) << "a load must not write";
}

TEST_F(RomCommandsTest, SaveWritesOnlyTheStreamAndTwiceTheSameBytes)
{
    Load(m_romPath);
    int otherX = -1;
    int otherY = -1;
    m_app.PaintCell(4, 10, 5, 3, otherX, otherY);
    m_app.PaintCell(4, 11, 5, kPlayerCode, otherX, otherY);
    m_app.EndStroke();
    ASSERT_TRUE(m_app.IsModified());
    LevelSet expected = m_app.Levels();

    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_FALSE(m_app.IsModified());
    const Bytes first = ReadBytes(m_romPath);
    ASSERT_EQ(first.size(), m_rom.size());
    LevelSet counted = expected;
    const int32_t bits = EncodeLevels(counted, nullptr, 0);
    const size_t begin = 10888;
    const size_t end = begin + static_cast<size_t>((bits + 7) / 8);
    for (size_t i = 0; i < first.size(); ++i) {
        if (i < begin || i >= end) {
            ASSERT_EQ(first[i], m_rom[i]) << "byte " << i << " outside the stream changed";
        }
    }
    LevelSet decoded;
    DecodeLevels(decoded, first.data() + begin, static_cast<int32_t>(end - begin));
    EXPECT_TRUE(SameVisibleLevels(decoded, expected));

    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(m_romPath), first);
}

TEST_F(RomCommandsTest, SaveRefusesAStreamOneBitTooLong)
{
    // A level range of 413 bytes (3304 bits), then levels of exactly that
    // many bits: fifty empty levels of 65 bits plus a sparse row of six
    // different tiles (9 bits each).
    RomOffsets offsets = kOriginalOffsets;
    offsets.levelStop = offsets.levelStart + 413;
    Load(m_romPath, AcceptOffsets(offsets));
    ASSERT_EQ(m_app.LevelByteCount(), 413);
    LevelSet levels = m_app.Levels();
    levels.Clear();
    for (LevelRecord& level : levels.levels) {
        level.guardCount = 1;
        level.guardX[0] = 5;
        level.guardY[0] = 3;
        level.playerX = 10;
        level.playerY = 12;
    }
    for (int x = 0; x < 6; ++x)
        levels.levels[0].Cell(2 * x, 0) = static_cast<uint8_t>(1 + x);
    m_app.ReplaceLevels(levels);
    ASSERT_TRUE(m_app.IsModified());
    ASSERT_EQ(m_app.CountLevelBits(), 3304);
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_FALSE(m_app.IsModified());

    levels.levels[0].Cell(20, 0) = 7;
    m_app.ReplaceLevels(levels);
    ASSERT_TRUE(m_app.IsModified());
    const Bytes before = ReadBytes(m_romPath);
    EXPECT_EQ(SaveAnsweringError("Maps cannot be compressed to a small enough size.\n"
                                 "Maps compress to 3313 bits.\nMaximum is 3304 bits."),
              1);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(ReadBytes(m_romPath), before);
}

TEST_F(RomCommandsTest, BitCountShowsBothNumbers)
{
    Load(m_romPath);
    LevelSet copy = m_app.Levels();
    const int32_t bits = EncodeLevels(copy, nullptr, 0);
    wxTEST_DIALOG(m_app.ShowBitCount(),
                  ExpectMessageBox(wxString::Format("Maps compress to %d bits.\nMaximum is 44048 bits.",
                                                    bits),
                                   "Bit Calculation", wxOK | wxICON_INFORMATION, wxID_OK));
}

TEST_F(RomCommandsTest, CommandsWithoutARomDoNothing)
{
    // Any box or selector would fail the test as unexpected.
    EXPECT_EQ(m_app.SaveRom(), 0);
    m_app.ShowBitCount();
    m_app.ImportLevel();
    m_app.ExportLevel();
    EXPECT_EQ(m_app.ConfirmSaveChanges(), 0);
    EXPECT_FALSE(m_app.IsRomLoaded());
}

TEST_F(RomCommandsTest, AbandonedLoadsChangeNothing)
{
    Load(m_romPath);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 0, 0));
    const LevelSet edited = m_app.Levels();
    const Bytes config = ReadBytes(OffsetsConfigPath());

    const wxString other = m_dir.WxFile("other.nes");
    WriteBytes(other, Bytes(100, 0));

    // A cancelled selector: not even the save prompt.
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(other, wxID_CANCEL));
    // Cancel at the save prompt: the file is never opened.
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(other),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_CANCEL));
    // No at the prompt, then Cancel in the offsets dialog.
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(other),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_NO),
                  AnswerOffsetsDialog([](FileOffsetsDialog*) { return wxID_CANCEL; }));

    EXPECT_EQ(m_app.RomPath(), m_romPath);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &edited, sizeof edited), 0);
    EXPECT_EQ(ReadBytes(OffsetsConfigPath()), config) << "a cancelled dialog must not write";
    EXPECT_EQ(ReadBytes(m_romPath), m_rom);
}

TEST_F(RomCommandsTest, YesAtThePromptSavesThenLoadsAgain)
{
    Load(m_romPath);
    int otherX = -1;
    int otherY = -1;
    m_app.PaintCell(0, 3, 3, 7, otherX, otherY);
    m_app.EndStroke();
    ASSERT_TRUE(m_app.IsModified());

    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(m_romPath),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_YES),
                  AcceptOffsets());
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_app.Levels().CellCodeAt(0, 3, 3), 7) << "reloaded from the saved file";
}

TEST_F(RomCommandsTest, NegativeOffsetIsRefusedAfterTheDialog)
{
    Load(m_romPath);
    const LevelSet before = m_app.Levels();
    const wxString other = m_dir.WxFile("other.nes");
    WriteBytes(other, Bytes(0x6000, 0x55));

    RomOffsets offsets = kOriginalOffsets;
    offsets.graphicsOffset = -16;
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(other), AcceptOffsets(offsets),
                  ExpectMessageBox("The Graphics offset is negative (-16).\n"
                                   "Nothing was read from the ROM.",
                                   "Error", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(m_app.RomPath(), m_romPath);
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &before, sizeof before), 0);
    // Not remembered: shown again as FFFFFFF0, it would load as 7FFFFFFF.
    RomOffsets remembered;
    EXPECT_FALSE(ReadRomOffsets(other, remembered));
    EXPECT_EQ(remembered.graphicsOffset, kOriginalOffsets.graphicsOffset);
}

TEST_F(RomCommandsTest, APipeIsRefusedBeforeItIsOpened)
{
    // Opening a FIFO for reading would wait for a writer, and the window
    // with it.
    Load(m_romPath);
    const wxString pipe = m_dir.WxFile("pipe.nes");
    ASSERT_EQ(mkfifo(pipe.utf8_str(), 0600), 0);
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(pipe),
                  ExpectMessageBox(pipe + "\n\nUnable to open ROM for reading.\n"
                                          "It is not a regular file (a pipe, a device or a socket).",
                                   "Error", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(m_app.RomPath(), m_romPath);
}

TEST_F(RomCommandsTest, AFileShorterThanTheRegionsLoadsOnlyAfterAWarning)
{
    Load(m_romPath);
    const LevelSet before = m_app.Levels();
    const wxString empty = m_dir.WxFile("empty.nes");
    WriteBytes(empty, Bytes());
    const ExpectMessageBox warning(
        "The level range 2A88-400A lies past the end of the file, which is 0 bytes long "
        "(wrong offsets, or not a ROM).\nLoad it anyway?",
        "Warning", wxOK | wxCANCEL | wxICON_WARNING, wxID_CANCEL);
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(empty), AcceptOffsets(), warning);
    EXPECT_EQ(m_app.RomPath(), m_romPath);
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &before, sizeof before), 0);

    // OK loads it as the zeros that the file does not hold.
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(empty), AcceptOffsets(),
                  ExpectMessageBox(
                      "The level range 2A88-400A lies past the end of the file, which is 0 bytes "
                      "long (wrong offsets, or not a ROM).\nLoad it anyway?",
                      "Warning", wxOK | wxCANCEL | wxICON_WARNING, wxID_OK));
    ASSERT_TRUE(m_app.IsRomLoaded());
    EXPECT_EQ(m_app.RomPath(), empty);
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), EmptyLevels()));
}

// A file that was loaded although the level range lies past its end is
// lengthened by a save only after the user says so again.
TEST_F(RomCommandsTest, ASaveThatWouldLengthenTheFileAsksFirst)
{
    const wxString picture = m_dir.WxFile("picture.png");
    const Bytes original = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    WriteBytes(picture, original);
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(picture), AcceptOffsets(),
                  ExpectMessageBox(
                      "The level range 2A88-400A lies past the end of the file, which is 11 bytes "
                      "long (wrong offsets, or not a ROM).\nLoad it anyway?",
                      "Warning", wxOK | wxCANCEL | wxICON_WARNING, wxID_OK));
    ASSERT_TRUE(m_app.IsRomLoaded());
    const int64_t grown = kOriginalOffsets.levelStart + (m_app.CountLevelBits() + 7) / 8;
    const wxString question = wxString::Format(
        "The levels would be written past the end of the file.\n"
        "Save anyway? The file will grow from 11 to %lld bytes.",
        static_cast<long long>(grown));
    const long style = wxYES_NO | wxNO_DEFAULT | wxICON_WARNING;

    int saved = 0;
    wxTEST_DIALOG(saved = m_app.SaveRom(), ExpectMessageBox(question, "Warning", style, wxID_NO));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ReadBytes(picture), original);

    wxTEST_DIALOG(saved = m_app.SaveRom(), ExpectMessageBox(question, "Warning", style, wxID_YES));
    EXPECT_EQ(saved, 0);
    const Bytes written = ReadBytes(picture);
    ASSERT_EQ(written.size(), static_cast<size_t>(grown));
    EXPECT_TRUE(std::equal(original.begin(), original.end(), written.begin()));

    // A file long enough for the stream asks nothing.
    EXPECT_EQ(m_app.SaveRom(), 0);
}

TEST_F(RomCommandsTest, SaveThatCannotOpenOrWriteKeepsTheChanges)
{
    Load(m_romPath);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());
    const wxString deviceFailure = "Unable to open ROM for writing.\n"
                                   "It is not a regular file (a pipe, a device or a socket).";

    // The ROM replaced by a folder, then gone: each says so, and neither
    // blames a read-only mark.
    ASSERT_TRUE(wxRemoveFile(m_romPath));
    ASSERT_TRUE(wxMkdir(m_romPath));
    EXPECT_EQ(SaveAnsweringError("Unable to open ROM for writing.\nIs a directory."), 1);
    EXPECT_TRUE(m_app.IsModified());
    ASSERT_TRUE(wxRmdir(m_romPath));
    EXPECT_EQ(SaveAnsweringError("Unable to open ROM for writing.\nNo such file or directory."), 1);
    EXPECT_FALSE(wxFileExists(m_romPath)) << "a save must not create the ROM";

    // A device in its place (whose writes fail, as on a full disk) is no ROM.
    ASSERT_EQ(symlink("/dev/full", m_romPath.utf8_str()), 0);
    EXPECT_EQ(SaveAnsweringError(deviceFailure), 1);
    EXPECT_TRUE(m_app.IsModified());

    // A failed save under the close prompt keeps the window open.
    ASSERT_TRUE(m_app.IsModified());
    wxTEST_DIALOG(EXPECT_FALSE(TheMainFrame()->Close(false)),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_YES),
                  ExpectMessageBox(deviceFailure, "Cannot Save", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_FALSE(TheMainFrame()->IsBeingDeleted());
    EXPECT_TRUE(m_app.IsModified());
}

TEST_F(RomCommandsTest, SaveRefusesAReadOnlyRomAndOneBeingSavedByAnotherProgram)
{
    Load(m_romPath);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange());
    const std::string bytes(m_romPath.utf8_str());
    // No write bit at all: refused whoever saves, root included.
    ASSERT_EQ(chmod(bytes.c_str(), 0444), 0);
    EXPECT_EQ(SaveAnsweringError("Unable to open ROM for writing.\n"
                                 "Make sure ROM is not marked as read-only."),
              1);
    ASSERT_EQ(chmod(bytes.c_str(), 0644), 0);

    // Another Pitmaze program's save holds the lock past the wait.
    const int held = open(bytes.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(SaveAnsweringError("Unable to open ROM for writing.\n"
                                 "It is being saved by another program."),
              1);
    close(held);
    EXPECT_EQ(ReadBytes(m_romPath), m_rom);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(m_app.SaveRom(), 0);
}

TEST_F(RomCommandsTest, ExportThenImportIntoAnotherSlot)
{
    Load(m_romPath);
    TheMainFrame()->GoToLevel(3, false);
    const wxString levelPath = m_dir.WxFile("level4.pitmaze");
    wxTEST_DIALOG(m_app.ExportLevel(), ExpectFileSelector(levelPath));
    EXPECT_FALSE(m_app.IsModified());
    const Bytes bytes = ReadBytes(levelPath);
    ASSERT_EQ(bytes.size(), 408u);
    uint8_t expectedBytes[kLevelFileBytes];
    LevelToFileBytes(m_app.Levels().levels[3], expectedBytes);
    EXPECT_EQ(std::memcmp(bytes.data(), expectedBytes, sizeof expectedBytes), 0);

    TheMainFrame()->GoToLevel(7, false);
    wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(levelPath));
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[7], &m_app.Levels().levels[3],
                          sizeof(LevelRecord)),
              0);
    const wxImage back = TheMainFrame()->Canvas()->BackStoreImage();
    const LevelRecord& shown = m_app.Levels().levels[7];
    EXPECT_TRUE(CellShows(back, shown.playerX, shown.playerY, kPlayerCode));
}

// A file that is not 408 bytes long is imported only after the user says
// so; then it reads as the level file layout says (a short file as if
// padded with zeros, a long one by its first 408 bytes).
TEST_F(RomCommandsTest, ImportAsksBeforeAFileThatIsNotALevelFile)
{
    Load(m_romPath);
    TheMainFrame()->GoToLevel(4, false);
    const LevelRecord before = m_app.Levels().levels[4];
    const struct {
        const char* name;
        size_t size;
    } cases[] = {{"empty.pitmaze", 0}, {"one.pitmaze", 1}, {"short.pitmaze", 407},
                 {"long.pitmaze", 409}, {"fixture.nes", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = m_dir.WxFile(c.name);
        Bytes bytes = ReadBytes(m_romPath);  // the ROM itself for fixture.nes
        if (path != m_romPath) {
            bytes.resize(c.size);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(i * 5 + 1);
            WriteBytes(path, bytes);
        }
        const wxString question = wxString::Format(
            "%s is %zu bytes, not a 408-byte level file.\nImport it anyway?", c.name,
            bytes.size());
        const long style = wxYES_NO | wxNO_DEFAULT | wxICON_WARNING;

        wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(path),
                      ExpectMessageBox(question, "Import Level", style, wxID_NO));
        EXPECT_EQ(std::memcmp(&m_app.Levels().levels[4], &before, sizeof before), 0);
        EXPECT_FALSE(m_app.IsModified());
        EXPECT_FALSE(m_app.History().CanUndo());

        wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(path),
                      ExpectMessageBox(question, "Import Level", style, wxID_YES));
        const LevelRecord expected = LevelFromFileBytes(bytes.data(), bytes.size());
        EXPECT_EQ(std::memcmp(&m_app.Levels().levels[4], &expected, sizeof expected), 0);
        EXPECT_TRUE(m_app.IsModified());
        m_app.Undo();
        EXPECT_FALSE(m_app.IsModified());
    }
}

TEST_F(RomCommandsTest, LevelFileFailuresAreReported)
{
    Load(m_romPath);
    const LevelRecord before = m_app.Levels().levels[0];

    // Export through a link to a device is refused; import from a folder
    // cannot read.
    const wxString full = m_dir.WxFile("full.pitmaze");
    ASSERT_EQ(symlink("/dev/full", full.utf8_str()), 0);
    wxTEST_DIALOG(m_app.ExportLevel(), ExpectFileSelector(full),
                  ExpectMessageBox("Unable to save exported level.\n"
                                   "It is not a regular file (a pipe, a device or a socket).",
                                   "Error", wxOK | wxICON_ERROR, wxID_OK));
    const wxString folder = m_dir.WxFile("folder.pitmaze");
    ASSERT_TRUE(wxMkdir(folder));
    wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(folder),
                  ExpectMessageBox("Unable to load exported level.\nIs a directory.", "Error",
                                   wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &before, sizeof before), 0);
    EXPECT_FALSE(m_app.IsModified());
}

TEST_F(RomCommandsTest, ARomChangedOnDiskSinceTheLoadIsSavedOnlyAfterAsking)
{
    Load(m_romPath);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(5, 3, 3));

    // Another program puts a new file in its place (a new inode).
    Bytes other = m_rom;
    other[0] ^= 0xFF;
    const wxString replacement = m_dir.WxFile("replacement.nes");
    WriteBytes(replacement, other);
    ASSERT_TRUE(wxRenameFile(replacement, m_romPath));
    int result = 0;
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_CANCEL));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(ReadBytes(m_romPath), other);

    // Save Anyway writes the levels into the file as it now is.
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_NO));
    EXPECT_EQ(result, 0);
    const Bytes saved = ReadBytes(m_romPath);
    EXPECT_EQ(saved[0], other[0]);
    EXPECT_FALSE(m_app.IsModified());

    // The file as saved is the one remembered: no question the next time.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(5, 3, 3));
    EXPECT_EQ(m_app.SaveRom(), 0);

    // A change in place (same inode, other size) asks as well.
    Bytes longer = ReadBytes(m_romPath);
    longer.push_back(1);
    WriteBytes(m_romPath, longer);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(5, 3, 3));
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_CANCEL));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(m_romPath), longer);
}

TEST_F(RomCommandsTest, TheBitCountIsTheSameEveryTimeAndIsWhatTheSaveWrites)
{
    // Level 1, row 0: guard slot 0 at column 4 stands beside slot 1 at
    // column 3, visited after it. Counting on the document once showed
    // 3293 bits, then 3299, as the encoder rewrote the cells under the
    // guards; the count no longer depends on them.
    RomOffsets offsets = kOriginalOffsets;
    offsets.levelStop = offsets.levelStart + 413;  // 3304 bits
    Load(m_romPath, AcceptOffsets(offsets));
    m_app.ReplaceLevels(LevelsWithAGuardLeftOfAnEarlierSlot());
    ASSERT_TRUE(m_app.IsModified());
    const LevelSet painted = m_app.Levels();

    for (int i = 0; i < 2; ++i)
        wxTEST_DIALOG(m_app.ShowBitCount(),
                      ExpectMessageBox("Maps compress to 3299 bits.\nMaximum is 3304 bits.",
                                       "Bit Calculation", wxOK | wxICON_INFORMATION, wxID_OK));
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &painted, sizeof painted), 0)
        << "counting changes nothing";

    // The save writes those 3299 bits: 413 bytes, no byte after them.
    ASSERT_EQ(m_app.SaveRom(), 0);
    const Bytes first = ReadBytes(m_romPath);
    for (size_t i = 0; i < first.size(); ++i) {
        if (i < 10888 || i >= 10888 + 413) {
            ASSERT_EQ(first[i], m_rom[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(first[10888 + 412] & 0x1F, 0) << "the five spare bits";
    ASSERT_EQ(m_app.SaveRom(), 0);  // a save without changes writes as well
    EXPECT_EQ(ReadBytes(m_romPath), first);
}

TEST_F(RomCommandsTest, NamesThatAreNotUtf8AreWrittenUnderTheirOwnBytes)
{
    // The toolkit's file selector gives a name as text converted with
    // wxConvFileName; the editor turns it back into the very bytes. (The
    // GTK selector under Xvfb does not take such a name from a test, so
    // the document is pointed at the file as a load would.)
    const std::string bytes = m_dir.File("bad\xff.nes");
    WriteBytes(bytes, m_rom);
    const wxString path(bytes.c_str(), *wxConvFileName);
    ASSERT_EQ(PathBytes(path), bytes);
    Load(m_romPath);
    FileIdentity identity;
    int error = 0;
    ASSERT_TRUE(IdentifyFile(bytes, identity, error));
    const LevelSet loaded = m_app.Levels();
    LoadFixtureDocument(path, loaded, m_app.LevelStart(), m_app.LevelByteCount(), identity);

    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 4, 4));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_NE(ReadBytes(bytes), m_rom);
    EXPECT_EQ(ReadBytes(m_romPath), m_rom);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3u) << "the two ROMs and the backup, under no other names";
    EXPECT_EQ(ReadBytes(bytes + ".bak"), m_rom) << "the backup keeps the name's bytes";
}

// Sends a menu command to the main window as a click on the item would.
void ChooseMenuItem(MainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

TEST_F(RomCommandsTest, LoadPaintSaveAndLoadAgainThroughTheMenus)
{
    MainFrame* frame = TheMainFrame();
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_LOAD), ExpectFileSelector(m_romPath),
                  AcceptOffsets());
    ASSERT_TRUE(m_app.IsRomLoaded());

    // Level 2: a stroke of kind 4 along row 2, then the player moved.
    frame->GoToLevel(1, false);
    frame->SelectKind(4);
    LevelCanvas* canvas = frame->Canvas();
    SendMouse(canvas, wxEVT_LEFT_DOWN, CellCentre(3, 2).x, CellCentre(3, 2).y);
    for (int x = 4; x <= 9; ++x)
        SendMouse(canvas, wxEVT_MOTION, CellCentre(x, 2).x, CellCentre(x, 2).y);
    SendMouse(canvas, wxEVT_LEFT_UP, CellCentre(9, 2).x, CellCentre(9, 2).y);
    frame->SelectKind(kPlayerCode);
    SendMouse(canvas, wxEVT_LEFT_DOWN, CellCentre(15, 6).x, CellCentre(15, 6).y);
    SendMouse(canvas, wxEVT_LEFT_UP, CellCentre(15, 6).x, CellCentre(15, 6).y);
    EXPECT_TRUE(m_app.IsModified());
    const LevelSet painted = m_app.Levels();

    ChooseMenuItem(frame, MainFrame::ID_SAVE);
    EXPECT_FALSE(m_app.IsModified());

    // Start from another state, then load the saved ROM again.
    LoadFixtureDocument(m_romPath, EmptyLevels(), m_app.LevelStart(), m_app.LevelByteCount());
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_LOAD), ExpectFileSelector(m_romPath),
                  AcceptOffsets());
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), painted));
    for (int x = 3; x <= 9; ++x)
        EXPECT_EQ(m_app.Levels().CellCodeAt(1, x, 2), 4) << "column " << x;
    EXPECT_EQ(m_app.Levels().levels[1].playerX, 15);
    EXPECT_EQ(m_app.Levels().levels[1].playerY, 6);

    // Every byte outside the written stream is as the ROM had it.
    const Bytes saved = ReadBytes(m_romPath);
    ASSERT_EQ(saved.size(), m_rom.size());
    LevelSet counted = painted;
    const size_t end = 10888 + static_cast<size_t>((EncodeLevels(counted, nullptr, 0) + 7) / 8);
    for (size_t i = 0; i < saved.size(); ++i) {
        if (i < 10888 || i >= end) {
            ASSERT_EQ(saved[i], m_rom[i]) << "byte " << i;
        }
    }
}

// A file dropped on the window takes the load's road after the selector:
// the save prompt, the offsets dialog prefilled with the offsets remembered
// for that file, then the load.
TEST_F(RomCommandsTest, DroppedFileIsLoadedAfterTheSavePromptAndTheOffsetsDialog)
{
    Load(m_romPath);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 0, 0));

    // The same ROM under another name, with its offsets remembered.
    const wxString dropped = m_dir.WxFile("dropped.nes");
    WriteBytes(dropped, m_rom);
    ASSERT_TRUE(WriteRomOffsets(dropped, kOriginalOffsets));

    wxFileDropTarget* target = dynamic_cast<wxFileDropTarget*>(TheMainFrame()->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.Add(dropped);
    files.Add(m_dir.WxFile("second file, ignored.nes"));
    RomOffsets offered;
    wxTEST_DIALOG(
        {
            ASSERT_TRUE(target->OnDropFiles(20, 20, files));
            // The load runs once the drop has been handled.
            PumpUntil([this, &dropped] { return m_app.RomPath() == dropped; });
        },
        ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                         wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_NO),
        AnswerOffsetsDialog([&offered](FileOffsetsDialog* dialog) {
            offered = dialog->m_offsets;
            return wxID_OK;
        }));
    EXPECT_EQ(m_app.RomPath(), dropped);
    EXPECT_EQ(offered.levelStart, kOriginalOffsets.levelStart);
    EXPECT_EQ(offered.levelStop, kOriginalOffsets.levelStop);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), m_fixtureLevels));
    EXPECT_EQ(TheMainFrame()->GetTitle(), wxString::FromUTF8("dropped.nes \xE2\x80\x94 Pitmaze"));

    // An empty drop is refused and opens nothing.
    EXPECT_FALSE(target->OnDropFiles(20, 20, wxArrayString()));
    PumpEventsOnce();  // a load queued by the drop would have run
    EXPECT_EQ(m_app.RomPath(), dropped);
    EXPECT_FALSE(m_app.IsModified());
}

// The file named on the command line is made absolute against the folder
// the program started in, then loaded like a dropped one.
TEST_F(RomCommandsTest, CommandLineFileIsMadeAbsoluteAndLoaded)
{
    const wxString startFolder = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxFileName(m_romPath).GetPath()));
    wxCmdLineParser parser;
    m_app.OnInitCmdLine(parser);
    parser.SetCmdLine("fixture.nes");
    const int parsed = parser.Parse(false);
    const bool goOn = m_app.OnCmdLineParsed(parser);
    ASSERT_TRUE(wxSetWorkingDirectory(startFolder));
    ASSERT_EQ(parsed, 0);
    EXPECT_TRUE(goOn);
    EXPECT_EQ(m_app.CommandLineExit(), -1);
    EXPECT_EQ(m_app.StartupFile(), std::string(m_romPath.utf8_str()));

    wxTEST_DIALOG(m_app.LoadRomFile(wxString::FromUTF8(m_app.StartupFile())), AcceptOffsets());
    EXPECT_TRUE(m_app.IsRomLoaded());
    EXPECT_EQ(m_app.RomPath(), m_romPath);
}

// The Export selector as it opens: the name and folder it suggests. Then
// answers with `answer` as the user's choice.
class ExpectExportSelector : public wxExpectModalBase<wxFileDialog, ExpectExportSelector>
{
public:
    ExpectExportSelector(const wxString& name, const wxString& folder, const wxString& answer)
        : m_name(name), m_folder(folder), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetFilename(), m_name);
        EXPECT_EQ(dialog->GetDirectory(), m_folder);
        dialog->SetPath(m_answer);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }));
        return wxID_OK;
    }

private:
    wxString m_name;
    wxString m_folder;
    wxString m_answer;
};

TEST_F(RomCommandsTest, ExportSuggestsTheLevelNameInTheLastFolderAndAddsTheExtension)
{
    Load(m_romPath);  // no export yet: SetUp starts as a run does
    const wxString romFolder = wxFileName(m_romPath).GetPath();
    const wxString other = m_dir.WxFile("pack");
    ASSERT_TRUE(wxMkdir(other));

    // First beside the ROM; a name without extension gets ".pitmaze".
    TheMainFrame()->GoToLevel(3, false);
    wxTEST_DIALOG(m_app.ExportLevel(),
                  ExpectExportSelector("level04.pitmaze", romFolder, other + "/fourth"));
    EXPECT_EQ(ReadBytes(other + "/fourth.pitmaze").size(), 408u);
    EXPECT_FALSE(wxFileExists(other + "/fourth"));

    // Then in the folder of that export; a name with an extension stays.
    TheMainFrame()->GoToLevel(11, false);
    wxTEST_DIALOG(m_app.ExportLevel(),
                  ExpectExportSelector("level12.pitmaze", other, other + "/twelve.lvl"));
    EXPECT_EQ(ReadBytes(other + "/twelve.lvl").size(), 408u);

    // The added extension names a file that exists: asked, and No keeps it.
    WriteBytes(other + "/fourth.pitmaze", Bytes(3, 7));
    wxTEST_DIALOG(m_app.ExportLevel(),
                  ExpectExportSelector("level12.pitmaze", other, other + "/fourth"),
                  ExpectMessageBox("A file named \"fourth.pitmaze\" already exists.\n"
                                   "Do you want to replace it?",
                                   "Export Level", wxYES_NO | wxICON_QUESTION, wxID_NO));
    EXPECT_EQ(ReadBytes(other + "/fourth.pitmaze"), Bytes(3, 7));
    wxTEST_DIALOG(m_app.ExportLevel(),
                  ExpectExportSelector("level12.pitmaze", other, other + "/fourth"),
                  ExpectMessageBox("A file named \"fourth.pitmaze\" already exists.\n"
                                   "Do you want to replace it?",
                                   "Export Level", wxYES_NO | wxICON_QUESTION, wxID_YES));
    EXPECT_EQ(ReadBytes(other + "/fourth.pitmaze").size(), 408u);
}

}  // namespace
