// The settings remembered between runs, the window's place on the screens
// and the emulator command's words: plain classes and functions, driven
// directly.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "app/command_words.h"
#include "app/settings.h"
#include "app/temporary_folder.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/scratch_dir.h"
#include "ui/window_place.h"

namespace {

using Folder = Settings::FolderKind;

// Each test gets a scratch folder of its own and a settings path two folders down in it. Settings
// makes those folders when it first writes, so a test that puts a file there by hand has to make
// them beforehand.
class SettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on with a path in
        // a folder that was not made.
        ASSERT_TRUE(m_dir.IsOk());
        m_path = m_dir.WxFile("config/pitmaze/settings.ini");
    }

    // Uses EXPECT throughout, so one run shows every value that strays from its default. It looks
    // at the object alone, not at the file, and so also serves the tests where the file is there
    // but cannot be used.
    void ExpectDefaults(const Settings& settings)
    {
        EXPECT_FALSE(settings.Window().known);
        for (Folder kind : {Folder::Load, Folder::Import, Folder::Export, Folder::SaveAs})
            EXPECT_EQ(settings.LastFolder(kind), "");
        EXPECT_TRUE(settings.RecentFiles().empty());
        EXPECT_EQ(settings.EmulatorCommand(), "");
        EXPECT_TRUE(settings.BackupEnabled());
        EXPECT_EQ(settings.LastKind(), 0);
        EXPECT_EQ(settings.LastTool(), "");
        // 16 is the zoom used when none, or one that is not accepted, is stored. The tests store
        // 32, 48 and 64 as good values, and 20 and 33 as ones that must come back as 16.
        EXPECT_EQ(settings.Zoom(), 16);
        EXPECT_FALSE(settings.OverviewShown());
        EXPECT_FALSE(settings.GridShown());
        EXPECT_FALSE(settings.RowCostsShown());
        EXPECT_EQ(settings.OverviewWidth(), 0);
    }

    ScratchDir m_dir;
    wxString m_path;
};

TEST_F(SettingsTest, EveryValueSurvivesARestartAndTheFileIsMadeWithItsFolder)
{
    {
        // The block ends this object's life before the file is read again, so the values checked
        // further down can only have come from the disk.
        Settings settings(m_path);
        ExpectDefaults(settings);
        EXPECT_FALSE(wxFileExists(m_path)) << "reading writes nothing";
        Settings::WindowPlace place;
        // A negative position is a real one, since a screen can lie left of the primary one, so it
        // must not be taken for a bad value.
        place.x = -40;
        place.y = 70;
        place.width = 640;
        place.height = 480;
        place.maximised = true;
        settings.SetWindow(place);
        settings.SetLastFolder(Folder::Load, "/roms");
        settings.SetLastFolder(Folder::Import, "/levels in");
        settings.SetLastFolder(Folder::Export, "/levels out");
        settings.SetLastFolder(Folder::SaveAs, "/packs");
        settings.AddRecentFile("/roms/a.nes");
        settings.AddRecentFile("/roms/b & c.nes");
        settings.SetEmulatorCommand("emu --rom=\"%f\" $HOME");
        // Backup is on by default, so off is the value that shows it was stored. The other values
        // set here differ from their defaults for the same reason.
        settings.SetBackupEnabled(false);
        settings.SetLastKind(8);
        settings.SetLastTool("fill");
        settings.SetZoom(48);
        settings.SetOverviewShown(true);
        settings.SetGridShown(true);
        settings.SetRowCostsShown(true);
        settings.SetOverviewWidth(391);
    }
    ASSERT_TRUE(wxFileExists(m_path));
    const std::string text = ReadText(std::string(m_path.utf8_str()));
    // The raw text is checked as well as the values: escaping on writing that is undone on reading
    // would pass the round trip, yet change what a user sees in the file.
    EXPECT_NE(text.find("[Emulator]\nCommand=emu --rom=\"%f\" $HOME\n"), std::string::npos)
        << text;

    const Settings again(m_path);
    EXPECT_TRUE(again.Window().known);
    EXPECT_EQ(again.Window().x, -40);
    EXPECT_EQ(again.Window().y, 70);
    EXPECT_EQ(again.Window().width, 640);
    EXPECT_EQ(again.Window().height, 480);
    EXPECT_TRUE(again.Window().maximised);
    EXPECT_EQ(again.LastFolder(Folder::Load), "/roms");
    EXPECT_EQ(again.LastFolder(Folder::Import), "/levels in");
    EXPECT_EQ(again.LastFolder(Folder::Export), "/levels out");
    EXPECT_EQ(again.LastFolder(Folder::SaveAs), "/packs");
    // The newest comes first: a.nes was added before "b & c.nes", so it is second.
    EXPECT_EQ(again.RecentFiles(), (std::vector<wxString>{"/roms/b & c.nes", "/roms/a.nes"}));
    EXPECT_EQ(again.EmulatorCommand(), "emu --rom=\"%f\" $HOME") << "nothing expanded";
    EXPECT_FALSE(again.BackupEnabled());
    EXPECT_EQ(again.LastKind(), 8);
    EXPECT_EQ(again.LastTool(), "fill");
    EXPECT_EQ(again.Zoom(), 48);
    EXPECT_TRUE(again.OverviewShown());
    EXPECT_TRUE(again.GridShown());
    EXPECT_TRUE(again.RowCostsShown());
    EXPECT_EQ(again.OverviewWidth(), 391);
}

