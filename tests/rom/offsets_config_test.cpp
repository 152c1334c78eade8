/*
 * Checks the configuration that remembers four offsets for each ROM path, as numbered entries of
 * keys such as 0_Path and 0_LevStrt. A lookup goes up from index 0 to the entry with the same path
 * or to the first index without a path, and a write uses the index found the same way. The fixture
 * keeps one file in a scratch folder, which tests change either through Write or directly as text,
 * and then read back. The last tests check where the file is placed, beside the program or in the
 * user's folder.
 */
#include "rom/offsets_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "tests/rom/offsets_matchers.h"
#include "tests/support/scratch_dir.h"

namespace {

// The values are in the order level start, level stop, graphics, palette. They differ from each
// other and from the defaults, so a swapped field or a wrong fallback shows.
const RomOffsets kSomeOffsets = {100, 200, 300, 400};
const RomOffsets kOtherOffsets = {1, 2, 3, 4};

// Gives each test a scratch folder and the path of a configuration in it. The file itself does not
// exist until a test writes it. Each Read and Write passes through the file, as no configuration
// object is kept between calls.
class OffsetsConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_toolkit.IsOk());
        ASSERT_TRUE(m_dir.IsOk());
        m_config = m_dir.WxFile("Pitmaze.cfg");
    }

    RomOffsets Read(const wxString& romPath)
    {
        // Starts from -1 in each field, so one that the reader leaves unset cannot pass for a
        // default. The reader's return value is dropped here; tests that need it call
        // ReadRomOffsetsFrom themselves.
        RomOffsets offsets = {-1, -1, -1, -1};
        ReadRomOffsetsFrom(m_config, romPath, offsets);
        return offsets;
    }

    bool Write(const wxString& romPath, const RomOffsets& offsets)
    {
        return WriteRomOffsetsTo(m_config, romPath, offsets);
    }

    // The file's text, its lines ended by "\n" (the toolkit writes the
    // system's line ends: "\r\n" on Windows).
    std::string Text()
    {
        std::string text = ReadText(m_dir.File("Pitmaze.cfg"));
        // Erasing the "\r" leaves `at` on the "\n", so the search goes on from there and no pair
        // is missed.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.erase(at, 1);
        return text;
    }
    // Bypasses the toolkit, so a test can store text that the toolkit itself would never write.
    void SetText(const std::string& text) { WriteText(m_dir.File("Pitmaze.cfg"), text); }

    // Replaces the line that starts with `key` "=" by `line` (removes it
    // when `line` is empty).
    void ReplaceLine(const std::string& key, const std::string& line)
    {
        std::string text = Text();
        const size_t at = text.find(key + "=");
        // A failed ASSERT returns from this helper only; the calling test goes on with the file
        // unchanged.
        ASSERT_NE(at, std::string::npos) << key;
        const size_t end = text.find('\n', at);
        // The range includes the line's "\n", so removing a line leaves no blank one behind.
        text.replace(at, end + 1 - at, line.empty() ? "" : line + "\n");
        SetText(text);
    }

    wxInitializer m_toolkit;  // the configuration class asks for standard paths
    ScratchDir m_dir;
    wxString m_config;
};

TEST_F(OffsetsConfigTest, NoFileGivesTheDefaultsAndCreatesNothing)
{
    EXPECT_EQ(Read("/roms/a.nes"), kOriginalOffsets);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("Pitmaze.cfg")));

    // A folder of that name is no configuration file either.
    std::filesystem::create_directory(m_dir.File("Pitmaze.cfg"));
    EXPECT_EQ(Read("/roms/a.nes"), kOriginalOffsets);
}

TEST_F(OffsetsConfigTest, FirstWriteCreatesEntryZero)
{
    ASSERT_TRUE(Write("/roms/a.nes", kOriginalOffsets));
    // The whole text is compared, which fixes the key names, their order and the default numbers.
    // Files already stored by users depend on the key names.
    EXPECT_EQ(Text(),
              "0_Path=/roms/a.nes\n"
              "0_LevStrt=10888\n"
              "0_LevStop=16394\n"
              "0_Graphic=22032\n"
              "0_Palette=910\n");
    EXPECT_EQ(Read("/roms/a.nes"), kOriginalOffsets);
}

