/*
 * Gives each test a folder with its own copy of the tool and runs that copy as a child process,
 * whose exit status, standard output and standard error come back as a ToolRun. SetUp must have
 * succeeded before Run, which executes the copy at m_tool. MakeRom and Load write and read ROMs in
 * the same folder through the library, so a test can compare the tool's work with what the library
 * sees. Output goes through files that Run deletes after reading them.
 */
#include "tests/tool/tool_fixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "demogen/demo_rom.h"

void ToolTest::SetUp()
{
    ASSERT_TRUE(m_dir.IsOk());
    m_tool = Path("pitmaze-tool");
    std::filesystem::copy_file(PITMAZE_TOOL_PATH, m_tool);
    std::filesystem::permissions(m_tool, std::filesystem::perms::owner_all);
}

ToolRun ToolTest::Run(const std::vector<std::string>& arguments, const std::string& stdoutPath,
                      const ToolStart& start) const
{
    const std::string outPath = stdoutPath.empty() ? Path("tool-stdout") : stdoutPath;
    const std::string errPath = Path("tool-stderr");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(m_tool.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv needs the closing null pointer. The other entries point into m_tool and `arguments`,
    // which outlive the call.
    argv.push_back(nullptr);

    ToolRun run;
    const pid_t child = fork();
    if (child == 0) {
        // A file given by the caller is opened without O_CREAT, so it must exist already, as
        // /dev/full does.
        const int out = stdoutPath.empty()
            ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
            : open(outPath.c_str(), O_WRONLY);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child is a copy of the test process, so a failed step leaves by _exit; returning
        // would run the rest of the test twice. The test then sees status 127.
        if (out < 0 || err < 0 || chdir(Path("").c_str()) != 0 || dup2(out, 1) < 0
            || dup2(err, 2) < 0)
            _exit(127);
        if (start.standardInput >= 0 && dup2(start.standardInput, 0) < 0)
            _exit(127);
        for (const std::string& variable : start.environment) {
            const size_t equals = variable.find('=');
            if (setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1)
                != 0)
                _exit(127);
        }
        const rlimit cap = {start.addressSpace, start.addressSpace};
        if (start.addressSpace != 0 && setrlimit(RLIMIT_AS, &cap) != 0)
            _exit(127);
        execv(m_tool.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A tool ended by a signal fails WIFEXITED and keeps the status at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    if (stdoutPath.empty()) {
        run.out = ReadText(outPath);
        std::filesystem::remove(outPath);
    }
    run.err = ReadText(errPath);
    std::filesystem::remove(errPath);
    return run;
}

void ToolTest::CopyCatalogs() const
{
    std::filesystem::copy(PITMAZE_LOCALE_DIR, Path("locale"),
                          std::filesystem::copy_options::recursive);
}

void ToolTest::MakeRom(const std::string& name, LevelSet levels, const RomOffsets& offsets) const
{
    // The demo's pictures, moved to where `offsets` expect them.
    const std::vector<uint8_t> demo = DemoRomImage();
    // The image ends where the last of the three parts ends, so each copy below stays inside it.
    const size_t size = size_t(std::max({offsets.levelStop, offsets.graphicsOffset + kPatternBytes,
                                         offsets.paletteOffset + kPaletteBytes}));
    std::vector<uint8_t> image(size, 0);
    std::copy_n(&demo[kDemoRomOffsets.paletteOffset], kPaletteBytes, &image[offsets.paletteOffset]);
    std::copy_n(&demo[kDemoRomOffsets.graphicsOffset], kPatternBytes,
                &image[offsets.graphicsOffset]);
    WriteBytes(Path(name), image);

    const SaveResult saved = SaveRomLevels(m_dir.WxFile(name), offsets.levelStart,
                                           LevelRangeSize(offsets), levels);
    ASSERT_EQ(saved.status, SaveStatus::Saved) << name;
}

LoadResult ToolTest::Load(const std::string& name, LevelSet& levels, RomGraphics& graphics,
                          const RomOffsets& offsets) const
{
    return LoadRomImage(m_dir.WxFile(name), offsets, graphics, levels);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
