// The writing layer's one algorithm (the rules are in file_replace.h), over
// the system's calls of file_system.h.

#include "rom/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "rom/file_names.h"
#include "rom/file_system.h"

using namespace platform;

namespace {

constexpr size_t kCopyChunk = 1 << 16;

// What a temporary file's name adds to the name of the file it replaces:
// it tells a user who finds one left by a killed save what it is.
constexpr char kTemporaryMark[] = ".pitmaze-tmp-";

// How a kind of file is written (rules 3 and 6 of the header).
struct KindRules {
    FileKind kind;
    const char* name;
    bool usersFile;  // followed through links, written in place through hard links
    bool mustExist;  // never created
    bool locked;     // written under the save lock
};

constexpr KindRules kKindRules[] = {
    {FileKind::RomSave, "ROM save", true, true, true},
    {FileKind::SaveAsTarget, "Save As target", true, false, true},
    {FileKind::Backup, "backup", false, false, false},
    {FileKind::EmulatorCopy, "emulator copy", false, false, false},
    {FileKind::NewRom, "new ROM", false, false, false},
    {FileKind::ExportedLevel, "exported level", false, false, false},
    {FileKind::Picture, "picture", false, false, false},
    {FileKind::Patch, "patch", false, false, false},
    {FileKind::TextOutput, "text output", false, false, false},
    {FileKind::Settings, "settings", true, false, false},
    {FileKind::OffsetsConfig, "offsets configuration", true, false, false},
};

const KindRules& RulesOf(FileKind kind)
{
    for (const KindRules& rules : kKindRules) {
        if (rules.kind == kind)
            return rules;
    }
    return kKindRules[0];  // every kind is in the table
}

// Reads exactly `count` bytes; a file that ends early is an error here
// (EIO), since the bytes were there when it was measured.
bool ReadExactly(NativeFile file, int64_t position, uint8_t* data, size_t count, int& error)
{
    size_t got = 0;
    if (!ReadFileAt(file, position, data, count, got, error))
        return false;
    if (got < count) {
        error = EIO;
        return false;
    }
    return true;
}

// The file a path finally names: for the user's own files a symbolic link
// is followed, so that the link stays and its target is replaced. A path
// that is not a link, or a dangling one, stays as it is.
std::string FinalTarget(const std::string& path, bool followLinks)
{
    if (!followLinks || !IsLink(path))
        return path;
    const std::string resolved = ResolvedPath(path);
    return resolved.empty() ? path : resolved;
}

// The start of the names of the temporary files that replace `target`:
// its own name, cut where needed so that the whole fits the longest name,
// then the mark. The random letters follow.
std::string TemporaryPrefix(const std::string& target)
{
    const size_t room = kLongestName - (sizeof kTemporaryMark - 1) - kTemporaryLetters;
    return CutName(NameOf(target), room) + kTemporaryMark;
}

// Removes the temporary files that saves of `target` by this user left
// behind when they were killed. Called only with the lock on the file
// held, so none of them belongs to a save still going on.
void RemoveLeftovers(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    for (const std::string& name : OwnFilesStartingWith(folder, prefix)) {
        if (name.size() == prefix.size() + kTemporaryLetters)
            RemoveName(InFolder(folder, name));  // one left for the next save
    }
}

int64_t NewLength(const NewContents& contents)
{
    const int64_t end = contents.offset + static_cast<int64_t>(contents.size);
    return contents.base != nullptr ? std::max(contents.base->Length(), end) : end;
}

// The bytes of `contents` in the order they go into an empty file.
bool WriteContents(NativeFile file, const NewContents& contents, int& error)
{
    if (contents.base != nullptr) {
        const NativeFile base = NativeOf(*contents.base);
        const int64_t length = contents.base->Length();
        std::vector<uint8_t> chunk(kCopyChunk);
        for (int64_t at = 0; at < length; at += static_cast<int64_t>(kCopyChunk)) {
            const size_t count = static_cast<size_t>(
                std::min<int64_t>(length - at, static_cast<int64_t>(kCopyChunk)));
            if (!ReadExactly(base, at, chunk.data(), count, error)
                || !WriteFileAt(file, at, chunk.data(), count, error))
                return false;
        }
    }
    if (contents.size > 0
        && !WriteFileAt(file, contents.offset, contents.data, contents.size, error))
        return false;
    // Without a base, zeros before the offset; with one, a gap past its end.
    if (contents.base == nullptr && contents.size == 0)
        return SetFileLength(file, contents.offset, error);
    return true;
}

// Errors of the replacement by a new file after which the old file may
// still take the new bytes in place: a folder that refuses a new file or
// the rename (its permissions, a sticky folder, a file held open that may
// not be deleted), a disk without room for a second copy, a target that
// is a mount point, a name too long for it.
bool InPlaceMayStillWork(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == EACCES || error == EPERM || error == ENOSPC || error == EBUSY
        || error == ENAMETOOLONG;
}

// What the write is about, settled before anything is written.
struct Plan {
    std::string target;            // the name that is replaced
    const FileStatus* old;         // the file there, or null for a new one
    const FileIdentity* expected;  // what the path must still name
    bool mayWriteInPlace;          // rule 4 allows the fallback
    bool followLinks;
};

// The part of a replacement by a new file that decides how it ended.
enum class RenameEnd {
    Done,       // written, or failed in a way that `result` tells
    UseInPlace  // nothing changed, and writing in place may work
};

// Writes the new contents into a temporary file beside the target, gives
// it everything that the old file had, and renames it into place, but
// only if the path still names the file that was read.
RenameEnd ReplaceByRename(const Plan& plan, const NewContents& contents, ReplaceResult& result)
{
    result.outcome = ReplaceOutcome::NotWritten;
    const auto retry = [&](bool mayWork) {
        return plan.mayWriteInPlace && mayWork ? RenameEnd::UseInPlace : RenameEnd::Done;
    };
    std::string temporary;
    ScopedFile file(CreateTemporary(InFolder(FolderOf(plan.target), TemporaryPrefix(plan.target)),
                                    plan.old, temporary, result.error));
    if (!file.IsOpen())
        return retry(InPlaceMayStillWork(result.error));

    bool carried = true;
    bool ok = WriteContents(file.Get(), contents, result.error);
    if (ok && plan.old != nullptr) {
        carried = CarryOver(file.Get(), plan.target, *plan.old);
        if (!carried)
            result.error = EPERM;  // the new file would not be the old one's equal
        ok = carried;
    } else if (ok) {
        ok = GiveNewFileMode(file.Get(), result.error);
    }
    ok = ok && FlushFile(file.Get(), result.error);
    // A rename changes neither the identity nor the modification time.
    FileStatus written;
    ok = ok && ExamineOpen(file.Get(), written, result.error);
    int closeError = 0;
    if (!file.Close(closeError) && ok) {
        result.error = closeError;
        ok = false;
    }
    if (ok && plan.expected != nullptr) {
        // Another program may have replaced or changed the file since it
        // was read: then it keeps that program's work.
        FileIdentity now;
        int ignored = 0;
        if (!IdentifyFile(plan.target, now, ignored) || now != *plan.expected) {
            result.error = kFileReplaced;
            RemoveName(temporary);
            return RenameEnd::Done;
        }
    }
    ok = ok && MoveOver(temporary, plan.target, result.error);
    if (!ok) {
        RemoveName(temporary);
        return retry(!carried || InPlaceMayStillWork(result.error));
    }
    // A folder that cannot be flushed has the new file all the same.
    FlushFolder(FolderOf(plan.target));
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    result.written = written.identity;
    return RenameEnd::Done;
}

// The part of the file that an in-place write covers, and the bytes it
// held there, to be put back when the write fails.
struct KeptBytes {
    int64_t from = 0;
    int64_t oldLength = 0;
    std::vector<uint8_t> bytes;
};

// The bytes that the write of `contents` will cover in the open file: with
// a base only the new bytes' place (the rest is the file's own); without
// one the whole file, which is cut to the new length.
bool KeepCoveredBytes(NativeFile file, int64_t length, const NewContents& contents, KeptBytes& kept,
                      int& error)
{
    kept.oldLength = length;
    kept.from = contents.base != nullptr ? contents.offset : 0;
    const int64_t to = contents.base != nullptr
        ? std::min(kept.oldLength, contents.offset + static_cast<int64_t>(contents.size))
        : kept.oldLength;
    if (to <= kept.from)
        return true;
    kept.bytes.resize(static_cast<size_t>(to - kept.from));
    return ReadExactly(file, kept.from, kept.bytes.data(), kept.bytes.size(), error);
}

bool WriteInPlace(NativeFile file, const NewContents& contents, int& error)
{
    if (contents.size > 0
        && !WriteFileAt(file, contents.offset, contents.data, contents.size, error))
        return false;
    if (contents.base == nullptr
        && !SetFileLength(file, contents.offset + static_cast<int64_t>(contents.size), error))
        return false;
    return FlushFile(file, error);
}

bool PutBack(NativeFile file, const KeptBytes& kept)
{
    int ignored = 0;
    return WriteFileAt(file, kept.from, kept.bytes.data(), kept.bytes.size(), ignored)
        && SetFileLength(file, kept.oldLength, ignored) && FlushFile(file, ignored);
}

// Why the open file is not the one to write in place, or 0.
int NotTheFileRead(const FileStatus& now, const Plan& plan)
{
    if (!now.regular)
        return now.folder ? EISDIR : kNotRegularFile;
    if (plan.expected != nullptr && now.identity != *plan.expected)
        return kFileReplaced;  // not the file whose bytes stay
    if (!plan.followLinks && now.links > 1)
        return kFileReplaced;  // a name of another file meanwhile
    return 0;
}

// Writes the new contents over the existing file, with the old bytes that
// they cover kept to be put back on failure.
ReplaceResult ReplaceInPlace(const Plan& plan, const NewContents& contents)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    result.inPlace = true;
    ScopedFile file(OpenExisting(plan.target, plan.followLinks, result.error));
    if (!file.IsOpen()) {
        result.refused = IsWriteRefusal(result.error);
        return result;
    }
    FileStatus now;
    if (!ExamineOpen(file.Get(), now, result.error))
        return result;
    result.error = NotTheFileRead(now, plan);
    KeptBytes kept;
    if (result.error != 0
        || !KeepCoveredBytes(file.Get(), now.identity.size, contents, kept, result.error))
        return result;
    if (!WriteInPlace(file.Get(), contents, result.error)) {
        if (!PutBack(file.Get(), kept))
            result.outcome = ReplaceOutcome::Damaged;
        return result;
    }
    // Written and flushed; a file that cannot be examined now is known
    // only as it was, which a later comparison then finds changed.
    int ignored = 0;
    result.written = ExamineOpen(file.Get(), now, ignored) ? now.identity : FileIdentity();
    if (!file.Close(result.error)) {
        result.outcome = ReplaceOutcome::CloseFailed;
        return result;
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    return result;
}

// Why the existing `old` is not to be written at all, or 0 (rule 5).
int RefusalOf(const std::string& target, const FileStatus& old)
{
    if (old.folder)
        return EISDIR;
    if (!old.regular)
        return kNotRegularFile;
    return WriteRefusal(target, old);
}

}  // namespace