TEST_F(OffsetsConfigTest, EachRomHasItsOwnEntry)
{
    ASSERT_TRUE(Write("/roms/a.nes", kSomeOffsets));
    ASSERT_TRUE(Write("/roms/b.nes", kOtherOffsets));
    // The first index without a path is 1, so the second ROM goes there.
    EXPECT_NE(Text().find("1_Path=/roms/b.nes\n1_LevStrt=1\n"), std::string::npos) << Text();
    EXPECT_EQ(Read("/roms/a.nes"), kSomeOffsets);
    EXPECT_EQ(Read("/roms/b.nes"), kOtherOffsets);
    EXPECT_EQ(Read("/roms/c.nes"), kOriginalOffsets);

    // Writing again updates the entry in place.
    ASSERT_TRUE(Write("/roms/a.nes", kExpandedOffsets));
    // The second write for a.nes finds entry 0 by its path. The entry of b.nes must stay as it
    // was, and no index 2 may appear.
    EXPECT_EQ(Read("/roms/a.nes"), kExpandedOffsets);
    EXPECT_EQ(Read("/roms/b.nes"), kOtherOffsets);
    EXPECT_EQ(Text().find("2_Path"), std::string::npos);
}

TEST_F(OffsetsConfigTest, LetterCaseMakesAnotherEntry)
{
    ASSERT_TRUE(Write("/roms/Game.nes", kSomeOffsets));
    // Paths are compared with their letter case, so game.nes does not find the entry of Game.nes
    // and gets the defaults.
    EXPECT_EQ(Read("/roms/game.nes"), kOriginalOffsets);
    ASSERT_TRUE(Write("/roms/game.nes", kOtherOffsets));
    EXPECT_NE(Text().find("1_Path=/roms/game.nes\n"), std::string::npos);
    EXPECT_EQ(Read("/roms/Game.nes"), kSomeOffsets);
}

TEST_F(OffsetsConfigTest, ExtremeAndNegativeValuesRoundTrip)
{
    // Offsets are stored without a range check: negative values and both ends of the 32-bit range
    // must come back unchanged.
    const RomOffsets extreme = {-16, INT32_MIN, INT32_MAX, -1};
    ASSERT_TRUE(Write("/roms/a.nes", extreme));
    EXPECT_NE(Text().find("0_LevStrt=-16\n0_LevStop=-2147483648\n0_Graphic=2147483647\n"
                          "0_Palette=-1\n"),
              std::string::npos)
        << Text();
    EXPECT_EQ(Read("/roms/a.nes"), extreme);
}

TEST_F(OffsetsConfigTest, ABadValueFallsBackAlone)
{
    // Only a whole decimal number that fits 32 bits is accepted. 0x2A88 would be 10888 but is
    // refused as hexadecimal, 5abc is not cut down to 5, and 2147483648 is one too large.
    const struct {
        const char* stored;
        bool accepted;
        int32_t value;
    } cases[] = {
        {"abc", false, 0},
        {"0x2A88", false, 0},
        {"99999999999", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"12 34", false, 0},
        {"1.5", false, 0},
        {"5abc", false, 0},
        {"-", false, 0},
        {"\"\"", false, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"+42", true, 42},
        {"007", true, 7},
        {"\"  42\t \"", true, 42},  // quoted, so the spaces reach the number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Rewrites all four numbers of entry 0, so the bad value of the case before is gone.
        ASSERT_TRUE(Write("/roms/a.nes", kSomeOffsets));
        ReplaceLine("0_LevStop", std::string("0_LevStop=") + c.stored);
        RomOffsets expected = kSomeOffsets;
        // A refused value gives the default 16394 and not the 200 that stood there before. The
        // other three numbers keep their stored values.
        expected.levelStop = c.accepted ? c.value : kOriginalOffsets.levelStop;
        EXPECT_EQ(Read("/roms/a.nes"), expected);
    }

    // A missing number key gives its default too.
    ASSERT_TRUE(Write("/roms/a.nes", kSomeOffsets));
    ReplaceLine("0_Palette", "");
    EXPECT_EQ(Read("/roms/a.nes"), (RomOffsets{100, 200, 300, kOriginalOffsets.paletteOffset}));
}

TEST_F(OffsetsConfigTest, ReadingNeverRewritesTheFile)
{
    // The comment and the odd spacing would not survive if the toolkit wrote the file out again,
    // so an unchanged text proves that it was not saved. The three missing numbers come from the
    // defaults.
    const std::string text = "# kept as typed\n0_Path = /roms/a.nes\n0_LevStrt =  77  \n";
    SetText(text);
    EXPECT_EQ(Read("/roms/a.nes"), (RomOffsets{77, 16394, 22032, 910}));
    // A lookup that finds no entry must not add one either.
    EXPECT_EQ(Read("/roms/other.nes"), kOriginalOffsets);
    EXPECT_EQ(Text(), text);
}

