#include "document/rom_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "rom/rom_copy.h"

RomDocument::RomDocument()
    : m_romLoaded(0),
      m_offsets(kOriginalOffsets),
      m_levelStart(0),
      m_levelByteCount(0),
      m_levels(),
      m_savedLevels(),
      m_graphics(),
      m_backupKept(false),
      m_romBytesHeld(false),
      m_loadedLength(0),
      m_loadedBackupKept(false),
      m_offeredGone(false),
      m_picturesLost(false)
{
}

bool RomDocument::IsLevelChangedSinceSave(int level) const
{
    return std::memcmp(&m_levels.levels[level], &m_savedLevels.levels[level], sizeof(LevelRecord))
        != 0;
}

void RomDocument::Install(const wxString& path, const FileIdentity& identity,
                          const LevelSet& levels, int32_t levelStart, int32_t levelByteCount,
                          const uint8_t* pattern, const uint8_t* palette)
{
    m_romLoaded = 1;
    m_romPath = path;
    m_identity = identity;
    m_levels = levels;
    m_savedLevels = levels;
    m_levelStart = levelStart;
    m_levelByteCount = levelByteCount;
    std::memcpy(m_graphics.pattern, pattern, sizeof m_graphics.pattern);
    std::memcpy(m_graphics.palette, palette, sizeof m_graphics.palette);
    // The picture offsets are not part of what is installed; a load sets
    // the four it was given after this.
    m_offsets = kOriginalOffsets;
    m_offsets.levelStart = levelStart;
    m_offsets.levelStop = levelStart + levelByteCount;
    m_backupKept = false;
    // The bytes of the file are the load's to keep (ReadOpenFile).
    m_romBytes.clear();
    m_romBytesHeld = false;
    m_loadedLength = identity.size;
    m_loaded = identity;
    m_loadedBackupKept = false;
    m_offeredGone = false;
    m_picturesLost = false;
}

void RomDocument::Unload()
{
    m_file.Close();
    m_romLoaded = 0;
    m_romPath.clear();
    m_identity = FileIdentity();
    m_offsets = kOriginalOffsets;
    m_levelStart = 0;
    m_levelByteCount = 0;
    m_backupKept = false;
    m_savedLevels = m_levels;
    m_romBytes.clear();
    m_romBytesHeld = false;
    m_loadedLength = 0;
    m_loaded = FileIdentity();
    m_picturesLost = false;
}

bool RomDocument::OpenFile(const std::string& path, bool forSave, int& error)
{
    m_file.Close();
    return forSave ? m_file.OpenForSave(path, error) : m_file.Open(path, error);
}

LoadResult RomDocument::ReadOpenFile(const wxString& path, const RomOffsets& offsets)
{
    RomGraphics graphics;
    LevelSet levels;
    const LoadResult result = ReadRomImage(m_file, offsets, graphics, levels);
    if (result.status != LoadStatus::Loaded)
        return result;  // nothing was decoded into the document
    Install(path, m_file.Identity(), levels, result.levelStart, result.levelByteCount,
            graphics.pattern, graphics.palette);
    m_offsets = offsets;
    // The whole file as read, for a copy when the file has gone. A file
    // too large for a copy, or one that fails to read now, is simply not
    // held: the load itself has succeeded.
    std::vector<uint8_t> bytes;
    int ignored = 0;
    try {
        if (ReadWholeRom(m_file, bytes, ignored))
            HoldRomBytes(std::move(bytes));
    } catch (const std::bad_alloc&) {
        m_romBytes.clear();
    }
    return result;
}

void RomDocument::HoldRomBytes(std::vector<uint8_t>&& bytes)
{
    m_romBytesHeld = static_cast<int64_t>(bytes.size()) <= kMaxRomCopyBytes;
    m_romBytes = m_romBytesHeld ? std::move(bytes) : std::vector<uint8_t>();
}

int64_t RomDocument::RegionsReadEnd() const
{
    const int64_t end = std::max({int64_t{m_levelStart} + m_levelByteCount,
                                  int64_t{m_offsets.graphicsOffset} + kPatternBytes,
                                  int64_t{m_offsets.paletteOffset} + kPaletteBytes});
    return std::min(end, m_loadedLength);
}

bool RomDocument::FileHoldsPicturesRead(const RomHandle& file) const
{
    // Read as a load reads them: past the end of the file, zeros.
    RomGraphics now = {};
    size_t got = 0;
    int error = 0;
    if (m_offsets.graphicsOffset < 0 || m_offsets.paletteOffset < 0
        || !file.ReadAt(m_offsets.graphicsOffset, now.pattern, sizeof now.pattern, got, error)
        || !file.ReadAt(m_offsets.paletteOffset, now.palette, sizeof now.palette, got, error))
        return false;
    return std::memcmp(now.pattern, m_graphics.pattern, sizeof now.pattern) == 0
        && std::memcmp(now.palette, m_graphics.palette, sizeof now.palette) == 0;
}

bool RomDocument::FileLostPictures(const RomHandle& file) const
{
    // The file as it was loaded or saved holds what was read; one changed
    // since is compared.
    return m_picturesLost || (file.Identity() != m_identity && !FileHoldsPicturesRead(file));
}

