// What pitmaze-tool refuses to do to a ROM and to other files: outputs
// that are the ROM or files of another kind, ROMs that do not hold their
// offsets' regions, writes without known offsets, pipes, standard output
// that cannot be written, and names that are not UTF-8.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rom/level_file.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"
#include "tool/png_writer.h"

namespace {

// The typedef gives these tests a suite name of their own while they use ToolTest unchanged. They
// follow one pattern: put files into the fixture's folder, keep the ROM's bytes, run the tool,
// then compare exit status, error text and files with what was there before.
typedef ToolTest ToolSafetyTest;

// Labels a failed check inside a loop with the command line that caused it: {"export", "game.nes"}
// becomes "export game.nes".
std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

// A file that is a PNG picture by its first bytes.
std::vector<uint8_t> PngStart()
{
    std::vector<uint8_t> bytes(kPngSignature, kPngSignature + sizeof kPngSignature);
    // Three bytes are too few for even one PNG chunk, so the file passes a check of the signature
    // but could not be decoded. The case where render replaces it without --force relies on that.
    bytes.insert(bytes.end(), {1, 2, 3});
    return bytes;
}

TEST_F(ToolSafetyTest, OutputsAreNeverTheRomAndReplaceOnlyTheirOwnKindWithoutForce)
{
    MakeRom("game.nes", VariedLevels());
    // Every later comparison is with this copy, so it has to be read before the first run of the
    // tool.
    const std::vector<uint8_t> rom = ReadBytes(Path("game.nes"));
    // The symbolic link's target is resolved from the folder that holds the link, so the bare name
    // is right here. The hard link needs both full paths, since those are resolved from the test's
    // own working directory.
    std::filesystem::create_symlink("game.nes", Path("link.nes"));
    std::filesystem::create_hard_link(Path("game.nes"), Path("hard.nes"));
    // Needed for the spelling "./sub/../game.nes", which the system resolves only when "sub"
    // exists.
    std::filesystem::create_directory(Path("sub"));

    struct Case {
        std::vector<std::string> arguments;
        std::string existing;  // what the output held before ("" for nothing)
        bool written;
        std::string message;  // part of the error, when refused
    };
    // As long as a level file but with meaningless content. Export is expected to replace it
    // without --force, while render and make-demo must refuse to.
    const std::string level408(408, 'L');
    const std::vector<uint8_t> pngStart = PngStart();
    const std::string png(pngStart.begin(), pngStart.end());
    const Case cases[] = {
        // The output is the ROM, however spelt: refused even with --force.
        {{"export", "game.nes", "3", "game.nes"}, "", false, "It is the ROM game.nes itself"},
        {{"export", "game.nes", "3", "./sub/../game.nes", "--force"}, "", false, "itself"},
        {{"render", "game.nes", "link.nes", "--force"}, "", false, "itself"},
        {{"render", "link.nes", "hard.nes"}, "", false, "itself"},
        {{"export", "game.nes", "3", Path("game.nes")}, "", false, "itself"},
        // Files of the kind being written are replaced, others need --force.
        {{"export", "game.nes", "3", "out"}, level408, true, ""},
        {{"export", "game.nes", "3", "out"}, "notes", false, "is not a level file"},
        {{"export", "game.nes", "3", "out", "--force"}, "notes", true, ""},
        {{"export", "game.nes", "3", "out"}, png, false, "is not a level file"},
        {{"render", "game.nes", "out"}, png, true, ""},
        {{"render", "game.nes", "out"}, level408, false, "is not a PNG picture"},
        {{"render", "game.nes", "out", "--force"}, "notes", true, ""},
        {{"make-demo", "out"}, "", true, ""},
        {{"make-demo", "out"}, level408, false, "The file exists; use --force"},
        {{"make-demo", "out", "--force"}, level408, true, ""},
    };
    // Each case stands alone: "out" is removed and, if the case asks for it, written afresh, so
    // nothing written by one case decides the next.
    for (const Case& c : cases) {
        std::filesystem::remove(Path("out"));
        if (!c.existing.empty())
            WriteText(Path("out"), c.existing);
        std::vector<std::string> arguments = c.arguments;
        // make-demo reads no ROM and so gets no offsets. The others get a preset, so that missing
        // offsets can't be the reason for a refusal.
        if (arguments[0] != "make-demo") {
            arguments.push_back("--preset");
            arguments.push_back("original");
        }
        const ToolRun run = Run(arguments);
        // Checked after successful runs too: no output may reach the ROM, whether by its name or
        // through one of the links.
        EXPECT_EQ(ReadBytes(Path("game.nes")), rom) << Joined(arguments);
        if (c.written) {
            EXPECT_EQ(run.status, 0) << Joined(arguments) << ": " << run.err;
            EXPECT_NE(ReadText(Path("out")), c.existing) << Joined(arguments);
        } else {
            EXPECT_EQ(run.status, 1) << Joined(arguments);
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            // The cases aimed at the ROM itself have no "out" to compare; the check of the ROM's
            // bytes covers them.
            if (!c.existing.empty()) {
                EXPECT_EQ(ReadText(Path("out")), c.existing) << Joined(arguments);
            }
        }
    }
    // A render that replaced the name instead of refusing would leave a regular file here, with
    // the ROM's bytes still intact.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.nes")));
}

TEST_F(ToolSafetyTest, RomsThatDoNotHoldTheRangeAreWrittenOnlyWithForce)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    // The range 2A88-9000 reaches past the file's 22672 bytes.
    const std::vector<std::string> offsets = {"--offsets", "2A88,9000,5610,38E"};
    // In decimal the range runs from 10888, which is inside the 22672 bytes, to 36864, which is
    // not. Only the end of the range is wrong.
    const std::string text = "The level range 2A88-9000 lies past the end of the file, which is "
                             "22672 bytes long (wrong offsets, or not a ROM).";
    // Exactly a level file's size, so that the import below can be refused only for the range.
    WriteBytes(Path("one.pitmaze"), std::vector<uint8_t>(408, 1));

    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"resave", "r.nes"},
          std::vector<std::string>{"import", "r.nes", "2", "one.pitmaze"}}) {
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.end(), offsets.begin(), offsets.end());
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 1) << Joined(arguments);
        EXPECT_EQ(run.err, "pitmaze-tool: r.nes: " + text
                               + "\nNothing was written; use --force to write it all the same.\n");
        EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
    }

    // Read commands go on and say so.
    std::vector<std::string> info = {"info", "r.nes"};
    info.insert(info.end(), offsets.begin(), offsets.end());
    const ToolRun read = Run(info);
    EXPECT_EQ(read.status, 0);
    // The same sentence as in the refusal, now marked as a warning and without the line about
    // --force, since info writes nothing.
    EXPECT_EQ(read.err, "pitmaze-tool: r.nes: warning: " + text + "\n");

    std::vector<std::string> forced = {"resave", "r.nes", "--force"};
    forced.insert(forced.end(), offsets.begin(), offsets.end());
    EXPECT_EQ(Run(forced).status, 0);
    // The forced save must not stretch the file to the range's end: it stays at 22672 bytes and
    // doesn't grow to 36864.
    EXPECT_EQ(ReadBytes(Path("r.nes")).size(), rom.size()) << "the stream ends inside the file";
}

