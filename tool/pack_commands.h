#ifndef PITMAZE_TOOL_PACK_COMMANDS_H
#define PITMAZE_TOOL_PACK_COMMANDS_H

#include <string>

#include "tool/tool_session.h"

// The commands for level-pack work, each in a file of its own. The session
// names the ROM and its offsets; the other values come parsed from the
// command line (levels as indexes 0..49). Each returns the exit status: 0
// done, 1 failed (the reason printed); `diff` and `check` 0 for equal,
// 1 for different and 2 when they could not compare.
int RunLoad(ToolSession& session, const std::string& textPath);
int RunExportAll(ToolSession& session, const std::string& folder);
int RunImportAll(ToolSession& session, const std::string& folder);
int RunCopy(ToolSession& session, int from, int to);
int RunSwap(ToolSession& session, int first, int second);
int RunMove(ToolSession& session, int from, int to);
int RunCheck(ToolSession& session);
int RunDiff(ToolSession& first, ToolSession& second);
int RunMakePatch(ToolSession& session, const std::string& original, const std::string& modified,
                 const std::string& patch);
int RunApplyPatch(ToolSession& session, const std::string& rom, const std::string& patch,
                  const std::string& out);

// The file name of level `index` (0..49) in an exported set: "level01.pitmaze".
std::string LevelSetFileName(int index);

// `name` inside `folder`.
std::string InFolder(const std::string& folder, const std::string& name);

// "Changed levels: 3, 12" or "No level changed.": the slots whose level a
// save of `after` stores other than `before` shows it (SameShownLevel).
// A kind under a sprite alone is no change: the save rewrites it.
std::string ChangedLevelsText(const LevelSet& before, const LevelSet& after);

#endif