TEST_F(SettingsTest, MalformedFilesGiveTheDefaultsValueByValue)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // The two binary texts carry their lengths, 10 and 14, because a std::string made from a plain
    // literal ends at the first null byte; the first would then be empty. In the third case Y=10
    // is a good number, but it does not make the window's place known beside a bad X, width and
    // height. Kind=12 and Zoom=20 are numbers too, and are still refused.
    const std::vector<Case> cases = {
        {"binary noise", std::string("\x00\xff\xfe[\x01\x02=\x80\n\x00", 10)},
        {"an empty key and an unclosed group", "=1\n[Window\nX=5\n[View]\n=\n"},
        {"values out of range or not numbers",
         "[Window]\nX=abc\nY=10\nWidth=-5\nHeight=0x20\nMaximised=2\n"
         "[Editing]\nKind=12\n[View]\nZoom=20\nOverview=yes\nGrid=-1\nOverviewWidth=-3\n[Saving]\nBackup=maybe\n"},
        {"a byte order mark of another encoding",
         std::string("\xff\xfe[\0V\0i\0e\0w\0]\0", 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With wxPATH_MKDIR_FULL a folder that is already there counts as success, so this holds
        // on the second and later turns too.
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT,
                                      wxPATH_MKDIR_FULL));
        WriteText(std::string(m_path.utf8_str()), c.text);
        Settings settings(m_path);
        ExpectDefaults(settings);
        // The next change writes a file that reads back.
        settings.SetZoom(32);
        // A fresh object reads the file here; asking `settings` itself would only show what it
        // holds in memory.
        EXPECT_EQ(Settings(m_path).Zoom(), 32);
    }

    // A wrong entry falls back alone: its neighbours are kept.
    WriteText(std::string(m_path.utf8_str()),
              "[View]\nZoom=33\nGrid=1\n[Emulator]\nCommand=emu %f\n[Recent]\nFile1=/a.nes\n"
              "File2=\nFile3=/a.nes\nFile4=/b.nes\n");
    // Zoom=33 falls back to 16 while Grid=1 beside it counts. Of the four recent entries, File2 is
    // empty and File3 repeats File1, so both are dropped; the gap does not end the list, and File4
    // is still read.
    const Settings mixed(m_path);
    EXPECT_EQ(mixed.Zoom(), 16);
    EXPECT_TRUE(mixed.GridShown());
    EXPECT_EQ(mixed.EmulatorCommand(), "emu %f");
    EXPECT_EQ(mixed.RecentFiles(), (std::vector<wxString>{"/a.nes", "/b.nes"}));
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileGivesDefaultsAndNoFailure)
{
    // Makes a folder with the settings file's own name, so the path exists but can be neither read
    // nor written as a file.
    ASSERT_TRUE(wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Settings settings(m_path);
    ExpectDefaults(settings);
    settings.SetZoom(64);  // cannot be written: kept in memory only
    EXPECT_EQ(settings.Zoom(), 64);
    EXPECT_TRUE(wxFileName::DirExists(m_path));
    EXPECT_FALSE(TestLog().Contains("settings.ini"))
        << "nothing shown to the user about the settings file";
}

TEST_F(SettingsTest, ASettingsFileReachedThroughALinkIsWrittenWhereTheLinkLeads)
{
    // The settings kept with the user's other files, linked into place.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.WxFile("config/pitmaze"), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    WriteText(m_dir.File("kept.ini"), "[Emulator]\nCommand=emu %f\n");
    // The link stands at the settings path and the real file lies elsewhere, so the reads and
    // writes below have to go through it.
    std::filesystem::create_symlink(m_dir.File("kept.ini"),
                                    m_dir.File("config/pitmaze/settings.ini"));
    {
        Settings settings(m_path);
        EXPECT_EQ(settings.EmulatorCommand(), "emu %f");
        settings.SetZoom(64);
    }
    // Saving by renaming a new file over the path would put a plain file in the link's place and
    // leave kept.ini with its old text. This check and the next catch the two halves of that.
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.File("config/pitmaze/settings.ini")));
    EXPECT_NE(ReadText(m_dir.File("kept.ini")).find("Zoom=64"), std::string::npos);
    EXPECT_EQ(Settings(m_path).Zoom(), 64);
}

