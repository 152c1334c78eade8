#ifndef PITMAZE_DOCUMENT_ROM_DOCUMENT_H
#define PITMAZE_DOCUMENT_ROM_DOCUMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "document/save_plan.h"
#include "level/level_set.h"
#include "rom/file_replace.h"
#include "rom/rom_file.h"
#include "rom/rom_image.h"
#include "rom/rom_offsets.h"

// The open ROM as a document, without windows: its path and identity, the
// offsets it was loaded with, its level range, the 50 levels, the levels
// as the file held them at the last load or save, and its picture bytes.
// The editor and the tool load, plan a save, save, save as and reload
// through it; asking the user what to do with a plan is the caller's part.
// The file work itself is rom/'s.
class RomDocument
{
public:
    RomDocument();

    bool IsLoaded() const { return m_romLoaded != 0; }
    const wxString& Path() const { return m_romPath; }
    const FileIdentity& Identity() const { return m_identity; }
    const RomOffsets& Offsets() const { return m_offsets; }
    int32_t LevelStart() const { return m_levelStart; }
    int32_t LevelByteCount() const { return m_levelByteCount; }
    // Bits that the level range holds.
    int64_t CapacityBits() const { return LevelCapacityBits(m_levelByteCount); }
    const RomGraphics& Graphics() const { return m_graphics; }

    // The levels as they are now; the editing session changes them.
    LevelSet& Levels() { return m_levels; }
    const LevelSet& Levels() const { return m_levels; }
    // The levels as the file held them at the last load or save.
    const LevelSet& SavedLevels() const { return m_savedLevels; }
    bool IsLevelChangedSinceSave(int level) const;

    // A document as a load installs it, without reading a file: nothing is
    // unsaved, no backup kept yet, the offsets those of the level range
    // with the original picture offsets (a load sets its own after this
    // with SetOffsets).
    void Install(const wxString& path, const FileIdentity& identity, const LevelSet& levels,
                 int32_t levelStart, int32_t levelByteCount, const uint8_t* pattern,
                 const uint8_t* palette);
    void SetOffsets(const RomOffsets& offsets) { m_offsets = offsets; }
    // No ROM, as at the start of a run.
    void Unload();

    // Loading. The file is opened (read-only, or locked for a save for a
    // caller that writes it later, see PlanSave), then read at `offsets`:
    // on success the document becomes the file's and the file stays open
    // until CloseFile; on failure the document is unchanged.
    // `path` as bytes of the name, as the file system has it.
    bool OpenFile(const std::string& path, bool forSave, int& error);
    const RomHandle& File() const { return m_file; }
    // `path` is the name as the document shows it.
    LoadResult ReadOpenFile(const wxString& path, const RomOffsets& offsets);
    void CloseFile() { m_file.Close(); }
    // The file again from disk with the offsets of the load: on success the
    // levels are the file's. CannotOpen when it cannot be opened. In two
    // steps for a caller that asks first, as a load does, about a file too
    // short for the offsets: OpenForReload (the file's length is then
    // File().Length()), then ReadReloaded, or CloseFile to keep the
    // document as it is.
    LoadResult Reload();
    bool OpenForReload(int& error);
    LoadResult ReadReloaded();

    // The whole ROM as it was read at the load and as each save wrote it,
    // held while it is no larger than a ROM's copy may be (rom/rom_copy.h):
    // Save As and the emulator's copy write from it when the file has gone
    // or no longer holds the graphics and palette that were read. A save
    // into such a file places its levels here instead, over the bytes read.
    bool HoldsRomBytes() const { return m_romBytesHeld; }
    const std::vector<uint8_t>& RomBytes() const { return m_romBytes; }
    // Where the regions that were read end, as far as the file held them
    // at the load: a copy of the file that ends before is missing some.
    int64_t RegionsReadEnd() const;

    // The file was changed or replaced on disk since it was loaded or
    // saved (a file that is gone counts as unchanged).
    bool ChangedOnDisk() const;
    // True once for each new state of a changed file: the moment to offer
    // a reload.
    bool NewChangeOnDisk();
    // True once when the path no longer names a file (moved away or
    // deleted), until a file is there again: the moment to say so.
    bool NewGoneFromDisk();

