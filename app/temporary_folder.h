#ifndef PITMAZE_APP_TEMPORARY_FOLDER_H
#define PITMAZE_APP_TEMPORARY_FOLDER_H

#include <string>

#include <wx/string.h>

// A folder of the program's own among the system's temporary files, made
// on first use and removed, with everything in it, when the object goes
// (for the editor: when the program ends). Its name, "pitmaze-PID-XXXXXXXX"
// (PID the program's process, X random), tells the next start whether the
// program that made it still runs.
class TemporaryFolder
{
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder, only this user may enter it (mode 0700), unless it
    // is still there as it was made: one that has been removed (by an
    // emulator, by a cleaner of temporary files) or replaced by anything
    // else is made anew under a new name. False, with the system's error,
    // when it cannot be made.
    bool Make(int& error);
    // Its path; empty before Make succeeded.
    const wxString& Path() const { return m_path; }

    // Removes the folders that this user's programs left in the temporary
    // folder when they were killed: those of the name above, owned by this
    // user, whose program no longer runs. The folders of programs that
    // still run, of other users and of other names stay. `folder` is the
    // temporary folder, the system's when empty.
    static void RemoveLeftovers(const wxString& folder = wxString());

private:
    wxString m_path;
};

// The system's part (temporary_folder_posix.cpp, _windows.cpp).
namespace temporary_folder {
// Whether `path` is a folder (not a link) that this user owns and that
// only this user may enter.
bool IsPrivateFolder(const std::string& path, bool exactMode);
// This program's process number.
long OwnProcessId();
// Whether process `pid` runs and is an editor (or another program of
// ours), so that its folder may still be in use.
bool IsRunningEditor(long pid);
}  // namespace temporary_folder

#endif
