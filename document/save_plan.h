#ifndef PITMAZE_DOCUMENT_SAVE_PLAN_H
#define PITMAZE_DOCUMENT_SAVE_PLAN_H

#include <cstdint>

#include "rom/rom_image.h"

// Where a save writes: the ROM itself, a new file that becomes the
// document's (Save As), or a copy outside the document (the emulator's).
enum class SaveTarget { Rom, NewFile, Copy };

// What a planned save would meet, found before anything is written. The
// editor turns it into its questions, the tool into its messages.
struct SavePlan {
    // Saved when nothing refuses the save; else TooLarge (bits, maximum)
    // or CannotOpen (`error`: gone, read-only, another program's save).
    SaveResult result = {SaveStatus::Saved, 0, 0};
    // The file is not the one loaded or last saved (and was closed, so
    // that a reload does not wait for this save's lock).
    bool changedOnDisk = false;
    // The file's length, and where the stream would end: past the end of
    // the file it grows.
    int64_t fileSize = 0;
    int64_t streamEnd = 0;
    // The first save in place after a load, with backups asked for.
    bool needsBackup = false;
    // The file no longer holds the graphics and palette that were read
    // from it (emptied, cut short, or another file): a save into it would
    // leave the window showing what the file does not hold.
    bool lostPictures = false;
    // The file could not be opened, or no longer holds the pictures that
    // were read, and the copy (Save As, the emulator's) is written from the
    // ROM's bytes held in memory.
    bool fromMemory = false;

    bool Refused() const { return result.status != SaveStatus::Saved; }
    bool WouldGrow() const { return streamEnd > fileSize; }
};

#endif