// Runs `work` in a second process (another editor with the same settings
// file): true when it ended with status 0. It touches no window and tells
// the desktop nothing; `meanwhile`, when given, runs in this process
// while the other does.
bool InAnotherProcess(const std::function<bool()>& work,
                      const std::function<void()>& meanwhile = nullptr)
{
    // The child starts as a copy of this process, so it sees m_path and whatever `work` captured.
    // What it changes in memory stays with it: only the files and its exit status come back.
    const pid_t child = fork();
    if (child < 0)
        return false;
    // _exit ends the child at once, without the destructors, exit handlers and buffered output it
    // copied from the test process. A normal return would carry on with the rest of the tests in
    // the child.
    if (child == 0)
        _exit(work() ? 0 : 1);
    // Runs before the wait, so that both processes can be at work at once; after it, the child
    // would already have ended.
    if (meanwhile)
        meanwhile();
    int status = 0;
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first. A child
    // killed by a signal counts as failed.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsTest, TwoEditorsKeepEachOthersChangesAndWriteNoValueEmpty)
{
    {
        Settings first(m_path);
        first.SetEmulatorCommand("emu %f");
    }
    // From here this object holds a zoom of 16 and no tool, and both are out of date once the
    // other process has written. Its later saves must write only what was changed through it, or
    // 32 would go back to 16.
    Settings ours(m_path);  // read before the other editor writes
    ASSERT_TRUE(InAnotherProcess([this] {
        Settings theirs(m_path);
        theirs.SetLastTool("Fill");
        theirs.SetZoom(32);
        theirs.SetLastFolder(Folder::Load, "/theirs");
        return true;
    }));
    ours.SetGridShown(true);
    ours.SetLastFolder(Folder::Export, "/ours");
    ours.AddRecentFile("/r/ours.nes");

    const Settings again(m_path);
    EXPECT_EQ(again.LastTool(), "Fill");
    EXPECT_EQ(again.Zoom(), 32);
    EXPECT_EQ(again.LastFolder(Folder::Load), "/theirs");
    EXPECT_EQ(again.LastFolder(Folder::Export), "/ours");
    EXPECT_TRUE(again.GridShown());
    EXPECT_EQ(again.EmulatorCommand(), "emu %f");
    EXPECT_EQ(again.RecentFiles(), std::vector<wxString>{"/r/ours.nes"});
    const std::string text = ReadText(std::string(m_path.utf8_str()));
    // A key with nothing after its equals sign would end in this text. Values that were not set,
    // such as the import folder, must be left out of the file, since written empty they could wipe
    // what another editor stored.
    EXPECT_EQ(text.find("=\n"), std::string::npos) << "an empty value written\n" << text;

    // Emptied by the user, a value is written empty.
    ours.SetEmulatorCommand("");
    EXPECT_NE(ReadText(std::string(m_path.utf8_str())).find("Command=\n"), std::string::npos);
    EXPECT_EQ(Settings(m_path).EmulatorCommand(), "");
}

TEST_F(SettingsTest, TwoEditorsWritingAtOnceLoseNoChange)
{
    // Each editor changes its own entries many times while the other
    // does: every write reads the file again under the lock, so neither
    // puts back a value the other replaced.
    constexpr int kWrites = 40;
    // Makes its own Settings on each call, so in the test below each process has a separate object
    // and the two share only the file.
    const auto writeMany = [this](Folder kind, const wxString& prefix) {
        Settings settings(m_path);
        for (int i = 0; i < kWrites; ++i)
            settings.SetLastFolder(kind, wxString::Format("%s/%d", prefix, i));
    };
    // The folder is there before the second process starts, so the two meet over the file and not
    // over making its folder.
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    ASSERT_TRUE(InAnotherProcess(
        [&] {
            writeMany(Folder::Load, "/theirs");
            return true;
        },
        [&] { writeMany(Folder::Export, "/ours"); }));
    // The writes run from 0 to 39, so both folders must end in 39. A smaller number or an empty
    // value means that one editor put back an old state over the other's last write.
    const Settings again(m_path);
    EXPECT_EQ(again.LastFolder(Folder::Load), wxString::Format("/theirs/%d", kWrites - 1));
    EXPECT_EQ(again.LastFolder(Folder::Export), wxString::Format("/ours/%d", kWrites - 1));
}

TEST_F(SettingsTest, AFileOverTheSizeLimitIsLeftAsItIs)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    // The text opens with a good Zoom=48, so the default of 16 below shows that the file was not
    // read even in part. With its first lines and the last line break it is 16 bytes over 1 MiB.
    const std::string large = "[View]\nZoom=48\n" + std::string(1024 * 1024, '#') + "\n";
    WriteText(std::string(m_path.utf8_str()), large);
    Settings settings(m_path);
    ExpectDefaults(settings);
    settings.SetZoom(32);
    settings.AddRecentFile("/r/a.nes");
    EXPECT_EQ(settings.Zoom(), 32) << "kept in memory";
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, over a megabyte each,
    // on a failure.
    EXPECT_TRUE(ReadText(std::string(m_path.utf8_str())) == large) << "rewritten";
}

