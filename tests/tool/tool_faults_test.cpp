// pitmaze-tool under injected faults (tests/faults/fault_shim.cpp): every
// read, write, flush, close and rename that fails leaves the ROM and the
// other files as they were, or says truthfully what became of them.

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_codec.h"
#include "rom/level_file.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Runs the tool with a preloaded library that makes chosen system calls fail, then checks the
// error output and the files left behind. Each test lays out its files without faults, calls
// RunWithFaults, and compares afterwards, again without faults. The faults travel in environment
// variables of the test process, so RunWithFaults sets them just before the run and calls TearDown
// right after it to restore the environment. The saved ASAN_OPTIONS value in m_asanOptions is what
// links the two.
class ToolFaultsTest : public ToolTest
{
protected:
    // Runs after every faulty run and once more when the test ends, so it has to be harmless when
    // repeated. An empty saved value stands for a variable that was unset or empty, and both end
    // up unset.
    void TearDown() override
    {
        unsetenv("PITMAZE_FAULT");
        unsetenv("LD_PRELOAD");
        if (m_asanOptions.empty())
            unsetenv("ASAN_OPTIONS");
        else
            setenv("ASAN_OPTIONS", m_asanOptions.c_str(), 1);
    }

    // Runs the tool with the fault injector and `faults`.
    ToolRun RunWithFaults(const std::vector<std::string>& arguments, const std::string& faults)
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Copied into a string before setenv is called, because the pointer from getenv may no
        // longer be valid once the variable changes.
        m_asanOptions = asan != nullptr ? asan : "";
        // A sanitizer runtime would insist on coming first.
        const std::string options = m_asanOptions + (m_asanOptions.empty() ? "" : ":")
            + "verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        // The dynamic loader reads LD_PRELOAD when a program starts, so setting it here does not
        // load the library into the test process that is already running.
        setenv("LD_PRELOAD", PITMAZE_FAULT_SHIM, 1);
        setenv("PITMAZE_FAULT", faults.c_str(), 1);
        const ToolRun run = Run(arguments);
        // Clears the faults at once, so that programs started later in the test run without them.
        TearDown();
        return run;
    }

    // The names in the folder, apart from the tool itself.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        // Names only, and only of this folder: changed contents and files inside subfolders do not
        // show here and need checks of their own.
        for (const auto& entry : std::filesystem::directory_iterator(Path("")))
            names.insert(entry.path().filename().string());
        names.erase("pitmaze-tool");
        return names;
    }

    std::string m_asanOptions;
};

