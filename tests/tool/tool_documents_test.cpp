// The manual page and docs/tool.md list the tool's commands by hand; these
// tests hold both to the command table that the tool's parser and help
// are built from, so that a command added, renamed or given other
// arguments cannot leave them behind.

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tool/command_table.h"

namespace {

std::string ReadSource(const std::string& path)
{
    std::ifstream in(std::string(PITMAZE_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text` from the one that begins with `first` up to the
// next that begins with `stop` (or the end).
std::string Section(const std::string& text, const std::string& first, const std::string& stop)
{
    const size_t start = text.find("\n" + first);
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find("\n" + stop, start + 1);
    return text.substr(start, end == std::string::npos ? end : end - start);
}

// Troff as the terminal shows it: "\-" a hyphen, "\fR" and "\fP" gone.
std::string Plain(std::string text)
{
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\f[RPIB])"), "");
}

TEST(ToolDocumentsTest, TheManualPageListsEachCommandWithItsArguments)
{
    std::set<std::string> table;
    for (const CommandEntry& command : CommandTable())
        table.insert(CommandUsage(command));

    // Each command is a tagged paragraph: .BI name " ARGUMENTS"
    const std::string commands =
        Section(ReadSource("dist/man/pitmaze-tool.1.in"), ".SH COMMANDS", ".SH ");
    ASSERT_FALSE(commands.empty());
    std::set<std::string> page;
    const std::regex entry(R"(\n\.TP\n\.BI (\S+) "\s*([^"]*)\")");
    for (std::sregex_iterator it(commands.begin(), commands.end(), entry), end; it != end; ++it)
        page.insert(Plain((*it)[1].str() + " " + (*it)[2].str()));
    EXPECT_EQ(page, table);
}

TEST(ToolDocumentsTest, TheGuidesTableListsEveryCommandThatDoesWork)
{
    // `help` is left to the manual page and the tool's own help.
    std::set<std::string> table;
    for (const CommandEntry& command : CommandTable()) {
        if (command.command != ToolCommand::Help)
            table.insert(command.name);
    }

    // The table of the commands by what they do to the ROM, up to the empty
    // line after it; each command in backquotes (perhaps with an option:
    // `dump --output`).
    const std::string rows = Section(ReadSource("docs/tool.md"), "| reads the ROM |", "\n");
    ASSERT_FALSE(rows.empty());
    std::set<std::string> guide;
    const std::regex command("`([a-z-]+)[^`]*`");
    for (std::sregex_iterator it(rows.begin(), rows.end(), command), end; it != end; ++it)
        guide.insert((*it)[1].str());
    EXPECT_EQ(guide, table);
}

}  // namespace
