/*
 * Picks the BPS or the IPS code for a caller. Making a patch goes by the format asked for,
 * applying one by the patch's own first bytes, not by a file name. IPS failures are put into a
 * BpsFailure, so callers handle one type.
 */
#include "pack/patch_formats.h"

#include <algorithm>
#include <cctype>

#include "pack/ips_patch.h"

namespace {

bool HasSuffix(const std::string& name, const std::string& suffix)
{
    // Without this the iterator below would start before the name.
    if (name.size() < suffix.size())
        return false;
    // Only the name is lowered, so `suffix` must be given in lower case.
    return std::equal(
        suffix.begin(), suffix.end(), name.end() - std::ptrdiff_t(suffix.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool HasBpsSuffix(const std::string& name)
{
    return HasSuffix(name, ".bps");
}

bool HasIpsSuffix(const std::string& name)
{
    return HasSuffix(name, ".ips");
}

bool MakePatch(PatchFormat format, const std::vector<uint8_t>& original,
               const std::vector<uint8_t>& modified, std::vector<uint8_t>& patch,
               std::string& reason)
{
    return format == PatchFormat::Bps ? MakeBpsPatch(original, modified, patch, reason)
                                      : MakeIpsPatch(original, modified, patch, reason);
}

bool ApplyEitherPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                      std::vector<uint8_t>& result, BpsFailure& failure)
{
    if (IsBpsPatch(patch))
        return ApplyBpsPatch(rom, patch, result, failure);
    std::string reason;
    if (ApplyIpsPatch(rom, patch, result, reason)) {
        failure = BpsFailure();
        return true;
    }
    // This depends on how ApplyIpsPatch words its reason; change both together.
    if (reason.rfind("not an IPS patch", 0) == 0)
        reason = "not a patch: it begins with neither \"PATCH\" (IPS) nor \"BPS1\" (BPS)";
    failure = BpsFailure();
    failure.kind = BpsRefusal::Malformed;
    failure.reason = reason;
    return false;
}
