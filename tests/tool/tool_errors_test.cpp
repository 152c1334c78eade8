// How pitmaze-tool treats its command line, the offsets it is given or
// finds in the editor's configuration file, and files it cannot use.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pitmaze_version.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Runs the command-line tool with arguments and files that it must refuse, answer or obey, and
// checks the exit status, both outputs and the bytes left on disk. Tests that need a ROM or a
// Pitmaze.cfg write it first, then call Run and compare. Status 2 marks a request refused for its
// arguments or for want of offsets, status 1 a file that could not be used, status 0 success.
// Which offsets were taken shows in the second line that info prints: its maximum is eight times
// the level stop minus the level start.
typedef ToolTest ToolErrorsTest;

// A text shorter than `start` compares as unequal and does not throw, so an empty error output
// simply fails the check that uses this.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Only labels failure messages: {"info", "r.nes"} becomes "info r.nes", and the empty command line
// becomes an empty label.
std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

// The ROM's bytes are taken before the first case and compared once after the last, so a write by
// one of the refused commands shows up at the end. The files named as outputs must not exist by
// then either.
TEST_F(ToolErrorsTest, UsageErrorsExitWithStatusTwoAndTouchNothing)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    // Level numbers 0 and 51 stand just outside the accepted range of 1 to 50. The offset lists
    // have three and five numbers where four are needed, and a further case gives offsets and a
    // preset together. Since x.pitmaze is never made, the import with level "abc" also shows that
    // a bad number is reported ahead of a missing file, which would end with status 1.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", "r.nes"},
        {"info"},
        {"info", "r.nes", "extra"},
        {"export", "r.nes", "0", "x.pitmaze"},
        {"export", "r.nes", "51", "x.pitmaze"},
        {"import", "r.nes", "abc", "x.pitmaze"},
        {"import", "r.nes", "3"},
        {"dump", "r.nes", "-1"},
        {"dump", "r.nes", "51"},
        {"render", "r.nes", "x.png", "--level", "0"},
        {"render", "r.nes", "x.png", "--scale", "3"},
        {"render", "r.nes", "x.png", "--scale"},
        {"info", "r.nes", "--bogus"},
        {"info", "r.nes", "--level", "51"},
        {"info", "r.nes", "--scale", "2"},
        {"move", "r.nes", "3"},
        {"move", "r.nes", "0", "4"},
        {"info", "r.nes", "--preset", "huge"},
        {"info", "r.nes", "--offsets", "2A88,400A,5610"},
        {"info", "r.nes", "--offsets", "2A88,400A,5610,38E,0"},
        {"info", "r.nes", "--offsets", "2A88,400A,5610,38E", "--preset", "original"},
        {"resave", "r.nes", "--help=yes"},
        {"make-demo", "d.nes", "--preset", "original"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << Joined(arguments);
        // A usage error belongs on the error output alone, so that a script reading standard
        // output gets nothing from a refused command.
        EXPECT_EQ(run.out, "") << Joined(arguments);
        EXPECT_TRUE(StartsWith(run.err, "pitmaze-tool: ")) << run.err;
        EXPECT_NE(run.err.find("\nTry 'pitmaze-tool "), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
    EXPECT_FALSE(std::filesystem::exists(Path("x.pitmaze")));
    EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("d.nes")));
}

// The general help has to name each command listed here, and a command's own help has to be the
// same text whether --help stands before or after the command's name.
TEST_F(ToolErrorsTest, HelpIsShownForTheToolAndForEachCommand)
{
    const ToolRun general = Run({"--help"});
    ASSERT_EQ(general.status, 0);
    EXPECT_TRUE(StartsWith(general.out, "Usage: pitmaze-tool COMMAND")) << general.out;
    EXPECT_EQ(Run({"-h"}).out, general.out);

    for (const char* command :
         {"info", "export", "import", "resave", "render", "dump", "make-demo"}) {
        const ToolRun help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(StartsWith(help.out, std::string("Usage: pitmaze-tool ") + command + " "))
            << help.out;
        // The space after the name matters: without it, the line for "export-all" would also
        // satisfy the search for "export".
        EXPECT_NE(general.out.find(std::string("  ") + command + " "), std::string::npos)
            << command;
        // Help wins over missing arguments, wherever it stands.
        EXPECT_EQ(Run({"--help", command}).out, help.out) << command;
    }
}

