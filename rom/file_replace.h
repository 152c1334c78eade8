#ifndef PITMAZE_ROM_FILE_REPLACE_H
#define PITMAZE_ROM_FILE_REPLACE_H

// Safe replacement of a file's contents, used by every writer of the
// editor and the tool, so that a failure at any step leaves the old file
// as it was wherever the system allows that.
//
// The new contents are written to a temporary file beside the target (in
// the same folder, named after it: "NAME.pitmaze-tmp-XXXXXX", the name cut
// to fit the longest name the system takes), flushed to disk, given
// everything the target had besides its bytes (owner, group, permission
// bits, extended attributes with the access control list) and renamed over
// it: the target is either wholly old or wholly new. Just before the rename
// the path must still name the file that was read (device, inode, size and
// modification time), else nothing is replaced (kFileReplaced). A symbolic
// link stays a link; the file it points to is replaced.
//
// The target is written in place instead where a new file cannot stand in
// for it: it has several hard links (a new file would part them), the new
// file cannot carry its owner, group, bits or attributes (a member of the
// file's group saving another user's file), or the folder or the disk will
// not take the new file (an unwritable or sticky folder, no room for a
// second copy, a target that is a mount point). The bytes it held where the
// new ones go are kept in memory first and put back if the write or the
// flush fails. Only when even that fails can the target be left damaged,
// and the result says so.
//
// A target without any write permission bit is marked read-only and is
// refused for every user, root included; so is one that this user may not
// write.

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
    int error = 0;         // the system's error, or one of rom/rom_file.h
    bool inPlace = false;  // the target was written in place, not replaced
    bool refused = false;  // NotWritten because the target itself may not be
                           // written: no write permission bit, no permission
                           // for this user, a read-only file system
    FileIdentity written;  // Written or CloseFailed: the file as it was
                           // left, for telling later that it was changed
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
// EISDIR, anything else with kNotRegularFile. With a base that is locked
// for a save (RomHandle::OpenForSave), the temporary files that this user's
// killed saves of the target left behind are removed first.
ReplaceResult ReplaceFileContents(const std::string& path, const NewContents& contents,
                                  bool mustExist);

#endif