TEST_F(OffsetsConfigTest, AFileFarLargerThanAnyConfigurationIsNeitherParsedNorRewritten)
{
    // A valid entry, then more than 4 MB of comment lines.
    std::string text = "0_Path=/roms/a.nes\n0_LevStrt=77\n";
    const std::string filler = "# " + std::string(1000, 'x') + "\n";
    // Each filler line has 1003 bytes, so the loop stops shortly after the text passes 4194304
    // bytes.
    while (text.size() <= 4u * 1024 * 1024)
        text += filler;
    SetText(text);
    wxLogNull quiet;  // the refusal is logged
    RomOffsets offsets = {-1, -1, -1, -1};
    EXPECT_FALSE(ReadRomOffsetsFrom(m_config, "/roms/a.nes", offsets));
    // The refusal still fills in the defaults, so a caller that ignores the result does not use
    // the -1 values.
    EXPECT_EQ(offsets, kOriginalOffsets);
    // The write has to refuse too: saving without having parsed the file would lose what it holds.
    EXPECT_FALSE(Write("/roms/a.nes", kSomeOffsets));
    EXPECT_EQ(Text(), text);

    // Just below the limit it is read as usual.
    text.resize(4u * 1024 * 1024 - 1);
    text.back() = '\n';
    SetText(text);
    EXPECT_TRUE(ReadRomOffsetsFrom(m_config, "/roms/a.nes", offsets));
    EXPECT_EQ(offsets.levelStart, 77);
}

TEST_F(OffsetsConfigTest, AMissingPathKeyIsTakenByTheNextRom)
{
    ASSERT_TRUE(Write("/roms/a.nes", kSomeOffsets));
    ASSERT_TRUE(Write("/roms/b.nes", kOtherOffsets));
    ReplaceLine("0_Path", "");

    // Any ROM now finds index 0 and the numbers left there; b's own entry
    // at index 1 is not reached any more.
    EXPECT_EQ(Read("/roms/c.nes"), kSomeOffsets);
    EXPECT_EQ(Read("/roms/b.nes"), kSomeOffsets);

    ASSERT_TRUE(Write("/roms/c.nes", kExpandedOffsets));
    // The write uses the free index 0 and gives it a path again.
    EXPECT_NE(Text().find("0_Path=/roms/c.nes\n"), std::string::npos) << Text();
    EXPECT_EQ(Read("/roms/c.nes"), kExpandedOffsets);
    // Index 0 now belongs to another path, so the search goes past it and reaches the old entry at
    // index 1 again.
    EXPECT_EQ(Read("/roms/b.nes"), kOtherOffsets);
}

