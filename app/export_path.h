#ifndef PITMAZE_APP_EXPORT_PATH_H
#define PITMAZE_APP_EXPORT_PATH_H

#include <wx/string.h>
#include <wx/translation.h>

class wxWindow;

// The file selectors' wildcard for ROMs (English; the selectors show it
// translated).
// TRANSLATORS: a file selector's filter; translate the names, keep the patterns and the bars.
inline constexpr char kRomWildcard[] = wxTRANSLATE("NES ROMs (*.nes)|*.nes|All Files|*");

// The file selectors' wildcard for level files.
// TRANSLATORS: a file selector's filter; translate the names, keep the patterns and the bars.
inline constexpr char kLevelFileWildcard[] =
    wxTRANSLATE("Exported Levels (*.pitmaze)|*.pitmaze|All Files|*");

// The name the Export selector suggests for level index `level` (0..49):
// "levelNN.pitmaze", NN the level number shown, two digits.
wxString SuggestedExportName(int level);

// `path` with ".pitmaze" appended when its file name has no extension.
wxString WithLevelFileExtension(const wxString& path);

// The folder part of a path ("" for a bare name).
wxString FolderOf(const wxString& path);

// The Export selector, starting in `folder` with the suggested name. A
// name typed without an extension gets ".pitmaze"; if that file exists the
// user is asked whether to replace it (the selector only asked about the
// name as typed). Empty when the user cancelled.
wxString AskExportPath(wxWindow* parent, int level, const wxString& folder);

#endif
