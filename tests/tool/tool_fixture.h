#ifndef PITMAZE_TESTS_TOOL_TOOL_FIXTURE_H
#define PITMAZE_TESTS_TOOL_TOOL_FIXTURE_H

// Runs the real pitmaze-tool executable in a fresh folder. The executable
// is copied into the folder first, so that the Pitmaze.cfg it looks for
// beside itself is the folder's own and never that of a real build.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_set.h"
#include "rom/rom_image.h"
#include "rom/rom_offsets.h"
#include "tests/support/scratch_dir.h"

struct ToolRun {
    int status = -1;  // the exit status, -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// How a run starts the tool, besides its arguments.
struct ToolStart {
    int standardInput = -1;   // a descriptor to read as standard input; -1: the test's own
    size_t addressSpace = 0;  // a limit on its address space (RLIMIT_AS) in bytes; 0: none
    std::vector<std::string> environment;  // "NAME=VALUE" set for the run only
};

class ToolTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // Runs the tool with `arguments`, in the folder as working directory.
    // With `stdoutPath` its standard output goes to that file (such as
    // /dev/full), and `out` of the result stays empty.
    ToolRun Run(const std::vector<std::string>& arguments,
                const std::string& stdoutPath = std::string(),
                const ToolStart& start = ToolStart()) const;

    // Puts the build's compiled catalogs beside the tool, where it looks
    // for them (locale/LANG/LC_MESSAGES/pitmaze.mo).
    void CopyCatalogs() const;

    // The full path of `name` in the folder.
    std::string Path(const std::string& name) const { return m_dir.File(name); }

    // Writes a ROM with the demo's graphics and `levels` in the level range
    // of `offsets`, saved with the editor's own save.
    void MakeRom(const std::string& name, LevelSet levels,
                 const RomOffsets& offsets = kOriginalOffsets) const;

    // Loads the levels and graphics of a ROM the way the editor does.
    LoadResult Load(const std::string& name, LevelSet& levels, RomGraphics& graphics,
                    const RomOffsets& offsets = kOriginalOffsets) const;

    ScratchDir m_dir;
    std::string m_tool;
};

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

#endif
