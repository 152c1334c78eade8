#ifndef PITMAZE_PACK_BPS_PATCH_H
#define PITMAZE_PACK_BPS_PATCH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pack/ips_patch.h"

// BPS patches, which carry checksums so that a patch applied to the wrong
// file is refused instead of giving a broken one:
//   "BPS1"
//   the source size, the target size and the metadata size as numbers,
//   then that many bytes of metadata (we write none)
//   actions until the target is complete: a number whose low two bits say
//   the kind and whose other bits are the length less one:
//     0 SourceRead   the source's bytes at the same place as the target's
//     1 TargetRead   `length` bytes that follow in the patch
//     2 SourceCopy   a signed number moves the source position, then
//                    `length` source bytes from there
//     3 TargetCopy   the same for the target position, copying target bytes
//                    already written (byte by byte, so it may overlap)
//   the CRC-32 of the source, of the target and of the patch up to this
//   last one, 4 bytes each, little-endian
// A number has 7 bits a byte, low first, the top bit set on its last byte;
// each byte but the last also adds one to the next: every number has one
// spelling. A signed number is its magnitude shifted up by one, the low bit
// set when negative.

// The longest source or target a patch may name: the same bound as for
// IPS patches, so that both formats read the same files.
constexpr size_t kBpsLargestFile = kIpsLargestInput;

// The patch that turns `original` into `modified`: unchanged bytes as
// SourceRead, bytes found elsewhere in the original or earlier in the
// modified file as SourceCopy or TargetCopy where that is shorter than the
// bytes themselves, the rest as TargetRead. False, with `reason` set and
// `patch` untouched, when either file is longer than kBpsLargestFile.
bool MakeBpsPatch(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                  std::vector<uint8_t>& patch, std::string& reason);

// Whether `patch` begins with "BPS1".
bool IsBpsPatch(const std::vector<uint8_t>& patch);

// Why a BPS patch was refused.
enum class BpsRefusal {
    None,
    Malformed,      // not a BPS patch, cut short, an action out of bounds, extra bytes
    Damaged,        // its own checksum does not match
    OtherOriginal,  // the file it is applied to has another size or checksum
    WrongResult     // the result's checksum is not the one the patch records
};

struct BpsFailure {
    BpsRefusal kind = BpsRefusal::None;
    // A clause saying what is wrong and where (a byte of the patch), for
    // "The patch is refused, nothing was written: <reason>."
    std::string reason;
    // For OtherOriginal: the file the patch is for, and the one it was given.
    uint32_t expectedCrc = 0;
    uint64_t expectedSize = 0;
    uint32_t actualCrc = 0;
    uint64_t actualSize = 0;
};

// Applies `patch` to `rom` into `result`. Checked in this order, before
// anything is built: the header, every action against the sizes the patch
// names (a patch cut short, an action reading or writing past the end of
// either file, or bytes between the last action and the checksums), the
// patch's own checksum, then the size and checksum of `rom`. The result is
// built in memory and its checksum checked. On any failure `failure` says
// which and `result` is untouched.
bool ApplyBpsPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                   std::vector<uint8_t>& result, BpsFailure& failure);

// The CRC-32 of `bytes`, as BPS patches record it.
uint32_t BpsCrc32(const std::vector<uint8_t>& bytes);

// "This patch is for another file: it expects CRC-32 1A2B3C4D and 40,976
// bytes, NAME has 99887766 and 40,976 bytes." for an OtherOriginal failure
// when applied to the file called `name`.
std::string OtherOriginalText(const BpsFailure& failure, const std::string& name);

// `value` with a comma between each group of three digits: "40,976".
std::string GroupedNumber(uint64_t value);

#endif
