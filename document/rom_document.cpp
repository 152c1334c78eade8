#include "document/rom_document.h"

#include <cstring>

#include "rom/rom_copy.h"

RomDocument::RomDocument()
    : m_romLoaded(0),
      m_offsets(kOriginalOffsets),
      m_levelStart(0),
      m_levelByteCount(0),
      m_levels(),
      m_savedLevels(),
      m_graphics(),
      m_backupKept(false)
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
    return result;
}

LoadResult RomDocument::Reload()
{
    const wxString path = m_romPath;
    const RomOffsets offsets = m_offsets;
    int error = 0;
    if (!OpenFile(PathBytes(path), false, error))
        return {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error};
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
    plan.needsBackup = inPlace && backupWanted && !m_backupKept;
    return plan;
}

void RomDocument::CancelSave()
{
    m_file.Close();
}

ReplaceResult RomDocument::KeepBackup()
{
    return CopyRomFile(m_file, FileKind::Backup, PathBytes(BackupPath()));
}

SaveResult RomDocument::Save()
{
    const SaveResult result = SaveRomLevels(m_file, m_levelStart, m_levelByteCount, m_levels);
    m_file.Close();
    if (result.status == SaveStatus::Saved || result.status == SaveStatus::CloseFailed) {
        // The file is now the one just written (a new inode after the
        // rename): the next save compares against it.
        m_identity = result.written;
    }
    if (result.status == SaveStatus::Saved) {
        m_backupKept = true;  // the next save's old bytes are this save's
        m_savedLevels = m_levels;
    }
    return result;
}

SaveResult RomDocument::SaveAs(const wxString& path)
{
    const SaveResult result = WriteCopy(path, FileKind::SaveAsTarget, m_levels);
    if (result.status != SaveStatus::Saved)
        return result;
    // From here on the new file is the one edited, with the old one's
    // offsets; the old file itself is the copy of before.
    m_romPath = path;
    m_identity = result.written;
    m_backupKept = true;
    m_savedLevels = m_levels;
    return result;
}

SaveResult RomDocument::SaveCopy(const wxString& path, const LevelSet* levels)
{
    return WriteCopy(path, FileKind::EmulatorCopy, levels != nullptr ? *levels : m_levels);
}

SaveResult RomDocument::SavedBytes(const LevelSet& levels, std::vector<uint8_t>& bytes)
{
    const SaveResult result = RomBytesWithLevels(m_file, m_levelStart, m_levelByteCount, levels,
                                                 bytes);
    m_file.Close();
    return result;
}

SaveResult RomDocument::WriteCopy(const wxString& path, FileKind kind, const LevelSet& levels)
{
    const SaveResult result = SaveRomLevelsAs(m_file, kind, PathBytes(path), m_levelStart,
                                              m_levelByteCount, levels);
    m_file.Close();
    return result;
}