TEST_F(ToolSafetyTest, WriteCommandsNeedOffsetsFromTheCommandLineOrTheConfiguration)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    WriteBytes(Path("one.pitmaze"), std::vector<uint8_t>(408, 1));
    const std::string refusal =
        "pitmaze-tool: r.nes: no offsets given and none remembered for this ROM; add --offsets "
        "START,STOP,GRAPHICS,PALETTE or --preset original|expanded\n";
    EXPECT_EQ(Run({"resave", "r.nes"}).err, refusal);
    const ToolRun import = Run({"import", "r.nes", "1", "one.pitmaze"});
    // Missing offsets end in status 2, whereas a ROM refused for its content ends in 1. Scripts
    // can tell the two apart.
    EXPECT_EQ(import.status, 2);
    EXPECT_EQ(import.err, refusal);
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);

    // Read commands use "Original" and say so.
    const ToolRun dump = Run({"dump", "r.nes", "1"});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "pitmaze-tool: r.nes: using the \"Original\" offsets (none given, none "
                        "remembered): 2A88,400A,5610,38E\n");

    // An entry of the editor's is enough, and is named.
    WriteText(Path("Pitmaze.cfg"), "0_Path=" + Path("r.nes") + "\n");
    const ToolRun resave = Run({"resave", "r.nes"});
    EXPECT_EQ(resave.status, 0) << resave.err;
    EXPECT_EQ(resave.err, "pitmaze-tool: r.nes: using the offsets remembered in Pitmaze.cfg: "
                          "2A88,400A,5610,38E\n");
}