TEST_F(OffsetsConfigTest, EntryOf999IsSharedBeyondThe999thRom)
{
    std::string text;
    // Fills the indexes 0 to 998, each with its own number as level start, so that a result tells
    // which entry it came from.
    for (int i = 0; i < MAX_OFFSETS_ENTRIES; ++i)
        text += std::to_string(i) + "_Path=/roms/" + std::to_string(i) + ".nes\n"
                + std::to_string(i) + "_LevStrt=" + std::to_string(i) + "\n";
    SetText(text);
    {
        wxFileConfig config(wxEmptyString, wxEmptyString, m_config, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        // The search returns the matching index or, with no match and no free index,
        // MAX_OFFSETS_ENTRIES, which is the shared entry 999.
        EXPECT_EQ(FindOffsetsEntry(config, "/roms/0.nes"), 0);
        EXPECT_EQ(FindOffsetsEntry(config, "/roms/998.nes"), 998);
        EXPECT_EQ(FindOffsetsEntry(config, "/roms/new.nes"), MAX_OFFSETS_ENTRIES);
        // Keeps the destructor from saving, so the text written above stays as it is for the calls
        // below.
        config.DisableAutoSave();
    }
    EXPECT_EQ(Read("/roms/998.nes").levelStart, 998);

    ASSERT_TRUE(Write("/roms/x.nes", kSomeOffsets));
    // x.nes already took entry 999. y.nes finds no free index before it and overwrites the same
    // entry, path included.
    ASSERT_TRUE(Write("/roms/y.nes", kOtherOffsets));
    EXPECT_NE(Text().find("999_Path=/roms/y.nes\n"), std::string::npos);
    EXPECT_EQ(Text().find("1000_"), std::string::npos);
    // The last one accepted wins, for every ROM beyond the 999th.
    EXPECT_EQ(Read("/roms/x.nes"), kOtherOffsets);
    // z.nes was never written, yet it gets the numbers of y.nes: the path stored in entry 999 does
    // not have to match.
    EXPECT_EQ(Read("/roms/z.nes"), kOtherOffsets);
    EXPECT_EQ(Read("/roms/5.nes").levelStart, 5);
}

TEST_F(OffsetsConfigTest, PathWithAnEnvironmentVariableFindsItsOwnEntry)
{
    ASSERT_TRUE(wxSetEnv("PITMAZE_TEST_DIR", "/elsewhere"));
    // wxFileConfig expands environment variables in the values it reads unless told not to. With
    // that, this path would come back as /elsewhere//elsewhere/a.nes and no longer match itself.
    const wxString rom = "$PITMAZE_TEST_DIR/${PITMAZE_TEST_DIR}/a.nes";
    ASSERT_TRUE(Write(rom, kSomeOffsets));
    EXPECT_EQ(Read(rom), kSomeOffsets);
    // The expanded spelling counts as another ROM.
    EXPECT_EQ(Read("/elsewhere//elsewhere/a.nes"), kOriginalOffsets);
    ASSERT_TRUE(Write(rom, kOtherOffsets));
    // The second write must find entry 0 again. A path changed by expansion would have led to a
    // new entry at index 1.
    EXPECT_EQ(Text().find("1_Path"), std::string::npos) << Text();
    EXPECT_EQ(Read(rom), kOtherOffsets);
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    wxUnsetEnv("PITMAZE_TEST_DIR");
}

TEST_F(OffsetsConfigTest, PathsWithSpecialCharactersRoundTrip)
{
    // These contain characters with a meaning in the file format (backslash, quotes, equals sign,
    // comment signs), outer spaces that a parser may trim, and letters outside ASCII.
    const wxString paths[] = {"C:\\roms\\a.nes", " leading and trailing ", "/roms/a=b;#c\"d'.nes",
                              wxString::FromUTF8("/roms/\xC3\xA9t\xC3\xA9.nes")};
    RomOffsets offsets = kSomeOffsets;
    for (const wxString& path : paths) {
        // Each path gets its own level start, 101 to 104. The second loop counts the same way, so
        // an entry found under the wrong path is noticed.
        ++offsets.levelStart;
        ASSERT_TRUE(Write(path, offsets));
    }
    offsets = kSomeOffsets;
    for (const wxString& path : paths) {
        ++offsets.levelStart;
        EXPECT_EQ(Read(path), offsets) << path;
    }
    // In the file each backslash is doubled, since a single one begins an escape sequence.
    EXPECT_NE(Text().find("C:\\\\roms\\\\a.nes"), std::string::npos) << Text();
}

// Fails the current test on any toolkit assertion while it lives.
class AssertionsFail
{
public:
    // Setting a handler returns the one before it, which the destructor puts back.
    AssertionsFail() : m_previous(wxSetAssertHandler(&Fail)) {}
    ~AssertionsFail() { wxSetAssertHandler(m_previous); }

    // Static, because the toolkit takes a plain function as its handler. ADD_FAILURE only records
    // the failure, so the code that asserted runs on.
    static void Fail(const wxString& file, int line, const wxString&, const wxString& cond,
                     const wxString& msg)
    {
        ADD_FAILURE() << "toolkit assertion " << cond << " " << msg << " at " << file << ":" << line;
    }

private:
    wxAssertHandler_t m_previous;
};

TEST_F(OffsetsConfigTest, GarbageFileGivesTheDefaults)
{
    wxLogNull quiet;
    AssertionsFail strict;
    // The explicit lengths of the binary texts matter: they contain zero bytes, at which a plain C
    // string would end.
    const struct {
        std::string text;
        RomOffsets expected;
    } cases[] = {
        {"[[[\n=\n==\n0_Path\nnonsense line\n[group\n", kOriginalOffsets},
        {std::string("\x80\x81garbage\xC3\n0_Path=\xFF\n\x00\x01", 22), kOriginalOffsets},
        {std::string("\xFF\xFE\x00\x01garbage\x80\x81\n0_Path=\xC3", 16), kOriginalOffsets},
        // Numbers without a path: index 0 is free, and these are its numbers.
        {"0_LevStrt=5\n0_LevStop=6\n", {5, 6, 22032, 910}},
    };
    for (const auto& c : cases) {
        SetText(c.text);
        // The assertion handler is active here, so a case fails on a toolkit assertion even if the
        // offsets come out right.
        EXPECT_EQ(Read("/roms/a.nes"), c.expected);
    }

    // An entry written over a file with broken lines is found again.
    SetText(cases[0].text);
    EXPECT_TRUE(Write("/roms/a.nes", kSomeOffsets));
    EXPECT_EQ(Read("/roms/a.nes"), kSomeOffsets);

    // A byte sequence past the last code point, which the lenient reader
    // takes and no UTF-8 writer can put back: the offsets are not
    // remembered, the file stays as it was, and nothing asserts.
    // Where the toolkit's text is UTF-16 (Windows), the reader cannot hold
    // that sequence at all and drops it: the write then goes ahead.
    const std::string beyondUnicode("0_Path=/roms/b.nes\n\xF4\xB7\xB0\xA9=1\n");
    SetText(beyondUnicode);
    // A 2-byte wchar_t means that the toolkit's text is UTF-16. Elsewhere the write has to fail
    // and leave the file byte for byte as it was.
    if (sizeof(wchar_t) == 2) {
        EXPECT_TRUE(Write("/roms/a.nes", kSomeOffsets));
        EXPECT_EQ(Read("/roms/a.nes"), kSomeOffsets);
    } else {
        EXPECT_FALSE(Write("/roms/a.nes", kSomeOffsets));
        EXPECT_EQ(Text(), beyondUnicode);
    }

    // Reading puts the assertion handler back as it found it.
    const wxAssertHandler_t current = wxSetAssertHandler(&AssertionsFail::Fail);
    // Setting the handler above returned the one in force until then. It is still Fail only if the
    // reads and writes put it back.
    EXPECT_EQ(current, &AssertionsFail::Fail);
}

TEST_F(OffsetsConfigTest, RelativeNameIsTakenFromTheCurrentDirectory)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // File("") is the scratch folder itself, so the bare name used below must lead to the same
    // file as m_config.
    std::filesystem::current_path(m_dir.File(""));
    const bool written = WriteRomOffsetsTo("Pitmaze.cfg", "/roms/a.nes", kSomeOffsets);
    RomOffsets offsets = kOriginalOffsets;
    ReadRomOffsetsFrom("Pitmaze.cfg", "/roms/a.nes", offsets);
    // The current directory belongs to the whole process. It is put back before the results are
    // checked, and before the scratch folder is cleaned up.
    std::filesystem::current_path(before);
    EXPECT_TRUE(written);
    EXPECT_EQ(offsets, kSomeOffsets);
    // Reading through the full path shows that the relative write landed in the scratch folder.
    EXPECT_EQ(Read("/roms/a.nes"), kSomeOffsets);
}

