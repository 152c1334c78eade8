// What pitmaze-tool reads is bounded by what a command can use: a level
// text by what 50 levels can take, the files of make-patch and apply-patch
// by what a patch can reach. Longer inputs are refused without being read
// whole, from a file or from a pipe that never ends.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack/ips_patch.h"
#include "pack/level_text.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

typedef ToolTest ToolLimitsTest;

// The tool run in an address space of 128 MB: ten times what it needs for
// its largest allowed input, far less than reading a huge file whole.
ToolStart WithinAddressSpace(int standardInput = -1)
{
    ToolStart start;
    start.standardInput = standardInput;
    start.addressSpace = UnderAddressSanitizer() ? 0 : size_t{128} << 20;
    return start;
}

// A pipe that a child process fills with `size` bytes of `text` and then
// closes, as `yes` or `cat` would on the left of a shell's pipe.
class FeedingPipe
{
public:
    FeedingPipe(const std::string& text, size_t size)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        m_writer = fork();
        if (m_writer == 0) {
            close(ends[0]);
            signal(SIGPIPE, SIG_DFL);  // ends the writer when the reader is gone
            for (size_t done = 0; done < size;) {
                const size_t length = std::min(text.size(), size - done);
                const ssize_t n = write(ends[1], text.data(), length);
                if (n <= 0)
                    _exit(1);
                done += size_t(n);
            }
            _exit(0);
        }
        close(ends[1]);
        m_reader = ends[0];
    }

    ~FeedingPipe()
    {
        if (m_reader >= 0)
            close(m_reader);
        if (m_writer > 0)
            waitpid(m_writer, nullptr, 0);
    }

    FeedingPipe(const FeedingPipe&) = delete;
    FeedingPipe& operator=(const FeedingPipe&) = delete;

    int Reader() const { return m_reader; }

private:
    pid_t m_writer = -1;
    int m_reader = -1;
};

// `text` after comment lines that make it exactly `size` bytes long.
std::string PaddedTo(const std::string& text, size_t size)
{
    std::string padding;
    while (padding.size() + text.size() < size) {
        const size_t room = size - text.size() - padding.size();
        padding += room == 1 ? "\n" : "#" + std::string(std::min<size_t>(room, 1000) - 2, 'x') + "\n";
    }
    return padding + text;
}

TEST_F(ToolLimitsTest, LevelTextsLongerThanAnyFiftyLevelsAreRefused)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<uint8_t> rom = ReadBytes(Path("r.nes"));
    const std::string dump = Run({"dump", "r.nes", "--preset", "original"}).out;
    ASSERT_GT(dump.size(), 20000u);
    const std::string atLimit = PaddedTo(dump, kLevelTextMostBytes);
    const struct {
        const char* what;
        std::string text;     // or, for a pipe,
        size_t size;          // `size` bytes of `text` repeated
        bool fromPipe;
        bool accepted;
    } cases[] = {
        {"a file at the limit", atLimit, atLimit.size(), false, true},
        {"a file one byte longer", "\n" + atLimit, atLimit.size() + 1, false, false},
        {"a pipe at the limit", atLimit, atLimit.size(), true, true},
        // yes | pitmaze-tool load ROM -
        {"a pipe of 'y' lines", "y\n", 4 * kLevelTextMostBytes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun run;
        if (c.fromPipe) {
            const FeedingPipe pipe(c.text, c.size);
            run = Run({"load", "r.nes", "-", "--preset", "original"}, "",
                      WithinAddressSpace(pipe.Reader()));
        } else {
            WriteText(Path("levels.txt"), c.text);
            run = Run({"load", "r.nes", "levels.txt", "--preset", "original"}, "",
                      WithinAddressSpace());
        }
        if (c.accepted) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "No level changed.\n");
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("pitmaze-tool: ") + (c.fromPipe ? "-" : "levels.txt")
                               + ": The level text is longer than 1 MB, far more than 50 levels "
                                 "take; the ROM is left as it was.\n");
        EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
    }
}

TEST_F(ToolLimitsTest, PatchInputsLongerThanAPatchCanReachAreRefusedUnread)
{
    // Sparse files: a gigabyte of zeros takes no room on the disk.
    WriteBytes(Path("small.nes"), std::vector<uint8_t>(4096, 7));
    WriteBytes(Path("huge.nes"), {});
    std::filesystem::resize_file(Path("huge.nes"), uintmax_t{1} << 30);
    WriteText(Path("huge.ips"), "PATCH");
    std::filesystem::resize_file(Path("huge.ips"), uintmax_t{1} << 30);
    WriteBytes(Path("edge.nes"), {});
    std::filesystem::resize_file(Path("edge.nes"), kIpsLargestInput);
    WriteText(Path("edge.ips"), "PATCHEOF");

    const std::string madeFromHuge = ": Unable to make a patch: the file is longer than 16 MB and "
                                     "one record, more than a patch can reach; nothing was "
                                     "written.\n";
    const struct {
        std::vector<std::string> arguments;
        std::string error;  // empty when the command succeeds
    } cases[] = {
        {{"make-patch", "huge.nes", "small.nes", "out"}, "pitmaze-tool: huge.nes" + madeFromHuge},
        {{"make-patch", "small.nes", "huge.nes", "out"}, "pitmaze-tool: huge.nes" + madeFromHuge},
        {{"apply-patch", "huge.nes", "edge.ips", "out"},
         "pitmaze-tool: huge.nes: Unable to apply a patch to it: the file is longer than 16 MB "
         "and one record, more than a patch can reach; nothing was written.\n"},
        {{"apply-patch", "small.nes", "huge.ips", "out"},
         "pitmaze-tool: huge.ips: The patch is refused, nothing was written: it is longer than "
         "16 MB and one record, longer than any patch needs to be.\n"},
        {{"make-patch", "edge.nes", "small.nes", "out"}, ""},
        {{"apply-patch", "edge.nes", "edge.ips", "out"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.arguments[2]);
        std::filesystem::remove(Path("out"));
        const ToolRun run = Run(c.arguments, "", WithinAddressSpace());
        if (c.error.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::exists(Path("out")));
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.error);
        EXPECT_FALSE(std::filesystem::exists(Path("out")));
    }
}

}  // namespace