TEST_F(ToolSafetyTest, APipeIsRefusedAsARomBeforeItIsOpened)
{
    // Opening a FIFO for reading waits for a writer: the tool would hang.
    ASSERT_EQ(mkfifo(Path("pipe.nes").c_str(), 0600), 0);
    // One command that reads and one that writes. Both must stop at the same point, so resave also
    // reports that it can't open the ROM for reading.
    for (const char* command : {"info", "resave"}) {
        const ToolRun run = Run({command, "pipe.nes", "--preset", "original"});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err, "pitmaze-tool: pipe.nes: Unable to open ROM for reading.\n"
                           "It is not a regular file (a pipe, a device or a socket).\n");
    }
}

TEST_F(ToolSafetyTest, AFailedWriteToStandardOutputFailsTheRun)
{
    MakeRom("r.nes", VariedLevels());
    // The status depends on the command even when only its help is printed: "check --help" fails
    // with 2, "render --help" with 1.
    const struct {
        std::vector<std::string> arguments;
        int status;  // check and diff: 1 would mean "different"
    } cases[] = {
        {{"dump", "r.nes", "--preset", "original"}, 1},
        {{"info", "r.nes", "--preset", "original"}, 1},
        {{"--help"}, 1},
        {{"render", "--help"}, 1},
        {{"check", "r.nes", "--preset", "original"}, 2},
        {{"diff", "r.nes", "r.nes", "--preset", "original"}, 0},  // prints nothing
        {{"check", "--help"}, 2},
    };
    for (const auto& c : cases) {
        // On Linux each write to /dev/full fails with ENOSPC, the "No space left on device" below.
        // Short output may sit in a buffer until it is flushed, so the tool can settle its status
        // only after the flush.
        const ToolRun run = Run(c.arguments, "/dev/full");
        EXPECT_EQ(run.status, c.status) << Joined(c.arguments);
        // Comparing a ROM with itself gives no output, so there is no write that could fail and
        // the run succeeds.
        if (c.status != 0) {
            EXPECT_EQ(run.err, "pitmaze-tool: error writing to standard output: No space left "
                               "on device\n");
        }
    }
}

TEST_F(ToolSafetyTest, ImportsTakeOnlyFilesOfALevelFilesSizeWithoutForce)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    WriteBytes(Path("empty"), {});
    // 407 and 409 are the nearest sizes on either side of 408, so a check that is off by one byte
    // shows up here.
    WriteBytes(Path("short"), std::vector<uint8_t>(407, 1));
    WriteBytes(Path("long"), std::vector<uint8_t>(409, 1));
    WriteText(Path("patch.ips"), std::string("PATCH\x00\x00\x10\x00\x01\x05EOF", 14));
    const struct {
        std::string file;
        std::string size;
    } cases[] = {
        {"empty", "0"}, {"short", "407"}, {"long", "409"}, {"patch.ips", "14"}, {"r.nes", "22672"},
    };
    for (const auto& c : cases) {
        // The refused run comes first, while the ROM is untouched; the forced run then changes
        // slot 5 of the same file.
        const ToolRun refused = Run({"import", "r.nes", "5", c.file, "--preset", "original"});
        EXPECT_EQ(refused.status, 1) << c.file;
        EXPECT_EQ(refused.err, "pitmaze-tool: " + c.file + ": It is " + c.size
                                   + " bytes, not a 408-byte level file.\nUse --force to import "
                                     "it all the same.\nThe ROM is left as it was.\n");
        EXPECT_EQ(ReadBytes(Path("r.nes")), rom) << c.file;

        // With --force, read as the editor reads any file: padded or cut.
        const ToolRun forced =
            Run({"import", "r.nes", "5", c.file, "--preset", "original", "--force"});
        EXPECT_EQ(forced.status, 0) << c.file << ": " << forced.err;
        LevelSet levels;
        RomGraphics graphics;
        ASSERT_EQ(Load("r.nes", levels, graphics).status, LoadStatus::Loaded);
        // For r.nes this reads the ROM after the import. That does no harm: the level range begins
        // at 10888, far past the 408 bytes to which a longer file is cut.
        const std::vector<uint8_t> bytes = ReadBytes(Path(c.file));
        const LevelRecord expected = LevelFromFileBytes(bytes.data(), bytes.size());
        // Slots count from 1 on the command line and from 0 in the array, so slot 5 is levels[4].
        EXPECT_EQ(std::vector<uint8_t>(levels.levels[4].cells, levels.levels[4].cells + kMapCells),
                  std::vector<uint8_t>(expected.cells, expected.cells + kMapCells))
            << c.file;
        // Puts the ROM back, or the next file's refused import would be compared with a ROM that
        // already holds this one's level.
        WriteBytes(Path("r.nes"), rom);
    }
}