    // Saving, in two steps. PlanSave finds what stands in the way of a
    // save of `streamBits` bits (the count that the editing session keeps)
    // to `target` and opens the ROM for it (locked for a save in place;
    // a file already opened for a save by OpenFile is used as it is);
    // nothing is written. After a plan that can go on, KeepBackup,
    // Save, SaveAs or SaveCopy write; CancelSave closes the file.
    // `overChange` plans again after the user chose to save over a file
    // changed on disk: the change is no longer reported.
    SavePlan PlanSave(int64_t streamBits, SaveTarget target, bool backupWanted,
                      bool overChange = false);
    void CancelSave();
    // The backup of the planned save: the ROM's bytes as NAME.bak beside
    // it. Written or not, BackupDone then marks this load's backup as done
    // (the user may go on without one). `checked`: an existing backup is
    // kept (kWouldShorten, its length in oldLength) when the copy would be
    // shorter than it, would end before the regions that were read, or the
    // ROM no longer holds the graphics and palette that were read; the
    // caller asks, and writes again unchecked when the user says so.
    ReplaceResult KeepBackup(bool checked = true);
    wxString BackupPath() const { return m_romPath + ".bak"; }
    void BackupDone();
    // Save As over the file that was loaded (the ROM first opened, as its
    // last save of this load left it): it is given the backup that a save
    // of it keeps, once for each load. `target` is what the chosen path
    // names.
    bool NeedsBackupOfTarget(const FileIdentity& target, bool backupWanted) const;
    // That backup: the target's bytes as TARGET.bak, checked as KeepBackup.
    ReplaceResult KeepBackupOf(const wxString& target, bool checked = true);
    void TargetBackupDone() { m_loadedBackupKept = true; }

    // A save into `file` would leave it without the pictures that were
    // read: it is another file that does not hold them, or an earlier save
    // already went into such a file.
    bool FileLostPictures(const RomHandle& file) const;
    // Writes the levels into the ROM (the one encoding of the save). On
    // success the file is the one edited, as saved: identity, saved levels.
    SaveResult Save();
    // Writes the ROM's bytes with the levels to `path`, which from then on
    // is the document's file (offsets remembered for it by the caller).
    SaveResult SaveAs(const wxString& path);
    // The same bytes to `path`, for a copy that stays outside the document
    // (the emulator's copy: a new file that never follows a link).
    // `levels` in place of the document's when given (a copy whose levels
    // were reordered for it).
    SaveResult SaveCopy(const wxString& path, const LevelSet* levels = nullptr);
    // The bytes SaveCopy would write, in memory: the ROM as a save of
    // `levels` would leave it (after a PlanSave, whose file this closes).
    SaveResult SavedBytes(const LevelSet& levels, std::vector<uint8_t>& bytes);

private:
    // SaveAs and SaveCopy: the ROM's bytes with the levels to `path`,
    // written as a file of `kind`; from the bytes in memory when no file
    // is open (the ROM has gone). The bytes written are in `bytes`.
    SaveResult WriteCopy(const wxString& path, FileKind kind, const LevelSet& levels,
                         std::vector<uint8_t>& bytes);
    // The ROM's whole bytes as a copy starts from: read from the open file
    // (which is then closed), else those kept in memory.
    SaveResult SourceBytes(std::vector<uint8_t>& bytes);
    // The open file's graphics and palette regions are those that were
    // read (bytes past its end read as 0, as at a load).
    bool FileHoldsPicturesRead(const RomHandle& file) const;
    // Keeps `bytes` as the ROM's own, where they are not too many.
    void HoldRomBytes(std::vector<uint8_t>&& bytes);
    int32_t m_romLoaded;          // 1 once a ROM is loaded
    wxString m_romPath;
    FileIdentity m_identity;      // the file as last loaded or saved
    FileIdentity m_offeredChange; // the changed file last offered for a reload
    RomOffsets m_offsets;
    int32_t m_levelStart;
    int32_t m_levelByteCount;
    LevelSet m_levels;
    LevelSet m_savedLevels;
    RomGraphics m_graphics;
    bool m_backupKept;            // the backup of this load is done (or declined)
    RomHandle m_file;             // open during a load, a planned save or the tool's run
    std::vector<uint8_t> m_romBytes;  // the whole ROM as last read or written
    bool m_romBytesHeld;              // m_romBytes are the ROM's
    int64_t m_loadedLength;           // the file's length at the load
    FileIdentity m_loaded;            // the file loaded, as its saves left it
    bool m_loadedBackupKept;          // its backup is done (by a save or a Save As)
    bool m_offeredGone;               // the file's going has been told
    bool m_picturesLost;              // the file saved lacks the pictures that were read
};

#endif