LoadResult RomDocument::Reload()
{
    int error = 0;
    if (!OpenForReload(error))
        return {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error};
    return ReadReloaded();
}

bool RomDocument::OpenForReload(int& error)
{
    return OpenFile(PathBytes(m_romPath), false, error);
}

LoadResult RomDocument::ReadReloaded()
{
    const wxString path = m_romPath;
    const RomOffsets offsets = m_offsets;
    const LoadResult result = ReadOpenFile(path, offsets);
    m_file.Close();
    return result;
}

bool RomDocument::ChangedOnDisk() const
{
    if (m_romLoaded == 0)
        return false;
    FileIdentity now;
    int error = 0;
    return IdentifyFile(PathBytes(m_romPath), now, error) && now != m_identity;
}

bool RomDocument::NewChangeOnDisk()
{
    if (m_romLoaded == 0)
        return false;
    FileIdentity now;
    int error = 0;
    if (!IdentifyFile(PathBytes(m_romPath), now, error) || now == m_identity || now == m_offeredChange)
        return false;
    m_offeredChange = now;
    return true;
}

bool RomDocument::NewGoneFromDisk()
{
    if (m_romLoaded == 0)
        return false;
    FileIdentity now;
    int error = 0;
    if (IdentifyFile(PathBytes(m_romPath), now, error) || (error != ENOENT && error != ENOTDIR)) {
        m_offeredGone = false;  // there again (or not known to be gone)
        return false;
    }
    if (m_offeredGone)
        return false;
    m_offeredGone = true;
    return true;
}

SavePlan RomDocument::PlanSave(int64_t streamBits, SaveTarget target, bool backupWanted,
                               bool overChange)
{
    SavePlan plan;
    plan.result = {SaveStatus::Saved, streamBits, CapacityBits()};
    if (streamBits > plan.result.maximum) {
        // Refused before the file is touched.
        plan.result.status = SaveStatus::TooLarge;
        return plan;
    }
    // The ROM is opened anew: another program may have replaced or changed
    // it since the load, and then the levels would go into another file. A
    // save in place keeps it locked until it is closed; a caller that has
    // held it locked since the load (the tool) keeps its file.
    const bool inPlace = target == SaveTarget::Rom;
    if (!(inPlace && m_file.IsOpen() && m_file.Locked())) {
        m_file.Close();
        const std::string path = PathBytes(m_romPath);
        if (!(inPlace ? m_file.OpenForSave(path, plan.result.error)
                      : m_file.Open(path, plan.result.error))) {
            // A copy elsewhere is written from the bytes kept in memory,
            // whatever became of the file.
            plan.streamEnd = int64_t{m_levelStart} + (streamBits + 7) / 8;
            if (!inPlace && m_romBytesHeld) {
                plan.result.error = 0;
                plan.fromMemory = true;
                plan.fileSize = static_cast<int64_t>(m_romBytes.size());
                plan.lostPictures = m_picturesLost;
                return plan;
            }
            plan.result.status = SaveStatus::CannotOpen;
            return plan;
        }
    }
    if (!overChange && m_file.Identity() != m_identity) {
        m_file.Close();  // a reload must not wait for this save's lock
        plan.changedOnDisk = true;
    }
    plan.fileSize = m_file.IsOpen() ? m_file.Length() : m_identity.size;
    plan.streamEnd = int64_t{m_levelStart} + (streamBits + 7) / 8;
    plan.lostPictures = m_file.IsOpen() && FileLostPictures(m_file);
    if (!inPlace && plan.lostPictures && m_romBytesHeld) {
        // A copy elsewhere need not lack them: the bytes in memory hold
        // the ROM as it was read, with the levels of each save.
        m_file.Close();
        plan.lostPictures = false;
        plan.fromMemory = true;
        plan.fileSize = static_cast<int64_t>(m_romBytes.size());
    }
    plan.needsBackup = inPlace && backupWanted && !m_backupKept;
    return plan;
}

void RomDocument::CancelSave()
{
    m_file.Close();
}

ReplaceResult RomDocument::KeepBackup(bool checked)
{
    if (!checked)
        return CopyRomFile(m_file, FileKind::Backup, PathBytes(BackupPath()));
    // A copy without the pictures that were read holds nothing worth an
    // existing backup's place, however long it is.
    const int64_t mustHold = FileLostPictures(m_file) ? std::numeric_limits<int64_t>::max()
                                                      : RegionsReadEnd();
    return CopyRomFile(m_file, FileKind::Backup, PathBytes(BackupPath()), true, mustHold);
}

void RomDocument::BackupDone()
{
    m_backupKept = true;
    if (m_identity.SameFile(m_loaded))
        m_loadedBackupKept = true;
}

bool RomDocument::NeedsBackupOfTarget(const FileIdentity& target, bool backupWanted) const
{
    return backupWanted && m_romLoaded != 0 && !m_loadedBackupKept && m_loaded.inode != 0
        && target.SameFile(m_loaded);
}