TEST_F(ToolSafetyTest, ImportAllChecksEveryFileBeforeItChangesASlot)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    std::filesystem::create_directory(Path("pack"));
    uint8_t level[kLevelFileBytes];
    // level01 is a valid file. That it isn't imported in the first two runs shows that one bad
    // file holds back the whole folder.
    LevelToFileBytes(EmptyLevels().levels[0], level);
    WriteBytes(Path("pack/level01.pitmaze"), std::vector<uint8_t>(level, level + kLevelFileBytes));
    WriteBytes(Path("pack/level07.pitmaze"), {});
    // The link's target is never created, so there are no bytes to import, with or without
    // --force.
    std::filesystem::create_symlink("nowhere.pitmaze", Path("pack/level40.pitmaze"));

    const std::vector<std::string> importAll = {"import-all", "r.nes", "pack", "--preset",
                                                "original"};
    ToolRun run = Run(importAll);
    EXPECT_EQ(run.status, 1);
    // Both bad files are reported in one run, not just the first, and the closing line counts
    // them.
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{
                                  "pitmaze-tool: pack/level07.pitmaze: It is 0 bytes, not a "
                                  "408-byte level file.",
                                  "Use --force to import it all the same.",
                                  "pitmaze-tool: pack/level40.pitmaze: Unable to load exported "
                                  "level.",
                                  "It is a symbolic link to a file that does not exist.",
                                  "pitmaze-tool: pack: 2 level files cannot be imported; nothing "
                                  "was imported and the ROM is left as it was.",
                              }));
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);

    // --force takes the empty file, never the link that leads nowhere.
    std::vector<std::string> forced = importAll;
    forced.push_back("--force");
    run = Run(forced);
    EXPECT_EQ(run.status, 1);
    // The count drops from 2 to 1 because the empty file is now accepted. Levels 1 and 7 could
    // both be imported, yet the ROM must still stay as it was.
    EXPECT_NE(run.err.find("1 level file cannot be imported"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);

    std::filesystem::remove(Path("pack/level40.pitmaze"));
    run = Run(forced);
    EXPECT_EQ(run.status, 0) << run.err;
    // The number in the file's name picks the slot. Level 7 is listed although its file is empty,
    // since that replaces what the slot held.
    EXPECT_EQ(run.out, "Changed levels: 1, 7\n");
}

