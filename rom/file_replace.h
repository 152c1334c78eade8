#ifndef PITMAZE_ROM_FILE_REPLACE_H
#define PITMAZE_ROM_FILE_REPLACE_H

// The one writing layer: every file that the editor, the tool and the demo
// generator write goes through WriteFileOfKind, naming what kind of file it
// is. The rules, for every kind unless said otherwise:
//
// 1. Whole or nothing. The new contents are written to a temporary file
//    beside the target (same folder, named "NAME.pitmaze-tmp-XXXXXX", the
//    name cut to fit the longest name the system takes), created
//    exclusively (never through a link), flushed to disk, given everything
//    the old file had besides its bytes (owner, group, permission bits,
//    extended attributes with the access control list; on Windows its
//    attributes) and renamed over the target: the target is either wholly
//    old or wholly new, and no temporary file stays behind. A new file
//    gets the mode a new file of this user gets.
//
// 2. Identity. Just before the rename the path must still name the file
//    that was read (the base's identity, else the one examined at the
//    start: device, inode, size and modification time); otherwise nothing
//    is replaced (kFileReplaced) and the other program's work stays.
//
// 3. Links. A ROM (a save, a Save As target), settings.ini and Pitmaze.cfg
//    reached through a symbolic link are written to the file the link
//    points to: the link stays a link. A file with several hard links of
//    those kinds is written in place, so that every name sees the new
//    contents. Every other kind (a backup, an emulator's copy, and every
//    file the programs create anew: exported levels, pictures, patches,
//    texts, new ROMs) never follows a link and is never written through a
//    hard link: a link in its place, symbolic or hard, is replaced by a
//    regular file, and the file it led to is left as it was. A symbolic
//    link to a folder or to a device is refused as that would be (rule 5).
//
// 4. In place. Where a new file cannot stand in for the target (the folder
//    or the disk will not take it: an unwritable or sticky folder, no room
//    for a second copy, a mount point; or it cannot carry the old file's
//    owner, group, bits or attributes), the target is written in place,
//    for the kinds of rule 3 that may be written through a hard link and
//    for a file with one name of every kind. The bytes it held where the
//    new ones go are kept in memory first and put back if the write or
//    the flush fails; only when even that fails can the target be left
//    damaged, and the result says so (Damaged).
//
// 5. Refusals, before anything is written. A target that exists but is
//    not a regular file: a folder with EISDIR, anything else with
//    kNotRegularFile. A target without any write permission bit (or with
//    the read-only attribute) is marked read-only and is refused for every
//    user, root included; so is one this user may not write (`refused`).
//    A ROM save never creates its file (ENOENT).
//
// 6. Locks. A ROM, saved or chosen as a Save As target, is locked for the
//    write as rom/file_lock.h describes: a ROM save holds the lock of its
//    base (RomHandle::OpenForSave) or, without one, takes it; an existing
//    Save As target is opened and locked by the layer. Another Pitmaze
//    program's save of the same file is waited for briefly, then refused
//    (kFileBusy). With the lock held, the temporary files that this user's
//    killed saves of the target left behind are removed first.
//
// 7. Shorter files. The layer cannot ask the user, so it offers the check:
//    a request with `refuseShorter` set is refused, before anything is
//    written, with kWouldShorten when the target exists and the new
//    contents are shorter than it, or end before `mustHold` bytes (the end
//    of the regions that were read from it). The caller turns that into a
//    question whose default keeps the file, and asks again without the
//    flag when the user agrees.

#include <cstddef>
#include <cstdint>
#include <string>

#include "rom/rom_file.h"

// What a write is for; the rules above depend on it.
enum class FileKind {
    RomSave,        // the levels saved into the ROM they were read from
    SaveAsTarget,   // a ROM saved under a name the user chose
    Backup,         // the copy of a ROM kept before its first save
    EmulatorCopy,   // the copy of the edited ROM that an emulator runs
    NewRom,         // a whole ROM made anew (patched ROM, demo ROM)
    ExportedLevel,  // a 408-byte level file
    Picture,        // a PNG picture of a level
    Patch,          // an IPS patch
    TextOutput,     // a text the tool writes (a dump of levels)
    Settings,       // the editor's settings.ini
    OffsetsConfig   // Pitmaze.cfg, the offsets remembered for each ROM
};

// The name of a kind, for tests and diagnostics ("ROM save", "backup"...).
const char* FileKindName(FileKind kind);

enum class ReplaceOutcome {
    Written,     // the new contents are in place and flushed
    NotWritten,  // nothing changed; `error` says why
    Damaged,     // an in-place write failed and the old bytes could not be
                 // put back: the target may be damaged
    CloseFailed  // written and flushed, but closing the file then failed
};

struct ReplaceResult {
    ReplaceOutcome outcome = ReplaceOutcome::Written;
    int error = 0;          // the system's error, or one of rom/rom_file.h
    bool inPlace = false;   // the target was written in place, not replaced
    bool refused = false;   // NotWritten because the target itself may not be
                            // written: no write permission bit, no permission
                            // for this user, a read-only file system
    int64_t oldLength = 0;  // kWouldShorten: the length of the file kept
    FileIdentity written;   // Written or CloseFailed: the file as it was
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

struct WriteRequest {
    FileKind kind = FileKind::TextOutput;
    std::string path;
    NewContents contents;
    // Rule 7: refuse (kWouldShorten) to make an existing file shorter than
    // it is, or than `mustHold` bytes.
    bool refuseShorter = false;
    int64_t mustHold = 0;
};

// Writes the request's contents to its path by the rules above.
ReplaceResult WriteFileOfKind(const WriteRequest& request);

// The same without the shorter-file check.
ReplaceResult WriteFileOfKind(FileKind kind, const std::string& path, const NewContents& contents);

#endif
