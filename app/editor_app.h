#ifndef PITMAZE_APP_EDITOR_APP_H
#define PITMAZE_APP_EDITOR_APP_H

#include <cstdint>

#include <wx/app.h>
#include <wx/string.h>

#include "gfx/tile_graphics.h"
#include "level/level_set.h"
#include "rom/rom_file.h"

class MainFrame;

// The application object, and the document for the whole run: the state of
// the open ROM and the commands that the main window's menus call. Windows
// reach it through wxGetApp() and read and set its fields directly.
class EditorApp : public wxApp
{
public:
    EditorApp();
    ~EditorApp() override;

    // Creates, shows and raises the main window. Always true.
    bool OnInit() override;

    // The bit-count command: shows how many bits the levels take against
    // what the level range holds. Nothing without a ROM.
    void ShowBitCount();

    // Bits that a save of the 50 levels writes, counted on a copy.
    int CountLevelBits();

    // The save prompt: 0 = go on, nonzero = abandon the pending operation.
    int ConfirmSaveChanges();

    // Makes kind (a CellCode 0..9) the kind the canvas paints.
    void SelectKind(int kind);

    // The load command: file selector, save prompt, offsets dialog, read.
    void LoadRom();

    // The save command: 0 = saved or no ROM loaded, 1 = not saved (the user
    // has already been told why).
    int SaveRom();

    // Replace or write the current level from or to an exported level file.
    void ImportLevel();
    void ExportLevel();

    MainFrame* m_frame;           // the main window; owned by the toolkit
    int32_t m_romLoaded;          // 1 once a ROM has been loaded
    int32_t m_modified;           // 1 while there are unsaved edits
    wxString m_romPath;           // path of the loaded ROM
    TileGraphics m_tileGraphics;  // the cell pictures of the loaded ROM
    LevelSet m_levels;            // the 50 levels; meaningless before a load
    int32_t m_levelByteCount;     // size of the ROM's level range in bytes
    int32_t m_levelStart;         // ROM offset of the level range
    FileIdentity m_romIdentity;   // the ROM file as last loaded or saved
};

wxDECLARE_APP(EditorApp);

#endif