ReplaceResult RomDocument::KeepBackupOf(const wxString& target, bool checked)
{
    RomHandle file;
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    if (!file.Open(PathBytes(target), result.error))
        return result;
    const std::string backup = PathBytes(target + ".bak");
    if (!checked)
        return CopyRomFile(file, FileKind::Backup, backup);
    const bool lost = file.Identity() != m_loaded && !FileHoldsPicturesRead(file);
    return CopyRomFile(file, FileKind::Backup, backup, true,
                       lost ? std::numeric_limits<int64_t>::max() : RegionsReadEnd());
}

SaveResult RomDocument::Save()
{
    // The bytes the save leaves, for the copy in memory: the file's own
    // with the stream placed as the save places it.
    std::vector<uint8_t> bytes;
    int ignored = 0;
    bool composed = false;
    try {
        composed = ReadWholeRom(m_file, bytes, ignored)
            && PlaceLevels(bytes, m_levelStart, m_levelByteCount, m_levels).status
                == SaveStatus::Saved;
    } catch (const std::bad_alloc&) {
        composed = false;
    }
    const bool lost = FileLostPictures(m_file);
    const bool loadedFile = m_identity.SameFile(m_loaded);
    const SaveResult result = SaveRomLevels(m_file, m_levelStart, m_levelByteCount, m_levels);
    m_file.Close();
    if (result.status == SaveStatus::Saved || result.status == SaveStatus::CloseFailed) {
        // The file is now the one just written (a new inode after the
        // rename): the next save compares against it.
        m_identity = result.written;
        if (loadedFile) {
            m_loaded = result.written;
            m_loadedBackupKept = true;
        }
        m_picturesLost = lost;
        if (lost && m_romBytesHeld) {
            // The file lacks what was read; the bytes in memory keep it,
            // with the levels as saved, for a Save As that is whole.
            PlaceLevels(m_romBytes, m_levelStart, m_levelByteCount, m_levels);
        } else if (composed) {
            HoldRomBytes(std::move(bytes));
        } else {
            m_romBytes.clear();
            m_romBytesHeld = false;
        }
    }
    if (result.status == SaveStatus::Saved) {
        m_backupKept = true;  // the next save's old bytes are this save's
        m_savedLevels = m_levels;
    }
    return result;
}

SaveResult RomDocument::SaveAs(const wxString& path)
{
    FileIdentity before;
    int ignored = 0;
    const bool overLoaded = IdentifyFile(PathBytes(path), before, ignored)
        && before.SameFile(m_loaded);
    // Written from memory, the copy holds what was read.
    const bool lost = m_file.IsOpen() ? FileLostPictures(m_file) : !m_romBytesHeld && m_picturesLost;
    std::vector<uint8_t> bytes;
    const SaveResult result = WriteCopy(path, FileKind::SaveAsTarget, m_levels, bytes);
    if (result.status != SaveStatus::Saved)
        return result;
    // From here on the new file is the one edited, with the old one's
    // offsets; the old file itself is the copy of before.
    m_romPath = path;
    m_identity = result.written;
    if (overLoaded) {
        m_loaded = result.written;
        m_loadedBackupKept = true;
    }
    m_backupKept = true;
    m_savedLevels = m_levels;
    m_picturesLost = lost;
    m_offeredGone = false;
    HoldRomBytes(std::move(bytes));
    return result;
}

SaveResult RomDocument::SaveCopy(const wxString& path, const LevelSet* levels)
{
    std::vector<uint8_t> bytes;
    return WriteCopy(path, FileKind::EmulatorCopy, levels != nullptr ? *levels : m_levels, bytes);
}

SaveResult RomDocument::SourceBytes(std::vector<uint8_t>& bytes)
{
    SaveResult result = {SaveStatus::Saved, 0, CapacityBits(), 0};
    try {
        if (m_file.IsOpen()) {
            if (!ReadWholeRom(m_file, bytes, result.error))
                result.status = SaveStatus::WriteFailed;
        } else if (m_romBytesHeld) {
            bytes = m_romBytes;  // the file has gone: the bytes kept of it
        } else {
            result = {SaveStatus::CannotOpen, 0, CapacityBits(), ENOENT};
        }
    } catch (const std::bad_alloc&) {
        result = {SaveStatus::WriteFailed, 0, CapacityBits(), ENOMEM};
    }
    m_file.Close();
    return result;
}

SaveResult RomDocument::SavedBytes(const LevelSet& levels, std::vector<uint8_t>& bytes)
{
    const SaveResult result = SourceBytes(bytes);
    if (result.status != SaveStatus::Saved)
        return result;
    return PlaceLevels(bytes, m_levelStart, m_levelByteCount, levels);
}

SaveResult RomDocument::WriteCopy(const wxString& path, FileKind kind, const LevelSet& levels,
                                  std::vector<uint8_t>& bytes)
{
    const SaveResult result = SourceBytes(bytes);
    if (result.status != SaveStatus::Saved)
        return result;
    return SaveRomBytesAs(bytes, kind, PathBytes(path), m_levelStart, m_levelByteCount, levels);
}
