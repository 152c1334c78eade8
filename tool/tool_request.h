#ifndef PITMAZE_TOOL_TOOL_REQUEST_H
#define PITMAZE_TOOL_TOOL_REQUEST_H

#include <string>
#include <vector>

#include "rom/rom_offsets.h"

// The commands of pitmaze-tool.
enum class ToolCommand { None, Info, Export, Import, Resave, Render, Dump, MakeDemo };

// Where the offsets of the ROM come from.
enum class OffsetsSource {
    Remembered,  // the editor's configuration file, else "Original"
    Given        // --offsets or --preset, already converted
};

// A command line, checked and converted. Paths are kept as typed.
struct ToolRequest {
    ToolCommand command = ToolCommand::None;
    bool help = false;  // --help: print the help and stop
    bool version = false;  // --version: print the version and stop
    std::string romPath;
    std::string filePath;  // export/import: the level file; render: the PNG
    int level = -1;        // 0..49, or -1 for "all levels"
    int scale = 1;         // render: 1 or 2
    OffsetsSource offsetsSource = OffsetsSource::Remembered;
    RomOffsets offsets = kOriginalOffsets;  // when Given
};

// Reads the arguments that follow the program name, GNU style: options may
// stand before, between or after the other arguments, as "--name value" or
// "--name=value", and "--" ends the options. On a usage error (an unknown
// command or option, a missing or extra argument, a LEVEL outside 1..50, a
// bad option value) the result is false and `error` says what is wrong.
// With --help or --version the arguments are not checked further.
bool ParseToolCommandLine(const std::vector<std::string>& arguments, ToolRequest& request,
                          std::string& error);

// The name a command is typed with ("info", "make-demo", ...).
const char* ToolCommandName(ToolCommand command);

// Converts the text of --offsets, four hexadecimal values separated by
// commas, the way the File Offsets dialog converts its four fields, level
// stop correction included. False when there are not exactly four values.
bool ParseOffsetsOption(const std::string& text, RomOffsets& offsets);

#endif