TEST_F(OffsetsConfigTest, AConfigurationReachedThroughALinkIsWrittenWhereTheLinkLeads)
{
    const std::string kept = m_dir.File("kept.cfg");
    SetText("0_Path=/roms/b.nes\n");
    std::filesystem::rename(m_dir.File("Pitmaze.cfg"), kept);
    std::error_code error;
    // With an error code the call does not throw, so a system that allows no links ends in a
    // skipped test and not a failed one.
    std::filesystem::create_symlink(kept, m_dir.File("Pitmaze.cfg"), error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    EXPECT_TRUE(Write("/roms/a.nes", kSomeOffsets));
    // A save that renamed a new file over the link itself would leave a regular file here and
    // kept.cfg without the entry.
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.File("Pitmaze.cfg")));
    // Index 1 shows that the entry of b.nes was read through the link and counted as taken.
    EXPECT_NE(ReadText(kept).find("1_Path=/roms/a.nes"), std::string::npos);
    EXPECT_EQ(Read("/roms/a.nes"), kSomeOffsets);
}

TEST_F(OffsetsConfigTest, UnwritableFileIsReported)
{
    wxLogNull quiet;
    EXPECT_FALSE(WriteRomOffsetsTo(m_dir.WxFile("missing/Pitmaze.cfg"), "/roms/a.nes", kSomeOffsets));
    // A failed write must not create the missing folder on the way.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing")));
}