// This test makes no ROM, and its last two command lines lack arguments that info and export need,
// so --version has to be answered before arguments are counted or files opened.
TEST_F(ToolErrorsTest, VersionIsTheProjectsWhereverItStands)
{
    // The literals are joined by the compiler, so PITMAZE_VERSION has to be a string literal
    // itself.
    const std::string expected = "pitmaze-tool " PITMAZE_VERSION "\n";
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--version"}, {"info", "--version"}, {"--version", "export", "r.nes"}}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << Joined(arguments);
        EXPECT_EQ(run.out, expected) << Joined(arguments);
        EXPECT_EQ(run.err, "") << Joined(arguments);
    }
    // The option takes no value; one given with "=" is a usage error, like "--help=yes" above.
    EXPECT_EQ(Run({"--version=1"}).status, 2);
}

// Equal pictures from two orders of the same options show that position and the "=" spelling make
// no difference. Level and scale are both set away from plain defaults by hand, so an option lost
// in one order would tend to show in the bytes.
TEST_F(ToolErrorsTest, OptionsMayStandBeforeBetweenOrAfterTheArguments)
{
    MakeRom("r.nes", VariedLevels());
    ASSERT_EQ(Run({"render", "r.nes", "a.png", "--level", "2", "--scale", "2"}).status, 0);
    ASSERT_EQ(Run({"--scale=2", "render", "r.nes", "--level=2", "b.png"}).status, 0);
    ASSERT_EQ(Run({"render", "--preset", "original", "--level", "2", "--", "r.nes", "c.png",
                   "--scale", "2"})
                  .status,
              2);  // after "--", "--scale" is an argument too many
    EXPECT_EQ(ReadBytes(Path("a.png")), ReadBytes(Path("b.png")));

    const ToolRun before = Run({"--preset", "original", "info", "r.nes"});
    const ToolRun after = Run({"info", "r.nes", "--preset=original"});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out, after.out);
}

// An accepted list is recognised by the maximum that info derives from it, a refused one by status
// 2 and the message. Either letter case and a 0x prefix are accepted; blanks, signs, empty items
// and trailing text are not.
TEST_F(ToolErrorsTest, OffsetsMustBeWholeHexadecimalNumbers)
{
    MakeRom("r.nes", VariedLevels());
    struct Case {
        std::string offsets;
        std::string maximum;  // empty: a usage error
    };
    // 2A88 is 10888 and 400A is 16394, so the first row gives 5506 bytes, or 44048 bits. In the
    // fourth row the stop 2000 lies below the start 3000 and becomes 3001, which leaves one byte,
    // or 8 bits. 80000000 is one more than the largest signed 32-bit number, 7FFFFFFF, and is
    // refused.
    const Case cases[] = {
        {"2A88,400A,5610,38E", "Maximum is 44048 bits."},
        {"0x2a88,0X400a,5610,38e", "Maximum is 44048 bits."},
        {"2A88,2A88,5610,38E", "Maximum is 8 bits."},  // the stop corrected to start + 1
        {"3000,2000,5610,38E", "Maximum is 8 bits."},
        {"2A88,400A,5610,zz", ""},
        {"2A88,,5610,38E", ""},
        {"2A88,12G4,5610,38E", ""},
        {"0x,400A,5610,38E", ""},
        {" 2A88,400A,5610,38E", ""},
        {"2A88,400A ,5610,38E", ""},
        {"2A88,400A,-10,38E", ""},
        {"+2A88,400A,5610,38E", ""},
        {"2A88,80000000,5610,38E", ""},
        {"0x2a88, 400a,5610 and more,38e", ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"info", "r.nes", "--offsets", c.offsets});
        if (c.maximum.empty()) {
            EXPECT_EQ(run.status, 2) << c.offsets;
            EXPECT_NE(run.err.find("--offsets needs four whole hexadecimal numbers"),
                      std::string::npos)
                << run.err;
            // A refused run prints no maximum, so the checks below apply to accepted offsets only.
            continue;
        }
        ASSERT_EQ(run.status, 0) << c.offsets << ": " << run.err;
        EXPECT_EQ(Lines(run.out).at(1), c.maximum) << c.offsets;
        EXPECT_EQ(run.err, "") << "offsets from the command line are not named";
    }
}

TEST_F(ToolErrorsTest, ARememberedNegativeOffsetIsTakenAsTheDialogWouldAcceptIt)
{
    // An entry left by an older editor: the dialog shows -16 as FFFFFFF0,
    // which it accepts as 7FFFFFFF, past the end of any ROM.
    MakeRom("r.nes", VariedLevels());
    // The entry sets the graphics offset alone. The other three numbers in the expected message,
    // 2A88, 400A and 38E, are the Original ones that fill the gaps.
    WriteText(Path("Pitmaze.cfg"), "0_Path=" + Path("r.nes") + "\n0_Graphic=-16\n");
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    const ToolRun run = Run({"resave", "r.nes"});
    // Status 1, not 2: the command line is in order and offsets were found, but they do not fit
    // this file.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).at(0), "pitmaze-tool: r.nes: using the offsets remembered in "
                                    "Pitmaze.cfg: 2A88,400A,7FFFFFFF,38E");
    EXPECT_EQ(Lines(run.err).at(1),
              "pitmaze-tool: r.nes: The graphics (7FFFFFFF) or palette (38E) lie past the end "
              "of the file, which is 22672 bytes long (wrong offsets, or not a ROM).");
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
}

