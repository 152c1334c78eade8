#ifndef PITMAZE_ROM_FILE_REPLACE_H
#define PITMAZE_ROM_FILE_REPLACE_H

// Safe replacement of a file's contents, used by every writer of the
// editor and the tool, so that a failure at any step leaves the old file
// as it was wherever the system allows that.
//
// The new contents are written to a temporary file beside the target (in
// the same folder), flushed to disk, given the target's permission bits
// and renamed over it: the target is either wholly old or wholly new.
// A symbolic link stays a link; the file it points to is replaced.
// Where no file can be created in the folder (it is not writable), or the
// target has several hard links (a new file would part them), the target
// is written in place instead: the bytes it held where the new ones go are
// kept in memory first and put back if the write or the flush fails.
// Only when even that fails can the target be left damaged, and the result
// says so.

#include <cstddef>
#include <cstdint>
#include <string>

#include "rom/rom_file.h"

enum class ReplaceOutcome {
    Written,      // the new contents are in place and flushed
    NotWritten,   // nothing changed; `error` says why
    Damaged,      // an in-place write failed and the old bytes could not be
                  // put back: the target may be damaged
    CloseFailed   // written and flushed, but closing the file then failed
};

struct ReplaceResult {
    ReplaceOutcome outcome = ReplaceOutcome::Written;
    int error = 0;         // the system's error (or kNotRegularFile)
    bool inPlace = false;  // the target was written in place, not replaced
};

// What the target is to hold: `size` bytes at `data` placed at `offset`
// over the bytes of `base` (the whole of that open file, its unchanged
// bytes copied from it), or, without a base, exactly those bytes from
// offset 0. Placed past the end of the base, the gap reads as 0.
struct NewContents {
    const RomHandle* base = nullptr;
    int64_t offset = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Replaces the contents of `path` with `contents`. With `mustExist` a
// missing target is not created (ENOENT). A target that exists but is not
// a regular file is refused before anything is written: a folder with
// EISDIR, anything else with kNotRegularFile.
ReplaceResult ReplaceFileContents(const std::string& path, const NewContents& contents,
                                  bool mustExist);

#endif