TEST(OffsetsConfigPathTest, BesideTheExecutable)
{
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    // The running program as Linux names it, else as the toolkit does.
    std::error_code noProc;
    // The link gives the real file of the running program. Where there is no /proc, the error code
    // is set and the toolkit's answer is used instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", noProc);
    if (noProc)
        exe = std::filesystem::u8path(std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
    const wxString expected = wxString::FromUTF8((exe.parent_path() / "Pitmaze.cfg").u8string());
    // Both sides pass through wxFileName, so a different spelling of the separators does not fail
    // the comparison.
    EXPECT_EQ(wxFileName(OffsetsConfigPath()).GetFullPath(), wxFileName(expected).GetFullPath());
}

// Where the file lives, for a program in a build tree, a portable copy, an
// installed program and a folder nobody can write (one that does not exist:
// root may write any folder that does).
TEST(OffsetsConfigPathTest, BesideTheProgramOrInTheUsersFolder)
{
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // Of the programs named in the table only the folders are created. The folder "gone" is left
    // out on purpose and stands for the one that cannot be written.
    std::filesystem::create_directories(dir.File("build"));
    std::filesystem::create_directories(dir.File("usr/bin"));
    std::filesystem::create_directories(dir.File("shared/bin"));
    WriteText(dir.File("shared/bin/Pitmaze.cfg"), "0_Path=/roms/a.nes\n");
    // A copy that the Windows setup installed into a folder the user owns.
    std::filesystem::create_directories(dir.File("setup"));
    WriteText(dir.File("setup/pitmaze-installed.txt"), "installed\n");

    // Neither folder is created: the choice of a path does not depend on their existence.
    const std::string home = dir.File("home");
    const std::string xdg = dir.File("xdg");
    const std::string inHome = home + "/.config/pitmaze/Pitmaze.cfg";
    const std::string inXdg = xdg + "/pitmaze/Pitmaze.cfg";
    // A file already beside the program wins, even in the installed folder. Otherwise the user's
    // folder is chosen if the program lies in installedBinDir, has the setup's marker file beside
    // it, or is in a folder that cannot be written. In the user's folder an absolute
    // XDG_CONFIG_HOME comes first, while an empty or relative one gives .config under the home
    // folder. In all other cases, as in the build tree, the file goes beside the program.
    const struct {
        const char* what;
        std::string program;
        std::string installedBinDir;
        std::string xdgConfigHome;
        std::string expected;
    } cases[] = {
        {"build tree", dir.File("build/pitmaze"), dir.File("usr/bin"), xdg,
         dir.File("build/Pitmaze.cfg")},
        {"installed", dir.File("usr/bin/pitmaze"), dir.File("usr/bin"), xdg, inXdg},
        {"installed, trailing slash", dir.File("usr/bin/pitmaze"), dir.File("usr/bin/"), xdg,
         inXdg},
        {"installed, no XDG_CONFIG_HOME", dir.File("usr/bin/pitmaze"), dir.File("usr/bin"), "",
         inHome},
        {"installed, relative XDG_CONFIG_HOME", dir.File("usr/bin/pitmaze"), dir.File("usr/bin"),
         "xdg", inHome},
        {"installed with a file beside", dir.File("shared/bin/pitmaze-tool"),
         dir.File("shared/bin"), xdg, dir.File("shared/bin/Pitmaze.cfg")},
        {"unwritable folder", dir.File("gone/pitmaze"), "", xdg, inXdg},
        {"installed by the setup", dir.File("setup/pitmaze"), dir.File("usr/bin"), xdg, inXdg},
    };
    for (const auto& c : cases) {
        // Everything the choice depends on besides the files is passed in, so the result does not
        // change with the environment of the machine that runs the test.
        OffsetsConfigPlace place;
        place.executablePath = wxString::FromUTF8(c.program);
        place.installedBinDir = wxString::FromUTF8(c.installedBinDir);
        place.xdgConfigHome = wxString::FromUTF8(c.xdgConfigHome);
        place.homeDir = wxString::FromUTF8(home);
        // Compared as the system spells paths ("\\" on Windows).
        EXPECT_EQ(wxFileName(ChooseOffsetsConfigPath(place)).GetFullPath(),
                  wxFileName(wxString::FromUTF8(c.expected)).GetFullPath())
            << c.what;
    }
}

}  // namespace