// Covers a ROM with an entry, one without, and an entry that needs correcting, then checks that
// the tool neither rewrites the configuration file nor creates it.
TEST_F(ToolErrorsTest, WithoutOffsetsTheEditorsRememberedOnesAreUsedAndTheFileIsOnlyRead)
{
    MakeRom("known.nes", VariedLevels(), kExpandedOffsets);
    MakeRom("other.nes", VariedLevels());
    // The configuration file beside the (copied) tool, as the editor
    // writes it for the full path of known.nes.
    const std::string config = "0_Path=" + Path("known.nes")
        + "\n"
          "0_LevStrt=16\n0_LevStop=16400\n0_Graphic=38416\n0_Palette=17294\n";
    WriteText(Path("Pitmaze.cfg"), config);

    const ToolRun known = Run({"info", "known.nes"});
    ASSERT_EQ(known.status, 0) << known.err;
    // The entry's numbers are decimal, unlike those of --offsets: 16400 minus 16 is 16384 bytes,
    // or 131072 bits.
    EXPECT_EQ(Lines(known.out).at(1), "Maximum is 131072 bits.");
    const ToolRun other = Run({"info", "other.nes"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(Lines(other.out).at(1), "Maximum is 44048 bits.");
    // A remembered level stop at or below the start is corrected as the
    // dialog corrects it when accepted.
    WriteText(Path("Pitmaze.cfg"), "0_Path=" + Path("other.nes") + "\n0_LevStop=5\n");
    // The entry has no start, so the Original 10888 applies. The stop 5 is below it and becomes
    // 10889: one byte, 8 bits.
    EXPECT_EQ(Lines(Run({"info", "other.nes"}).out).at(1), "Maximum is 8 bits.");

    // No run of the tool writes the file.
    ASSERT_EQ(Run({"resave", "known.nes", "--preset", "expanded"}).status, 0);
    EXPECT_EQ(ReadText(Path("Pitmaze.cfg")), "0_Path=" + Path("other.nes") + "\n0_LevStop=5\n");
    // Removing the file covers the other half of the rule: a run that finds no configuration must
    // not leave a new one behind.
    std::filesystem::remove(Path("Pitmaze.cfg"));
    ASSERT_EQ(Run({"info", "known.nes"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(Path("Pitmaze.cfg")));
}

// An entry counts only if its path leads to the same file as the ROM argument, however either is
// spelt. Without one, info falls back to the Original offsets and says so, while resave, which
// would write, refuses.
TEST_F(ToolErrorsTest, OnlyAnEntryForThisVeryFileLendsItsOffsets)
{
    // Two ROMs named game.nes: one here, one in real/. "link" leads to
    // real/sub, so link/../game.nes is real/game.nes, although its spelling
    // says ./game.nes; "alias" leads to real itself.
    MakeRom("game.nes", VariedLevels());
    std::filesystem::create_directories(Path("real/sub"));
    MakeRom("real/game.nes", VariedLevels());
    // The target of a relative link is resolved from the folder that holds the link, so this leads
    // to real/sub beside it.
    std::filesystem::create_directory_symlink("real/sub", Path("link"));
    std::filesystem::create_directory_symlink("real", Path("alias"));
    // Resolved by the system rather than put together from Path, since the test folder itself may
    // lie behind a link.
    const std::string realGame = std::filesystem::canonical(Path("real/game.nes")).string();
    // An empty path leaves out the _Path line and yields a level stop that belongs to no file.
    auto entry = [](int index, const std::string& path, int levelStop) {
        const std::string i = std::to_string(index);
        return (path.empty() ? "" : i + "_Path=" + path + "\n") + i
            + "_LevStop=" + std::to_string(levelStop) + "\n";
    };
    // Entries 0 to 998 have paths only; slot 999 adds the stop 15000. Were that slot lent to
    // game.nes, the maximum would be (15000 - 10888) * 8 = 32896 bits instead of the expected
    // 44048.
    std::string full;  // 999 other ROMs, and the shared last slot of another
    for (int index = 0; index < 999; ++index)
        full += std::to_string(index) + "_Path=/elsewhere/" + std::to_string(index) + ".nes\n";
    full += entry(999, "/elsewhere/last.nes", 15000);

    const std::string remembered = "using the offsets remembered in Pitmaze.cfg: ";
    const std::string original =
        "using the \"Original\" offsets (none given, none remembered): 2A88,400A,5610,38E";
    const struct {
        const char* what;
        std::string config;
        std::string rom;
        std::string maximum;
        std::string label;
    } cases[] = {
        {"its own entry", entry(0, Path("game.nes"), 15000), "game.nes",
         "Maximum is 32896 bits.", remembered + "2A88,3A98,5610,38E"},
        {"the entry of the file the spelling suggests", entry(0, Path("game.nes"), 15000),
         "link/../game.nes", "Maximum is 44048 bits.", original},
        {"an entry by the resolved path", entry(0, realGame, 16000), "link/../game.nes",
         "Maximum is 40896 bits.", remembered + "2A88,3E80,5610,38E"},
        {"an entry spelt through a linked folder", entry(0, Path("alias/game.nes"), 16000),
         "alias/game.nes", "Maximum is 40896 bits.", remembered + "2A88,3E80,5610,38E"},
        {"the shared last slot", full, "game.nes", "Maximum is 44048 bits.", original},
        {"numbers without a path", entry(0, "", 15000), "game.nes", "Maximum is 44048 bits.",
         original},
    };
    for (const auto& c : cases) {
        WriteText(Path("Pitmaze.cfg"), c.config);
        const ToolRun run = Run({"info", c.rom});
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(Lines(run.out).at(1), c.maximum) << c.what;
        // The whole error output is compared: a successful run prints exactly one line, which
        // names the ROM as it was spelt on the command line and the offsets in use.
        EXPECT_EQ(run.err, "pitmaze-tool: " + c.rom + ": " + c.label + "\n") << c.what;
    }

    // Without its own entry, a ROM is not written at all: no stream lands
    // at another ROM's level start.
    WriteText(Path("Pitmaze.cfg"), "0_Path=" + Path("game.nes") + "\n0_LevStrt=12000\n");
    const std::vector<uint8_t> real = ReadBytes(Path("real/game.nes"));
    // The entry is for the other game.nes, so this ROM has no offsets of its own. Its unchanged
    // bytes show that neither the remembered start 12000 nor the Original offsets were used for
    // writing.
    const ToolRun resave = Run({"resave", "link/../game.nes"});
    EXPECT_EQ(resave.status, 2) << resave.err;
    EXPECT_EQ(ReadBytes(Path("real/game.nes")), real);
}

// Each failure must give the name as typed and the system's reason, with nothing on standard
// output. The folder cases also show that --force does not let a picture replace a folder.
TEST_F(ToolErrorsTest, FailuresNameTheFileAndTheReasonAndExitWithStatusOne)
{
    MakeRom("r.nes", VariedLevels());
    std::filesystem::create_directory(Path("folder.nes"));
    std::filesystem::create_symlink("/dev/full", Path("full.nes"));
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
        std::string reason;  // the system's reason, or the message's second line
    };
    const Case cases[] = {
        {{"info", "missing.nes"},
         "pitmaze-tool: missing.nes: Unable to open ROM for reading.",
         "No such file or directory"},
        {{"dump", "folder.nes"},
         "pitmaze-tool: folder.nes: Unable to open ROM for reading.",
         "Is a directory"},
        // A device is no ROM: refused before it is opened.
        {{"resave", "full.nes"},
         "pitmaze-tool: full.nes: Unable to open ROM for reading.",
         "not a regular file"},
        {{"import", "r.nes", "4", "missing.pitmaze"},
         "pitmaze-tool: missing.pitmaze: Unable to load exported level.",
         "No such file or directory"},
        {{"export", "r.nes", "4", "no/such/folder/x.pitmaze"},
         "pitmaze-tool: no/such/folder/x.pitmaze: Unable to save exported level.",
         "No such file or directory"},
        {{"render", "r.nes", "folder.nes"},
         "pitmaze-tool: folder.nes: It is a folder, not a file; nothing was written.",
         ""},
        {{"render", "r.nes", "folder.nes", "--force"},
         "pitmaze-tool: folder.nes: It is a folder, not a file; nothing was written.",
         ""},
        {{"make-demo", "no/such/folder/d.nes"},
         "pitmaze-tool: no/such/folder/d.nes: Unable to write the demo ROM.",
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (arguments[0] != "make-demo") {
            arguments.push_back("--preset");
            arguments.push_back("original");
        }
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 1) << Joined(arguments);
        EXPECT_EQ(run.out, "") << Joined(arguments);
        EXPECT_EQ(Lines(run.err).at(0), c.firstLine) << run.err;
        // An empty reason is found at position 0, so this check asks nothing of the cases that
        // have none.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // "Bad file descriptor" would be the reason of some later call on a file that never
        // opened, not the reason the user needs.
        EXPECT_EQ(run.err.find("descriptor"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("read-only"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
}

}  // namespace