const char* FileKindName(FileKind kind)
{
    return RulesOf(kind).name;
}

ReplaceResult WriteFileOfKind(const WriteRequest& request)
{
    const KindRules& rules = RulesOf(request.kind);
    const NewContents& contents = request.contents;
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    if (contents.offset < 0 || request.path.empty()) {
        result.error = request.path.empty() ? ENOENT : EINVAL;
        return result;
    }

    Plan plan;
    plan.followLinks = rules.usersFile;
    plan.target = FinalTarget(request.path, rules.usersFile);
    FileStatus old;
    const int examined = ExamineName(plan.target, rules.usersFile, old);
    if (examined != 0 && (examined != ENOENT || rules.mustExist)) {
        result.error = examined;
        return result;
    }
    // A link that is not followed is replaced like a missing file, unless
    // it leads to something that no file may replace (a folder, a device).
    FileStatus led;
    if (examined == 0 && old.link && ExamineName(plan.target, true, led) == 0 && !led.regular) {
        result.error = RefusalOf(plan.target, led);
        return result;
    }
    const bool exists = examined == 0 && !old.link;
    if (exists) {
        result.error = RefusalOf(plan.target, old);
        if (result.error != 0) {
            result.refused = IsWriteRefusal(result.error);
            return result;
        }
        const int64_t length = NewLength(contents);
        if (request.refuseShorter && (length < old.identity.size || length < request.mustHold)) {
            result.error = kWouldShorten;
            result.oldLength = old.identity.size;
            return result;
        }
    }

    // The lock: the base's, else one taken here on the existing file.
    RomHandle lock;
    const bool baseLocked = contents.base != nullptr && contents.base->Locked();
    if (rules.locked && !baseLocked && exists && !lock.OpenForSave(plan.target, result.error)) {
        result.refused = IsWriteRefusal(result.error);
        return result;
    }
    if (baseLocked || lock.Locked())
        RemoveLeftovers(plan.target);

    // The file that must still be there when the new contents go in: the
    // one whose unchanged bytes they keep, else the one locked or examined.
    plan.old = exists ? &old : nullptr;
    plan.expected = contents.base != nullptr ? &contents.base->Identity()
        : lock.IsOpen()                      ? &lock.Identity()
        : exists                             ? &old.identity
                                             : nullptr;
    plan.mayWriteInPlace = exists && (rules.usersFile || old.links <= 1);

    // A user's file with several names is written in place, so that every
    // name sees the new contents; any other is parted from its other names.
    if (!exists || old.links <= 1 || !rules.usersFile) {
        if (ReplaceByRename(plan, contents, result) == RenameEnd::Done)
            return result;
    }
    return ReplaceInPlace(plan, contents);
}

ReplaceResult WriteFileOfKind(FileKind kind, const std::string& path, const NewContents& contents)
{
    WriteRequest request;
    request.kind = kind;
    request.path = path;
    request.contents = contents;
    return WriteFileOfKind(request);
}