TEST_F(SettingsTest, RecentFilesKeepNineNewestFirstWithoutRepeats)
{
    Settings settings(m_path);
    for (int i = 1; i <= 11; ++i)
        settings.AddRecentFile(wxString::Format("/r/%d.nes", i));
    // Eleven were added and nine are kept: 1 and 2 dropped off the end, which leaves 11 down to 3.
    ASSERT_EQ(settings.RecentFiles().size(), 9u);
    EXPECT_EQ(settings.RecentFiles().front(), "/r/11.nes");
    EXPECT_EQ(settings.RecentFiles().back(), "/r/3.nes");

    // The list becomes 5, 11, 10, 9, 8, 7, 6, 4, 3: still nine, as the old entry for 5 goes when
    // the new one is put first. Removing 11 then leaves eight.
    settings.AddRecentFile("/r/5.nes");  // opened again: first, once
    const std::vector<wxString> recent = settings.RecentFiles();
    EXPECT_EQ(recent.front(), "/r/5.nes");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), wxString("/r/5.nes")), 1);
    settings.RemoveRecentFile("/r/11.nes");
    EXPECT_EQ(settings.RecentFiles().size(), 8u);
    EXPECT_EQ(Settings(m_path).RecentFiles(), settings.RecentFiles());
}

TEST_F(SettingsTest, RecentFilesKeepTheNamesOfTheFileAndAFileIsListedOnceHoweverSpelt)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    WriteText(std::string(m_path.utf8_str()), "[Recent]\nFile1=/r/b.nes\nFile2=/r/a.nes\n");
    Settings settings(m_path);
    settings.AddRecentFile("/r/c.nes");
    const std::string text = ReadText(std::string(m_path.utf8_str()));
    // The keys are numbered anew from the top on a save: b.nes was File1 in the text above and is
    // File2 now.
    EXPECT_NE(text.find("[Recent]\nFile1=/r/c.nes\nFile2=/r/b.nes\nFile3=/r/a.nes\n"),
              std::string::npos)
        << text;
    // Neither the paths nor the sections used here hold this word in small letters, so finding it
    // would mean that a key was written in another case beside File1 to File3.
    EXPECT_EQ(text.find("file"), std::string::npos) << text;

    // The same file by another path: moved to the top in its new spelling.
    settings.AddRecentFile("/r/x/../a.nes");
    // The path leads to /r/a.nes, which was third. Entries are compared by where they lead but
    // kept as they were given, so the list stays at three and shows the new spelling.
    EXPECT_EQ(settings.RecentFiles(),
              (std::vector<wxString>{"/r/x/../a.nes", "/r/c.nes", "/r/b.nes"}));
}

