// The lock that programs writing the same settings file take beside it:
// one holder at a time, a lock file that is never a link or a folder, and
// no lock (but no refusal either) where none can be kept.

#include "rom/file_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

TEST(LockBesideTest, OneHolderAtATimeAcrossProcesses)
{
    const ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string path = dir.File("settings.ini");
    EXPECT_EQ(LockBeside::LockPath(path), path + ".lock");

    int error = 0;
    {
        LockBeside held;
        ASSERT_TRUE(held.Take(path, error));
        ASSERT_TRUE(held.Held());
        struct stat info = {};
        ASSERT_EQ(::stat(LockBeside::LockPath(path).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_size, 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        // Another program waits its patience out, then gives up.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LockBeside other;
            int otherError = 0;
            const auto start = std::chrono::steady_clock::now();
            const bool taken = other.Take(path, otherError);
            const bool waited = std::chrono::steady_clock::now() - start
                >= std::chrono::milliseconds(kLockPatienceMilliseconds);
            _exit(!taken && otherError == kFileBusy && waited ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the second holder was let in";
    }
    // Once the first lets go, the next one takes it.
    LockBeside again;
    EXPECT_TRUE(again.Take(path, error));
    EXPECT_TRUE(again.Held());
}

TEST(LockBesideTest, ALinkOrAFolderInPlaceOfTheLockFileIsNeverUsed)
{
    const ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    WriteText(dir.File("notes.txt"), "mine\n");
    std::filesystem::create_symlink(dir.File("notes.txt"), dir.File("a.ini.lock"));
    std::filesystem::create_directory(dir.File("b.ini.lock"));
    for (const std::string name : {"a.ini", "b.ini", "missing/c.ini"}) {
        SCOPED_TRACE(name);
        LockBeside lock;
        int error = 0;
        EXPECT_TRUE(lock.Take(dir.File(name), error)) << "the write goes on";
        EXPECT_FALSE(lock.Held());
    }
    EXPECT_EQ(ReadText(dir.File("notes.txt")), "mine\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("a.ini.lock")));
}

}  // namespace
