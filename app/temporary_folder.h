#ifndef PITMAZE_APP_TEMPORARY_FOLDER_H
#define PITMAZE_APP_TEMPORARY_FOLDER_H

#include <wx/string.h>

// A folder of the program's own among the system's temporary files, made
// on first use and removed, with everything in it, when the object goes
// (for the editor: when the program ends).
class TemporaryFolder
{
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder ("pitmaze-XXXXXX" in the temporary folder) unless it
    // exists. False, with the system's error, when it cannot be made.
    bool Make(int& error);
    // Its path; empty before Make succeeded.
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

#endif
