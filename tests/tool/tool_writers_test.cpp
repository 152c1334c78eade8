// pitmaze-tool beside other writers: a second Pitmaze program saving the
// same ROM at once, and users other than the ROM's owner. The other users
// are numeric ids that need no account, taken on with setpriv; those cases
// need root and are skipped without it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rom/rom_image.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

constexpr uid_t kOwner = 4242;  // the ROM's owner
constexpr uid_t kSaver = 4243;  // another user, who saves it
constexpr gid_t kShared = 4300; // a group both are in

class ToolWritersTest : public ToolTest
{
protected:
    // Starts the tool with `arguments` (through `prefix`, such as setpriv)
    // in the folder, its error output going to `errName` there.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& errName,
                const std::vector<std::string>& prefix = {}) const
    {
        std::vector<std::string> words = prefix;
        words.push_back(m_tool);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(&word[0]);
        argv.push_back(nullptr);
        const std::string errPath = Path(errName);
        const pid_t child = fork();
        if (child == 0) {
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (err < 0 || chdir(Path("").c_str()) != 0 || dup2(err, 2) < 0)
                _exit(127);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }

    // The exit status of a started tool, -1 when it did not exit.
    static int Finish(pid_t child)
    {
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
            ? WEXITSTATUS(status)
            : -1;
    }

    // Runs the tool as user `uid` with primary group `gid` and the
    // supplementary groups `groups`; the error output comes back in `err`.
    int RunAs(uid_t uid, gid_t gid, const std::string& groups,
              const std::vector<std::string>& arguments, std::string& err) const
    {
        const int status = Finish(Start(arguments, "as-user-stderr",
                                        {"setpriv", "--reuid=" + std::to_string(uid),
                                         "--regid=" + std::to_string(gid),
                                         groups.empty() ? "--clear-groups" : "--groups=" + groups,
                                         "--"}));
        err = ReadText(Path("as-user-stderr"));
        std::filesystem::remove(Path("as-user-stderr"));
        return status;
    }

    // Lets other users reach the folder and run the tool copied into it.
    // False when they still cannot (a folder above it is closed to them).
    bool OpenToOtherUsers()
    {
        if (geteuid() != 0)
            return false;
        chmod(Path("").c_str(), 0777);
        chmod(m_tool.c_str(), 0755);
        std::string err;
        return RunAs(kSaver, kSaver, "", {"--version"}, err) == 0;
    }
};

struct stat StatOf(const std::string& path)
{
    struct stat info = {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

TEST_F(ToolWritersTest, TwoCommandsAtOnceKeepBothChanges)
{
    const LevelSet levels = VariedLevels();
    MakeRom("r.nes", levels);
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    // Each round two copies start together; whichever saves second must
    // read what the first wrote.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        WriteBytes(Path("r.nes"), rom);
        const pid_t first = Start({"copy", "r.nes", "1", "5", "--preset", "original"}, "e1");
        const pid_t second = Start({"copy", "r.nes", "2", "6", "--preset", "original"}, "e2");
        ASSERT_EQ(Finish(first), 0) << ReadText(Path("e1"));
        ASSERT_EQ(Finish(second), 0) << ReadText(Path("e2"));
        LevelSet after;
        RomGraphics graphics;
        ASSERT_EQ(Load("r.nes", after, graphics).status, LoadStatus::Loaded);
        LevelSet expected = levels;
        expected.levels[4] = levels.levels[0];
        expected.levels[5] = levels.levels[1];
        EXPECT_TRUE(SameVisibleLevels(after, expected));
    }
}

TEST_F(ToolWritersTest, ASaveThatWaitsTooLongForAnotherIsRefused)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    // Another Pitmaze program's save holds the lock all the while.
    const int held = open(Path("r.nes").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const ToolRun run = Run({"resave", "r.nes", "--preset", "original"});
    close(held);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pitmaze-tool: r.nes: Unable to open ROM for writing.\n"
                       "It is being saved by another program.\n");
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
    // Reading it is not held back.
    EXPECT_EQ(Run({"info", "r.nes", "--preset", "original"}).status, 0);
}

TEST_F(ToolWritersTest, OtherUsersSavesKeepTheRomsOwnerAndMarks)
{
    if (!OpenToOtherUsers())
        GTEST_SKIP() << "needs root, and a folder other users can reach, to act as other users";
    const std::string readOnly =
        "pitmaze-tool: r.nes: Unable to open ROM for writing.\n"
        "Make sure ROM is not marked as read-only.\n";
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;
        uid_t fileOwner;
        gid_t fileGroup;
        bool asRoot;  // else as kSaver, a member of kShared
        std::string err;  // empty: saved
    };
    const Case cases[] = {
        // A group-shared ROM saved by a member of the group: owner, group
        // and bits stay (it is written in place).
        {"group-shared", 02775, kOwner, 0660, kOwner, kShared, false, ""},
        // A sticky folder refuses to replace another user's file; the file
        // itself takes the new bytes.
        {"sticky folder", 01777, kOwner, 0666, kOwner, kShared, false, ""},
        // A folder that takes no new file, with a file that can be written.
        {"closed folder", 0555, kOwner, 0666, kOwner, kShared, false, ""},
        // Root keeps owner, group and setgid.
        {"root", 0775, kOwner, 02660, kOwner, kShared, true, ""},
        // No write bit at all: refused for every user, root included.
        {"read-only, own file", 0777, kSaver, 0444, kSaver, kSaver, false, readOnly},
        {"read-only, root", 0777, kOwner, 0444, kOwner, kShared, true, readOnly},
        // A file the user may not write, in a folder that would take a new
        // one: refused, not taken over.
        {"another's file", 0777, kOwner, 0644, kOwner, kShared, false, readOnly},
    };
    MakeRom("base.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("base.nes"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path("shared");
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        const std::string file = folder + "/r.nes";
        WriteBytes(file, rom);
        ASSERT_EQ(chown(file.c_str(), c.fileOwner, c.fileGroup), 0);
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(chown(folder.c_str(), c.folderOwner, kShared), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        const struct stat before = StatOf(file);

        const std::vector<std::string> resave = {"copy", "shared/r.nes", "1", "5", "--preset",
                                                 "original"};
        std::string err;
        int status = 0;
        if (c.asRoot) {
            const ToolRun run = Run(resave);
            status = run.status;
            err = run.err;
        } else {
            status = RunAs(kSaver, kSaver, std::to_string(kShared), resave, err);
        }
        std::string expectedErr = c.err;
        const size_t name = expectedErr.find("r.nes");
        if (name != std::string::npos)
            expectedErr.replace(name, 5, "shared/r.nes");
        EXPECT_EQ(err, expectedErr);
        EXPECT_EQ(status, c.err.empty() ? 0 : 1);

        const struct stat after = StatOf(file);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        if (c.err.empty()) {
            LevelSet levels;
            RomGraphics graphics;
            EXPECT_EQ(LoadRomImage(file, kOriginalOffsets, graphics, levels).status,
                      LoadStatus::Loaded);
            LevelSet expected = VariedLevels();
            expected.levels[4] = expected.levels[0];
            EXPECT_TRUE(SameVisibleLevels(levels, expected));
        } else {
            EXPECT_EQ(ReadBytes(file), rom);
        }
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 1u) << "a temporary file stayed";
        chmod(folder.c_str(), 0777);
    }
}

}  // namespace
