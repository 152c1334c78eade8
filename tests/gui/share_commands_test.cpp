// Sharing a pack from the editor: Create Patch (with unsaved edits), Apply
// Patch into a new file that is then opened, Export Picture against the
// tool's render, and Test This Level with a stand-in emulator.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/mstream.h>

#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "level/level_order.h"
#include "pack/bps_patch.h"
#include "pack/patch_formats.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tool/level_picture.h"
#include "tool/png_writer.h"
#include "ui/frame_status.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The ROM as a save of `levels` leaves `before`: the stream at the level
// start of the "Original" offsets, every other byte as it was.
Bytes SavedBytes(const Bytes& before, const LevelSet& levels)
{
    const EncodedStream stream = EncodeStream(levels);
    Bytes bytes = before;
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              bytes.begin() + kOriginalOffsets.levelStart);
    return bytes;
}

// The levels a ROM's bytes hold at the "Original" offsets.
LevelSet LevelsOf(const Bytes& rom)
{
    LevelSet levels;
    DecodeLevels(levels, rom.data() + kOriginalOffsets.levelStart,
                 LevelRangeSize(kOriginalOffsets));
    return levels;
}

// A file selector that must propose `name` in its name field; it then
// chooses `path`.
class ExpectProposal : public wxExpectModalBase<wxFileDialog, ExpectProposal>
{
public:
    ExpectProposal(const wxString& name, const wxString& path) : m_name(name), m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetFilename(), m_name) << dialog->GetMessage();
        dialog->SetPath(m_path);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }));
        return wxID_OK;
    }

private:
    wxString m_name;
    wxString m_path;
};

// Export Picture's choice: entry `index` (0, 1: the shown level at 16 or
// 32 pixels a cell; 2, 3: all 50 levels).
class ChoosePicture : public wxExpectModalBase<wxSingleChoiceDialog, ChoosePicture>
{
public:
    explicit ChoosePicture(int index) : m_index(index) {}

protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        dialog->SetSelection(m_index);
        return wxID_OK;
    }

private:
    int m_index;
};

wxImage DecodePng(const Bytes& png)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(png.data(), png.size());
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

class ShareCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsOk());
        RemoveOffsetsConfig();
        ResetToNoRom();
        m_app.OpenSettings(m_dir.WxFile("config/pitmaze/settings.ini"));
        TestLog().Clear();
    }

    void TearDown() override
    {
        m_app.StartHistory();
        ResetToNoRom();
        m_app.OpenSettings(Settings::DefaultPath());
        RemoveOffsetsConfig();
    }

    static void RemoveOffsetsConfig()
    {
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    wxString MakeRom(const std::string& name)
    {
        const wxString path = m_dir.WxFile(name);
        EXPECT_EQ(WriteDemoRom(path).status, SaveStatus::Saved);
        return path;
    }

    void Load(const wxString& path)
    {
        wxTEST_DIALOG(m_app.LoadRomFile(path), AcceptOffsets());
        ASSERT_EQ(m_app.RomPath(), path);
    }

    wxString StatusMessage() const
    {
        return TheMainFrame()->GetStatusBar()->GetStatusText(FrameStatus::TOOL);
    }

    // Runs pitmaze-tool with `arguments`; true when it succeeded.
    static bool RunTool(const std::string& arguments)
    {
        const std::string tool = PITMAZE_TOOL_PATH;
        return std::system(("'" + tool + "' " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }

    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
};

TEST_F(ShareCommandsTest, CreatePatchWritesThePatchToTheRomAsItWouldBeSavedNow)
{
    const wxString rom = MakeRom("pack.nes");
    const Bytes clean = ReadBytes(rom);
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(3, 5, 5));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(41, 20, 2));
    const Bytes expected = SavedBytes(clean, m_app.Levels());
    ASSERT_NE(expected, clean);

    // Without a backup nothing is proposed; the unmodified ROM is a copy.
    const wxString original = m_dir.WxFile("original.nes");
    WriteBytes(original, clean);
    for (const char* name : {"pack.bps", "pack.ips", "pack-plain"}) {
        SCOPED_TRACE(name);
        const wxString patchPath = m_dir.WxFile(name);
        wxTEST_DIALOG(m_app.CreatePatch(), ExpectProposal("", original),
                      ExpectProposal("pack.bps", patchPath));
        // A name without an extension gets that of the filter, BPS first.
        const wxString written = wxFileName(patchPath).GetExt().empty() ? patchPath + ".bps"
                                                                        : patchPath;
        const Bytes patch = ReadBytes(written);
        ASSERT_FALSE(patch.empty());
        EXPECT_EQ(IsBpsPatch(patch), !HasIpsSuffix(PathBytes(written)));
        Bytes patched;
        BpsFailure failure;
        ASSERT_TRUE(ApplyEitherPatch(clean, patch, patched, failure)) << failure.reason;
        EXPECT_EQ(patched, expected);
        EXPECT_EQ(StatusMessage(),
                  wxString::Format("Patch %s written: %s bytes.", wxFileName(written).GetFullName(),
                                   wxString::FromUTF8(GroupedNumber(patch.size()))));
    }
    EXPECT_EQ(ReadBytes(rom), clean) << "the ROM itself is not written";
    EXPECT_TRUE(m_app.IsModified());

    // With a backup beside the ROM, it is proposed as the unmodified ROM.
    WriteBytes(rom + ".bak", clean);
    wxTEST_DIALOG(m_app.CreatePatch(), ExpectProposal("pack.nes.bak", rom + ".bak"),
                  ExpectProposal("pack.bps", m_dir.WxFile("again.bps")));
    EXPECT_TRUE(wxFileExists(m_dir.WxFile("again.bps")));

    // The patch never replaces the unmodified ROM.
    wxTEST_DIALOG(m_app.CreatePatch(), ExpectFileSelector(original), ExpectFileSelector(original),
                  ExpectMessageBox(original + "\n\nIt is one of the ROMs; nothing was written.",
                                   "Create Patch", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(ReadBytes(original), clean);
}

TEST_F(ShareCommandsTest, ApplyPatchWritesANewFileAndOpensItOrRefusesAnotherRom)
{
    const wxString cleanPath = MakeRom("clean.nes");
    const Bytes clean = ReadBytes(cleanPath);
    LevelSet theirs = LevelsOf(clean);
    MoveLevel(theirs, 7, 2);
    theirs.levels[0].Cell(4, 4) = theirs.levels[0].Cell(4, 4) == 3 ? 4 : 3;
    const Bytes modified = SavedBytes(clean, theirs);
    Bytes patch;
    std::string reason;
    ASSERT_TRUE(MakeBpsPatch(clean, modified, patch, reason)) << reason;
    const wxString patchPath = m_dir.WxFile("theirs.bps");
    WriteBytes(patchPath, patch);

    // Another ROM with unsaved edits is open: the save question comes
    // before the patched file is opened.
    Load(MakeRom("mine.nes"));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(1, 2, 2));
    const wxString out = m_dir.WxFile("patched.nes");
    wxTEST_DIALOG(m_app.ApplyPatch(), ExpectFileSelector(patchPath), ExpectFileSelector(cleanPath),
                  ExpectProposal("theirs.nes", out),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_NO),
                  AcceptOffsets());
    EXPECT_EQ(ReadBytes(out), modified);
    EXPECT_EQ(ReadBytes(cleanPath), clean);
    EXPECT_EQ(m_app.RomPath(), out);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), theirs));

    // Applied to another ROM: the checksums' message, and no name asked for.
    Bytes other = clean;
    other[20] ^= 0xFF;
    const wxString otherPath = m_dir.WxFile("other.nes");
    WriteBytes(otherPath, other);
    BpsFailure failure;
    Bytes unused;
    ASSERT_FALSE(ApplyBpsPatch(other, patch, unused, failure));
    const wxString expected = wxString::FromUTF8(OtherOriginalText(failure, "other.nes"));
    EXPECT_TRUE(expected.StartsWith("This patch is for another file: it expects CRC-32 "))
        << expected;
    wxTEST_DIALOG(m_app.ApplyPatch(), ExpectFileSelector(patchPath), ExpectFileSelector(otherPath),
                  ExpectMessageBox(expected, "Apply Patch", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(ReadBytes(otherPath), other);
    EXPECT_EQ(m_app.RomPath(), out) << "nothing else was opened";
    EXPECT_EQ(ReadBytes(out), modified);
}

TEST_F(ShareCommandsTest, ExportPictureDrawsWhatTheToolsRenderDraws)
{
    const wxString rom = MakeRom("pack.nes");
    Load(rom);
    TheMainFrame()->GoToLevel(4, false);
    const std::string romBytes = PathBytes(rom);

    // The shown level at 32 pixels a cell, and the whole pack at 16.
    const wxString level = m_dir.WxFile("level.png");
    wxTEST_DIALOG(m_app.ExportPicture(), ChoosePicture(1), ExpectProposal("level05.png", level));
    const std::string toolLevel = m_dir.File("tool-level.png");
    ASSERT_TRUE(RunTool("render '" + romBytes + "' '" + toolLevel
                        + "' --level 5 --scale 2 --preset original"));
    const Bytes levelPng = ReadBytes(level);
    EXPECT_EQ(levelPng, ReadBytes(toolLevel));
    const wxImage levelImage = DecodePng(levelPng);
    ASSERT_TRUE(levelImage.IsOk());
    EXPECT_EQ(levelImage.GetWidth(), LevelPictureWidth(2));
    EXPECT_EQ(levelImage.GetHeight(), LevelPictureHeight(2));
    EXPECT_EQ(StatusMessage(), "Picture level.png written.");

    const wxString sheet = m_dir.WxFile("sheet");  // ".png" is added
    wxTEST_DIALOG(m_app.ExportPicture(), ChoosePicture(2), ExpectProposal("levels.png", sheet));
    const std::string toolSheet = m_dir.File("tool-sheet.png");
    ASSERT_TRUE(RunTool("render '" + romBytes + "' '" + toolSheet + "' --preset original"));
    const Bytes sheetPng = ReadBytes(sheet + ".png");
    EXPECT_EQ(sheetPng, ReadBytes(toolSheet));
    const wxImage sheetImage = DecodePng(sheetPng);
    ASSERT_TRUE(sheetImage.IsOk());
    EXPECT_EQ(sheetImage.GetWidth(), OverviewWidth(1));
    EXPECT_EQ(sheetImage.GetHeight(), OverviewHeight(1));
    // The background's corner, and level 5's first cell as the level
    // picture shows it.
    EXPECT_EQ(sheetImage.GetRed(0, 0), (kOverviewBackground >> 16) & 0xFF);
    const int left = OverviewLevelLeft(4, 1);
    const int top = OverviewLevelTop(4, 1);
    for (int offset : {0, 7, 15}) {
        EXPECT_EQ(sheetImage.GetRed(left + offset, top + offset),
                  levelImage.GetRed(2 * offset, 2 * offset));
        EXPECT_EQ(sheetImage.GetBlue(left + offset, top + offset),
                  levelImage.GetBlue(2 * offset, 2 * offset));
    }

    // An unsaved edit is in the picture: the levels in memory are drawn.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(4, 0, 0));
    wxTEST_DIALOG(m_app.ExportPicture(), ChoosePicture(0), ExpectProposal("level05.png", level));
    const RomGraphics& graphics = m_app.Document().Graphics();
    EXPECT_EQ(
        ReadBytes(level),
        EncodePng(DrawLevelPicture(m_app.Levels(), 4, graphics.pattern, graphics.palette, 1)));
}

TEST_F(ShareCommandsTest, TestThisLevelGivesTheEmulatorACopyThatStartsOnTheShownLevel)
{
    const wxString rom = MakeRom("pack.nes");
    const Bytes before = ReadBytes(rom);
    Load(rom);
    MainFrame* frame = TheMainFrame();
    frame->GoToLevel(6, false);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(6, 5, 5));
    const LevelSet edited = m_app.Levels();

    // A stand-in emulator that copies the ROM it is given beside itself.
    const std::string script = m_dir.File("emulator.sh");
    WriteText(script,
              "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/copy.part\"\n"
              "mv \"$(dirname \"$0\")/copy.part\" \"$(dirname \"$0\")/copy.nes\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    m_app.AppSettings().SetEmulatorCommand("'" + wxString::FromUTF8(script) + "' %f");

    const wxMenuItem* item = frame->GetMenuBar()->FindItem(MainFrame::ID_TEST_THIS_LEVEL);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), "Test T&his Level\tShift+F5");
    wxCommandEvent command(wxEVT_MENU, MainFrame::ID_TEST_THIS_LEVEL);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    const std::string copy = m_dir.File("copy.nes");
    ASSERT_TRUE(PumpUntil([&copy] { return wxFileExists(copy); }, 10000));

    // Level 7 is first, levels 1 to 6 follow it, the rest keep their slots.
    LevelSet reordered = edited;
    MoveLevel(reordered, 6, 0);
    EXPECT_EQ(EncodeStream(reordered).bits, EncodeStream(edited).bits);
    const Bytes copied = ReadBytes(copy);
    EXPECT_EQ(copied, SavedBytes(before, reordered));
    const LevelSet started = LevelsOf(copied);
    EXPECT_TRUE(SameVisibleLevels(started, reordered));
    EXPECT_EQ(started.levels[0].Cell(5, 5), edited.levels[6].Cell(5, 5));
    EXPECT_EQ(ReadBytes(rom), before) << "the ROM itself is not written";
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(frame->CurrentLevel(), 6);
}

}  // namespace