// One ROM goes through a table of faults. For each case the test checks the status, the lines
// reported, the ROM's bytes, the older export file and the list of names in the folder.
TEST_F(ToolFaultsTest, EveryFailedStepLeavesTheFilesAsTheyWereOrSaysSo)
{
    const LevelSet levels = VariedLevels();
    MakeRom("r.nes", levels);
    uint8_t file[kLevelFileBytes];
    // Index 20 is level 21, as the array counts from 0.
    LevelToFileBytes(levels.levels[20], file);
    WriteBytes(Path("lvl.pitmaze"), std::vector<uint8_t>(file, file + kLevelFileBytes));
    // An older export with a recognisable filling; the export case that fails while writing over
    // it has to leave these bytes in place.
    const std::vector<uint8_t> old408(kLevelFileBytes, 0x42);
    WriteBytes(Path("out.pitmaze"), old408);
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    const std::set<std::string> files = Files();

    // The import that every case tries: level 21 into slot 3.
    const std::vector<std::string> import = {"import", "r.nes", "3", "lvl.pitmaze",
                                             "--preset", "original"};
    const std::string unchanged = "The ROM is unchanged; the changes are not saved.";
    // Unchanged asks for the old bytes exactly, Saved for changes within the level area alone.
    // Unknown asks nothing of the ROM's bytes, only that the message admits possible damage.
    enum Outcome { Unchanged, Saved, Unknown };
    // Status and outcome are separate because they can disagree: when only the final close fails,
    // the status is 1 although the levels are saved. In `faults`, the number after the call's name
    // is the system's error: 28 goes with "No space left on device.", 5 with "Input/output error."
    struct Case {
        std::vector<std::string> arguments;
        std::string faults;
        int status;
        Outcome rom;
        std::vector<std::string> lines;  // lines the error output must hold
    };
    // Some failures of the temporary file or its rename lead to writing in place, so the same step
    // can end either way: rename error 16 ends Saved, error 18 ends Unchanged. Where a write in
    // place fails too, the last number before the file's name decides between the rows: with 1 the
    // old bytes are put back, with 0 that fails as well and the outcome is Unknown.
    const Case cases[] = {
        {import, "read:5:0:0:r.nes", 1, Unchanged,
         {"pitmaze-tool: r.nes: Unable to read the ROM.", "Input/output error."}},
        {import, "read:5:0:0:lvl.pitmaze", 1, Unchanged,
         {"pitmaze-tool: lvl.pitmaze: Unable to load exported level.", "Input/output error."}},
        {import, "fsync:5:0:0:r.nes", 1, Unchanged, {"Input/output error.", unchanged}},
        {import, "close:5:0:1:r.nes", 1, Unchanged, {"Input/output error.", unchanged}},
        {import, "rename:18:0:0:r.nes", 1, Unchanged,
         {"Invalid cross-device link.", unchanged}},
        // A folder that takes no new file: written in place instead.
        {import, "mkstemp:13:0:0:r.nes", 0, Saved, {}},
        {import, "mkstemp:13:0:0:r.nes;write:28:0:1:r.nes", 1, Unchanged,
         {"No space left on device.", unchanged}},
        {import, "mkstemp:13:0:0:r.nes;fsync:5:0:1:r.nes", 1, Unchanged,
         {"Input/output error.", unchanged}},
        {import, "mkstemp:13:0:0:r.nes;write:28:0:0:r.nes", 1, Unknown,
         {"No space left on device.",
          "Its previous bytes could not be put back: the ROM may be damaged."}},
        // No room for a second copy ("r.nes$" is the ROM alone, not its
        // temporary file), a ROM that is a mount point, a sticky folder
        // that refuses the rename: written in place instead, with the
        // old bytes put back when that fails too.
        {import, "write:28:0:0:pitmaze-tmp", 0, Saved, {}},
        {import, "write:0:0:0:pitmaze-tmp", 0, Saved, {}},  // short writes: a full disk
        {import, "fsync:122:0:0:pitmaze-tmp", 0, Saved, {}},
        {import, "mkstemp:28:0:0:r.nes", 0, Saved, {}},
        {import, "rename:16:0:0:r.nes", 0, Saved, {}},
        {import, "rename:1:0:0:r.nes", 0, Saved, {}},
        {import, "write:28:0:0:pitmaze-tmp;write:28:0:1:r.nes$", 1, Unchanged,
         {"pitmaze-tool: r.nes: Unable to write the levels into the ROM.",
          "No space left on device.", unchanged}},
        {import, "rename:16:0:0:r.nes;fsync:5:0:1:r.nes$", 1, Unchanged,
         {"Input/output error.", unchanged}},
        {import, "write:28:0:0:pitmaze-tmp;write:28:0:0:r.nes$", 1, Unknown,
         {"No space left on device.",
          "Its previous bytes could not be put back: the ROM may be damaged."}},
        {import, "mkstemp:13:0:0:r.nes;close:5:0:1:r.nes", 1, Saved,
         {"pitmaze-tool: r.nes: The levels were written into the ROM and flushed to disk, but "
          "closing it failed.",
          "Input/output error."}},
        {{"export", "r.nes", "5", "out.pitmaze", "--preset", "original"},
         "write:28:0:0:pitmaze-tmp;write:28:0:1:out.pitmaze$", 1, Unchanged,
         {"pitmaze-tool: out.pitmaze: Unable to save exported level.",
          "No space left on device."}},
        {{"render", "r.nes", "pic.png", "--preset", "original"}, "rename:5:0:0:pic.png", 1,
         Unchanged, {"pitmaze-tool: pic.png: Unable to write the picture.", "Input/output error."}},
        {{"make-demo", "demo.nes"}, "write:28:0:0:demo.nes", 1, Unchanged,
         {"pitmaze-tool: demo.nes: Unable to write the demo ROM.", "No space left on device."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " with " + c.faults);
        // Cases that save or damage the ROM would otherwise hand their result to the next one, and
        // "unchanged" would be measured against the wrong bytes.
        WriteBytes(Path("r.nes"), rom);
        const ToolRun run = RunWithFaults(c.arguments, c.faults);
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        // Each expected line must appear whole, but anywhere in the output, so other lines may
        // stand around it.
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
                << "missing '" << line << "' in:\n" << run.err;
        EXPECT_EQ(run.err.find("descriptor"), std::string::npos) << run.err;

        const std::vector<uint8_t> after = ReadBytes(Path("r.nes"));
        if (c.rom == Unchanged) {
            EXPECT_EQ(after, rom);
        }
        if (c.rom == Saved) {
            // The new stream, and every other byte as it was.
            ASSERT_EQ(after.size(), rom.size());
            // Without this, an import that reported success and wrote nothing would pass, since
            // the loop below looks only outside the level area.
            EXPECT_NE(after, rom);
            for (size_t i = 0; i < rom.size(); ++i) {
                // The start belongs to the level area and the stop does not: with 2A88 and 400A,
                // bytes 10888 to 16393 may differ, while 10887 and 16394 must not.
                if (i < size_t(kOriginalOffsets.levelStart)
                    || i >= size_t(kOriginalOffsets.levelStop)) {
                    ASSERT_EQ(after[i], rom[i]) << "byte " << i;
                }
            }
        }
        // Checked after every case, so it also shows that commands working on other files leave
        // this one alone.
        EXPECT_EQ(ReadBytes(Path("out.pitmaze")), old408);
        // No new file is left behind, temporary or not.
        EXPECT_EQ(Files(), files);
    }
}

// Two ways to fail while writing in place need different messages: after a failed close the new
// contents are on disk, after failed writes the old ones may be lost. Both end with status 1.
TEST_F(ToolFaultsTest, RenderAndMakeDemoSayWhatBecameOfTheirFileAsTheOtherWritersDo)
{
    MakeRom("r.nes", VariedLevels());
    // Folders that take no new file, so that the files are written in place.
    const std::string picture = "\x89PNG\r\n\x1a\n an old picture";
    // The demo cases pass --force to write over this file; the render cases get as far as writing
    // over the old picture without it.
    const std::string demo = "an old demo";
    const std::string closeFailed = "written and flushed to disk, but closing the file failed.";
    const std::string damaged = "The file's previous bytes could not be put back: it may be "
                                "damaged.";
    const struct {
        std::vector<std::string> arguments;
        std::string file;
        std::string old;
        std::string faults;
        std::vector<std::string> lines;
    } cases[] = {
        {{"render", "r.nes", "pic.png", "--preset", "original"}, "pic.png", picture,
         "mkstemp:13:0:0:pic.png;close:5:0:0:pic.png",
         {"pitmaze-tool: pic.png: The picture was " + closeFailed, "Input/output error."}},
        {{"render", "r.nes", "pic.png", "--preset", "original"}, "pic.png", picture,
         "mkstemp:13:0:0:pic.png;write:28:0:0:pic.png",
         {"pitmaze-tool: pic.png: Unable to write the picture.", "No space left on device.",
          damaged}},
        {{"make-demo", "demo.nes", "--force"}, "demo.nes", demo,
         "mkstemp:13:0:0:demo.nes;close:5:0:0:demo.nes",
         {"pitmaze-tool: demo.nes: The demo ROM was " + closeFailed, "Input/output error."}},
        {{"make-demo", "demo.nes", "--force"}, "demo.nes", demo,
         "mkstemp:13:0:0:demo.nes;write:28:0:0:demo.nes",
         {"pitmaze-tool: demo.nes: Unable to write the demo ROM.", "No space left on device.",
          damaged}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " with " + c.faults);
        // Puts the old contents back for each case, as the case before has written over the same
        // file.
        WriteText(Path(c.file), c.old);
        const ToolRun run = RunWithFaults(c.arguments, c.faults);
        EXPECT_EQ(run.status, 1);
        // Compares the whole output, so a failed close must not also claim that the file may be
        // damaged.
        EXPECT_EQ(Lines(run.err), c.lines) << run.err;
    }
}

// Files 1, 2, 3 and 6 exist beforehand and the rename to file 7 fails. The report therefore has to
// sort the first six into replaced (1 to 3, and 6) and created (4 and 5), with a run of three
// shortened to its ends and a pair written out.
TEST_F(ToolFaultsTest, ExportAllThatFailsPartWayNamesTheFilesItAlreadyWrote)
{
    MakeRom("r.nes", VariedLevels());
    std::filesystem::create_directory(Path("pack"));
    const std::vector<uint8_t> old(kLevelFileBytes, 0);
    for (const char* name : {"level01.pitmaze", "level02.pitmaze", "level03.pitmaze",
                             "level06.pitmaze"})
        WriteBytes(Path(std::string("pack/") + name), old);

    const ToolRun run = RunWithFaults({"export-all", "r.nes", "pack", "--preset", "original"},
                                      "rename:5:0:0:level07.pitmaze");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "pitmaze-tool: pack/level07.pitmaze: Unable to save exported level.",
                  "Input/output error.",
                  "Already replaced with the ROM's levels: level01.pitmaze to level03.pitmaze, "
                  "level06.pitmaze.",
                  "Already created: level04.pitmaze, level05.pitmaze.",
              }))
        << run.err;
    // Confirms the report against the disk: file 6 really was replaced, and the file whose rename
    // failed was not created.
    EXPECT_NE(ReadBytes(Path("pack/level06.pitmaze")), old);
    EXPECT_FALSE(std::filesystem::exists(Path("pack/level07.pitmaze")));

    // A failure at the first file has changed nothing, and says so.
    const ToolRun first = RunWithFaults({"export-all", "r.nes", "pack", "--preset", "original"},
                                        "rename:5:0:0:level01.pitmaze");
    EXPECT_EQ(first.status, 1);
    // Six files are left from the first run, yet none may be listed: the report covers what this
    // run did, not what the folder holds.
    EXPECT_EQ(Lines(first.err).back(), "No file in the folder was changed.") << first.err;
}

}  // namespace
