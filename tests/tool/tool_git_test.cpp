// The README's lines that make git show a ROM's changes as level text:
// a repository with two commits of a ROM, and what `git diff` shows.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

// The two lines as the README gives them.
const char kAttributesLine[] = "*.nes diff=pitmaze";
const char kTextconv[] = "pitmaze-tool dump --preset original";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ToolGitTest : public ToolTest
{
protected:
    // Runs git in the folder with the given arguments (already quoted),
    // with a configuration of the folder's own; its output and errors.
    int Git(const std::string& arguments, std::string* output = nullptr) const
    {
        const std::string folder = Path("");
        const std::string command = "cd " + Quoted(folder) + " && HOME=" + Quoted(folder)
            + " GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.org"
              " GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.org GIT_PAGER=cat git "
            + arguments + " > " + Quoted(Path("git.out")) + " 2>&1";
        const int status = std::system(command.c_str());
        if (output != nullptr)
            *output = ReadFile(Path("git.out"));
        return status;
    }
};

TEST_F(ToolGitTest, GitDiffShowsTheChangedCellsAsLevelTextLines)
{
    const std::string readme = ReadFile(std::string(PITMAZE_SOURCE_DIR) + "/README.md");
    ASSERT_NE(readme.find(std::string("echo '") + kAttributesLine + "' >> .gitattributes"),
              std::string::npos);
    ASSERT_NE(readme.find(std::string("git config diff.pitmaze.textconv '") + kTextconv + "'"),
              std::string::npos);

    LevelSet levels = VariedLevels();
    MakeRom("game.nes", levels);
    const std::string before = Run({"dump", "game.nes", "7", "--preset", "original"}).out;
    std::string log;
    ASSERT_EQ(Git("init -q", &log), 0) << log;
    {
        std::ofstream attributes(Path(".gitattributes"));
        attributes << kAttributesLine << "\n";
    }
    // The tool named by its path in the build: "pitmaze-tool" is not on
    // the test's search path.
    std::string textconv = kTextconv;
    textconv.replace(0, std::string("pitmaze-tool").size(), Quoted(m_tool));
    ASSERT_EQ(Git("config diff.pitmaze.textconv " + Quoted(textconv), &log), 0) << log;
    ASSERT_EQ(Git("add .gitattributes game.nes && git commit -q -m first", &log), 0) << log;

    // One cell of level 7 painted over with another kind, away from the sprites.
    LevelRecord& level = levels.levels[6];
    int row = 0;
    while (row == level.playerY
           || std::find(level.guardY, level.guardY + level.guardCount, row)
               != level.guardY + level.guardCount)
        ++row;
    level.Cell(5, row) = uint8_t((level.Cell(5, row) + 1) % kTileKinds);
    MakeRom("game.nes", levels);
    const std::string after = Run({"dump", "game.nes", "7", "--preset", "original"}).out;
    ASSERT_EQ(Git("commit -q -a -m second", &log), 0) << log;

    // The row as the dump prints it, before and after: line 2 + row.
    const std::vector<std::string> oldLines = Lines(before);
    const std::vector<std::string> newLines = Lines(after);
    ASSERT_GT(oldLines.size(), size_t(row) + 1);
    ASSERT_NE(oldLines[size_t(row) + 1], newLines[size_t(row) + 1]);

    std::string diff;
    ASSERT_EQ(Git("diff HEAD~1 HEAD", &diff), 0) << diff;
    EXPECT_EQ(diff.find("Binary files"), std::string::npos) << diff;
    EXPECT_EQ(diff.find("pitmaze-tool"), std::string::npos) << diff;
    EXPECT_NE(
        diff.find("\n-" + oldLines[size_t(row) + 1] + "\n+" + newLines[size_t(row) + 1] + "\n"),
        std::string::npos)
        << diff;
    // Those two lines and nothing else changed.
    int changed = 0;
    for (const std::string& line : Lines(diff))
        if ((line[0] == '-' || line[0] == '+') && line.rfind("---", 0) != 0
            && line.rfind("+++", 0) != 0)
            ++changed;
    EXPECT_EQ(changed, 2) << diff;
}

}  // namespace
