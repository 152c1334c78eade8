#ifndef PITMAZE_PACK_PATCH_FORMATS_H
#define PITMAZE_PACK_PATCH_FORMATS_H

#include <cstdint>
#include <string>
#include <vector>

#include "pack/bps_patch.h"

// The two patch formats side by side, for the commands that make or apply
// a patch of either kind (the tool's make-patch and apply-patch, the
// editor's Create Patch and Apply Patch).

enum class PatchFormat { Ips, Bps };

// Whether `name` ends in ".bps" (in any case).
bool HasBpsSuffix(const std::string& name);
// Whether `name` ends in ".ips" (in any case).
bool HasIpsSuffix(const std::string& name);

// The patch of `format` that turns `original` into `modified`; false, with
// `reason` set and `patch` untouched, when it cannot be made.
bool MakePatch(PatchFormat format, const std::vector<uint8_t>& original,
               const std::vector<uint8_t>& modified, std::vector<uint8_t>& patch,
               std::string& reason);

// Applies `patch`, BPS when it begins with "BPS1" and IPS otherwise, to
// `rom` into `result`. On failure `result` is untouched and `failure` says
// why: for a BPS patch as ApplyBpsPatch does, for any other one kind
// Malformed and its reason ("not a patch: ..." for a file that is neither).
bool ApplyEitherPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                      std::vector<uint8_t>& result, BpsFailure& failure);

#endif
