#ifndef PITMAZE_ROM_OFFSETS_CONFIG_H
#define PITMAZE_ROM_OFFSETS_CONFIG_H

#include <wx/string.h>

#include "rom/rom_offsets.h"

class wxFileConfig;

// The offsets last accepted for each ROM path live in "Pitmaze.cfg" (where:
// OffsetsConfigPath), one entry of five keys per path in the root group:
//   <i>_Path, <i>_LevStrt, <i>_LevStop, <i>_Graphic, <i>_Palette
// Entries are numbered 0, 1, 2, ... in the order the ROMs were first
// remembered; 999 is shared by every ROM beyond the first 999.
constexpr int MAX_OFFSETS_ENTRIES = 999;

// The name of the configuration file.
constexpr char kOffsetsConfigName[] = "Pitmaze.cfg";

// A file that the Windows setup puts beside the programs it installs: such
// a copy is an installed one, though the user may write its folder (a
// per-user installation), and keeps its settings in the user's folder.
constexpr char kInstalledMarkerName[] = "pitmaze-installed.txt";

// What decides where the configuration file lives.
struct OffsetsConfigPlace {
    wxString executablePath;   // the running program
    wxString installedBinDir;  // the folder the build installs the programs to
    wxString xdgConfigHome;    // $XDG_CONFIG_HOME, empty when unset (on
                               // Windows %APPDATA%: rom/config_home.h)
    wxString homeDir;          // the user's home folder
};

// The configuration file's full path for these surroundings:
// - "Pitmaze.cfg" beside the executable when that file exists, or when the
//   executable's folder can be written and is neither the installed
//   programs' folder nor one holding kInstalledMarkerName (a build tree, a
//   portable copy);
// - otherwise "pitmaze/Pitmaze.cfg" in the user's configuration folder:
//   $XDG_CONFIG_HOME when it is an absolute path, else ~/.config (on
//   Windows %APPDATA%).
// An installed program never writes beside itself, even for root, who can
// write to /usr/bin: the package's files stay the package's own.
wxString ChooseOffsetsConfigPath(const OffsetsConfigPlace& place);

// The full path of the configuration file for the running program (the
// editor and pitmaze-tool, installed side by side, find the same file).
// Like the other functions here it needs the toolkit initialised (an
// application object, or wxInitializer in a tool).
wxString OffsetsConfigPath();

// The entry index of `romPath` in an open configuration: the first index
// from 0 whose path key is missing or holds exactly this path (letter case
// matters), or MAX_OFFSETS_ENTRIES when 0..998 all belong to other paths.
// A missing path key ends the scan, so a gap is taken by the next ROM.
int FindOffsetsEntry(wxFileConfig& config, const wxString& romPath);

// Fills all four fields of `offsets` with the values remembered for
// `romPath`, or the "Original" preset when there are none. A field whose
// stored text is not a decimal integer within the signed 32-bit range
// (white space around it ignored) falls back to its own preset value.
// Never writes the file. True when the file holds an entry for `romPath`.
// A file over 4 MB (far more than 999 entries take) is not parsed: the
// toolkit's log is told, and the defaults result.
bool ReadRomOffsets(const wxString& romPath, RomOffsets& offsets);

// Stores `offsets` as the entry of `romPath`, creating the file, and the
// user's configuration folder for it, if needed. False when the file could
// not be written; the toolkit's log says why. A file over 4 MB is left as it
// is (see ReadRomOffsets).
bool WriteRomOffsets(const wxString& romPath, const RomOffsets& offsets);

// The same with the configuration file named explicitly (a relative name
// is taken from the current directory).
bool ReadRomOffsetsFrom(const wxString& configPath, const wxString& romPath,
                        RomOffsets& offsets);
bool WriteRomOffsetsTo(const wxString& configPath, const wxString& romPath,
                       const RomOffsets& offsets);

#endif