TEST_F(SettingsTest, TheFileLivesInTheXdgConfigFolder)
{
    wxString saved;
    // The variable belongs to the whole process, so its old value is kept for the end. The checks
    // below are EXPECT and not ASSERT, so a failed one does not skip the restoring.
    const bool had = wxGetEnv("XDG_CONFIG_HOME", &saved);
    wxSetEnv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(Settings::DefaultPath(), "/somewhere/config/pitmaze/settings.ini");
    // A relative path is not valid in this variable by the XDG rules, so the folder in the user's
    // home is used, as it is when the variable is empty or unset.
    wxSetEnv("XDG_CONFIG_HOME", "relative/is/ignored");
    EXPECT_EQ(Settings::DefaultPath(), wxGetHomeDir() + "/.config/pitmaze/settings.ini");
    wxSetEnv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Settings::DefaultPath(), wxGetHomeDir() + "/.config/pitmaze/settings.ini");
    wxUnsetEnv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::DefaultPath(), wxGetHomeDir() + "/.config/pitmaze/settings.ini");
    // If the variable was not set at the start, the unset above has already put things back.
    if (had)
        wxSetEnv("XDG_CONFIG_HOME", saved);
}

TEST(WindowPlaceTest, AWindowOffEveryScreenComesBackOntoThePrimaryOne)
{
    // The second screen stands to the right of the primary one and is shorter, 768 against 1024. A
    // window at x 1500 and y 800 is therefore on neither, though 800 is still within the height of
    // the first.
    const std::vector<wxRect> screens = {wxRect(0, 0, 1280, 1024), wxRect(1280, 0, 1024, 768)};
    struct Case {
        const char* name;
        wxRect window;
        wxRect expected;
    };
    // A window on no screen is centred on the primary one: (1280 - 500) / 2 = 390 and (1024 - 400)
    // / 2 = 312. One too large for its screen is cut to the screen's size and moved just far
    // enough to fit: 1100 wide at x 1300 becomes 1024 wide at 1280, and its y of 200 stays. One
    // that fits in size and is only partly off is left alone.
    const std::vector<Case> cases = {
        {"on the primary screen", wxRect(100, 50, 500, 400), wxRect(100, 50, 500, 400)},
        {"on the second screen", wxRect(1500, 100, 500, 400), wxRect(1500, 100, 500, 400)},
        {"partly off, title bar in reach", wxRect(-300, 10, 500, 400), wxRect(-300, 10, 500, 400)},
        {"where a third screen was", wxRect(2400, 100, 500, 400), wxRect(390, 312, 500, 400)},
        {"below the second screen", wxRect(1500, 800, 500, 400), wxRect(390, 312, 500, 400)},
        {"above every screen", wxRect(100, -600, 500, 400), wxRect(390, 312, 500, 400)},
        {"larger than the primary screen", wxRect(-5000, 0, 2000, 1200),
         wxRect(0, 0, 1280, 1024)},
        {"larger than the screen it is on", wxRect(100, 50, 1000000, 1000000),
         wxRect(0, 0, 1280, 1024)},
        {"taller than the second screen", wxRect(1500, 100, 500, 32767),
         wxRect(1500, 0, 500, 768)},
        {"wider than the second screen", wxRect(1300, 200, 1100, 400),
         wxRect(1280, 200, 1024, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreens(c.window, screens), c.expected);
    }
    // With no screens known there is nothing to fit the window to, so it comes back unchanged.
    EXPECT_EQ(PlaceOnScreens(wxRect(9000, 9000, 10, 10), {}), wxRect(9000, 9000, 10, 10));
}

TEST(CommandWordsTest, SplitsAsAShellWouldWithoutExpandingAnything)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Inside double quotes a backslash goes only before a character it can escape: it stays before
    // a and goes before $. Pieces with no space between them join, so 'it''s' gives its. Empty
    // quotes still make a word, and a backslash before a line break vanishes with it. Single
    // quotes keep backslashes, which lets a Windows path through. Shell operators and variables
    // come out as ordinary words.
    const std::vector<Case> cases = {
        {"emu", {"emu"}},
        {"  emu   -f  %f ", {"emu", "-f", "%f"}},
        {"'/opt/my emu/run' --scale 2", {"/opt/my emu/run", "--scale", "2"}},
        {"emu \"a \\\"quoted\\\" word\" 'it''s'", {"emu", "a \"quoted\" word", "its"}},
        {"emu \"\\a\\$x\"", {"emu", "\\a$x"}},
        {"emu my\\ file \\'x", {"emu", "my file", "'x"}},
        {"emu '' \"\"", {"emu", "", ""}},
        {"emu $HOME ~ *.nes `id` $(id) ; rm -rf / | cat && x > y",
         {"emu", "$HOME", "~", "*.nes", "`id`", "$(id)", ";", "rm", "-rf", "/", "|", "cat", "&&",
          "x", ">", "y"}},
        {"emu 'a\nb'", {"emu", "a\nb"}},
        {"emu a\\\nb", {"emu", "ab"}},
        {"'C:\\Emu\\emu.exe' %f", {"C:\\Emu\\emu.exe", "%f"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with a word in it to show that the result replaces the old content and is not
        // added to it; the empty line must leave nothing.
        std::vector<std::string> words = {"left over"};
        EXPECT_TRUE(SplitCommandWords(c.line, words));
        EXPECT_EQ(words, c.words);
    }
    // Two quotes left open, one whose closing quote is escaped and so does not close it, and a
    // backslash with nothing after it. In each, emu was already a whole word, yet no words may be
    // handed back.
    for (const char* broken : {"emu 'open", "emu \"open", "emu \"a\\\"", "emu \\"}) {
        SCOPED_TRACE(broken);
        std::vector<std::string> words;
        EXPECT_FALSE(SplitCommandWords(broken, words));
        EXPECT_TRUE(words.empty());
    }
}

TEST(CommandWordsTest, TheRomTakesThePlaceOfPercentFOrComesLast)
{
    const std::string rom = "/tmp/x/my rom.nes";
    // The path holds a space and still stays within one argument, because it is put in after the
    // line was split. A %f inside a longer word counts as its place, so nothing is added at the
    // end.
    EXPECT_EQ(EmulatorArguments({"emu", "--rom=%f", "-v"}, rom),
              (std::vector<std::string>{"emu", "--rom=/tmp/x/my rom.nes", "-v"}));
    EXPECT_EQ(EmulatorArguments({"emu", "-v"}, rom),
              (std::vector<std::string>{"emu", "-v", rom}));
    // A doubled percent sign gives a single one, and each %f is replaced, not just the first.
    EXPECT_EQ(EmulatorArguments({"emu", "100%%", "%f", "%f"}, rom),
              (std::vector<std::string>{"emu", "100%", rom, rom}));
    // An unknown %x is kept as typed and does not count as a place for the ROM, which therefore
    // still comes last.
    EXPECT_EQ(EmulatorArguments({"emu", "%x"}, rom),
              (std::vector<std::string>{"emu", "%x", rom}));
}

TEST(TemporaryFolderTest, IsMadeOnceAndGoesWithEverythingInIt)
{
    // Declared outside the block so that the path can still be looked up after the folder object
    // is gone.
    wxString path;
    {
        TemporaryFolder folder;
        // Making the object creates nothing on the disk; the path stays empty until Make succeeds.
        EXPECT_TRUE(folder.Path().empty());
        int error = 0;
        ASSERT_TRUE(folder.Make(error));
        path = folder.Path();
        ASSERT_TRUE(wxFileName::DirExists(path));
        EXPECT_TRUE(wxFileName(path).GetFullName().StartsWith("pitmaze-"));
        // A second call succeeds as well and keeps the first folder, so callers can ask for it
        // each time without checking whether it was made.
        ASSERT_TRUE(folder.Make(error));
        EXPECT_EQ(folder.Path(), path) << "one folder for the run";
        // With a file inside, the folder cannot go by a plain removal of an empty one: the
        // destructor has to delete the contents too.
        WriteText(std::string((path + "/copy.nes").utf8_str()), "rom");
    }
    EXPECT_FALSE(wxFileName::DirExists(path));
}

}  // namespace