TEST_F(ToolSafetyTest, AFileThatBeginsAsAnInesRomIsReplacedOnlyByARom)
{
    MakeRom("game.nes", VariedLevels());
    // A patch from the ROM to itself, made up front for the apply-patch case, whose result is then
    // a ROM again.
    ASSERT_EQ(Run({"make-patch", "game.nes", "game.nes", "p.ips"}).status, 0);
    // A ROM of another game: the iNES signature, then anything.
    const std::string ines = std::string("NES\x1A", 4) + std::string(408 - 4, 'R');
    const struct {
        std::vector<std::string> arguments;
        bool written;
    } cases[] = {
        {{"render", "game.nes", "out", "--force"}, false},
        {{"export", "game.nes", "3", "out", "--force"}, false},  // 408 bytes, as a level file
        {{"dump", "game.nes", "-o", "out", "--force"}, false},
        {{"make-patch", "game.nes", "game.nes", "out", "--force"}, false},
        {{"export-all", "game.nes", "pack", "--force"}, false},
        {{"render", "game.nes", "out"}, false},
        {{"make-demo", "out", "--force"}, true},
        {{"apply-patch", "game.nes", "p.ips", "out", "--force"}, true},
    };
    std::filesystem::create_directory(Path("pack"));
    for (const auto& c : cases) {
        // export-all writes many files into a folder, so the ROM is planted under the name of one
        // of them, level12.
        const bool toPack = c.arguments[0] == "export-all";
        const std::string out = toPack ? Path("pack/level12.pitmaze") : Path("out");
        WriteText(out, ines);
        std::vector<std::string> arguments = c.arguments;
        // These three commands are run without offsets; the rest need them to find the levels.
        if (arguments[0] != "make-demo" && arguments[0] != "make-patch"
            && arguments[0] != "apply-patch")
            arguments.insert(arguments.end(), {"--preset", "original"});
        const ToolRun run = Run(arguments);
        if (c.written) {
            EXPECT_EQ(run.status, 0) << Joined(arguments) << ": " << run.err;
            EXPECT_NE(ReadText(out), ines) << Joined(arguments);
            continue;
        }
        EXPECT_EQ(run.status, 1) << Joined(arguments);
        EXPECT_EQ(run.err, "pitmaze-tool: " + std::string(toPack ? "pack/level12.pitmaze" : "out")
                               + ": It is a ROM (it begins with \"NES\" and byte 1A), which "
                                 "only a ROM may replace, even with --force; nothing was "
                                 "written.\n");
        EXPECT_EQ(ReadText(out), ines) << Joined(arguments);
        // This matters for export-all: level01 comes before level12, so its absence shows that the
        // outputs are checked before the first one is written.
        EXPECT_FALSE(std::filesystem::exists(Path("pack/level01.pitmaze")));
    }
}

TEST_F(ToolSafetyTest, NamesThatAreNotUtf8AreUsedAsTheyAre)
{
    // The bytes FF and FE occur nowhere in valid UTF-8, so a tool that converts these names to
    // text and back would lose or change them.
    const std::string rom = "bad\xff.nes";
    const std::string level = "level\xfe.pitmaze";
    const std::string picture = "pic\xff.png";
    ToolRun run = Run({"make-demo", rom});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(std::filesystem::is_regular_file(Path(rom)));
    const std::vector<uint8_t> before = ReadBytes(Path(rom));

    run = Run({"export", rom, "4", level, "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path(level)).size(), 408u);
    run = Run({"import", rom, "9", level, "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Level 4 went out to the file and came back into slot 9, so the ROM differs only if both
    // names led to the right files.
    EXPECT_NE(ReadBytes(Path(rom)), before);
    run = Run({"render", rom, picture, "--level", "9", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;

    // Nothing else was created: no file under a converted name.
    size_t files = 0;
    // The folder also holds the tool's own binary, which is left out of the count. Each other
    // entry adds 1.
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        files += entry.path().filename() != "pitmaze-tool";
    // The ROM, the level and the picture. A copy under a converted name would be a fourth.
    EXPECT_EQ(files, 3u);
    EXPECT_TRUE(std::filesystem::exists(Path(picture)));
}

TEST_F(ToolSafetyTest, ReplacedOutputsKeepTheirLinkAndPermissionBits)
{
    MakeRom("game.nes", VariedLevels());
    std::filesystem::create_directory(Path("real"));
    WriteBytes(Path("real/game.nes"), ReadBytes(Path("game.nes")));
    // 0640 is neither the 0644 that a new file gets under the common umask 022 nor the 0600 of a
    // typical temporary file, so bits that were not carried over would show.
    ASSERT_EQ(chmod(Path("real/game.nes").c_str(), 0640), 0);
    std::filesystem::create_symlink("real/game.nes", Path("link.nes"));

    // The tool is given the link's name. Renaming a new file onto that name would replace the link
    // and leave real/game.nes with its old bytes.
    const ToolRun run = Run({"resave", "link.nes", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.nes")));
    struct stat info;
    ASSERT_EQ(stat(Path("real/game.nes").c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    size_t files = 0;
    // "real" was made for this test and holds only the ROM, so a second regular file could come
    // only from the save.
    for (const auto& entry : std::filesystem::directory_iterator(Path("real")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

}  // namespace
