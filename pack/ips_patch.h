#ifndef PITMAZE_PACK_IPS_PATCH_H
#define PITMAZE_PACK_IPS_PATCH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// IPS patches, the usual way ROM edits are shared:
//   "PATCH"
//   records: a 3-byte offset and a 2-byte size (both big-endian), then
//            `size` bytes to write at the offset; a size of 0 marks a
//            run-length record: a 2-byte count and the one byte repeated
//   "EOF"
//   optionally a 3-byte length to cut the result to (when the modified
//   file is shorter than the original)
// Offsets have three bytes, so a patch reaches only the first 16 MB.
// Writing past the end of the file makes it longer, the gap filled with 0.

constexpr uint32_t kIpsAddressLimit = 0x1000000;  // 16 MB: no byte at or past it

// The longest file that making or applying a patch reads: 16 MB and one
// record (its 5-byte header and 65,535 bytes). A patch that writes every
// byte it can reach once is shorter (16 MB, 5 bytes a record and 11 for
// the header, the trailer and a length), and a longer file to patch has
// bytes that no patch can reach, so that neither needs to be read whole.
constexpr size_t kIpsLargestInput = kIpsAddressLimit + 5 + 0xFFFF;

// The patch that turns `original` into `modified`: one record for each
// stretch of changed bytes (stretches closer than a record header are
// joined), run-length records where a run of one byte makes them shorter.
// False, with `reason` set and `patch` untouched, when the files differ at
// or past 16 MB.
bool MakeIpsPatch(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                  std::vector<uint8_t>& patch, std::string& reason);

// Applies `patch` to `rom` into `result`. The whole patch is checked before
// anything is applied: a missing header, a record cut short, a missing
// "EOF", a run-length record of no bytes, a record that would write at or
// past 16 MB, bytes after "EOF" other than a 3-byte length, or a length
// longer than the result give false with `reason` set and `result`
// untouched.
bool ApplyIpsPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                   std::vector<uint8_t>& result, std::string& reason);

#endif
