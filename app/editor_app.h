#ifndef PITMAZE_APP_EDITOR_APP_H
#define PITMAZE_APP_EDITOR_APP_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

#include "gfx/tile_graphics.h"
#include "level/level_codec.h"
#include "level/level_history.h"
#include "level/level_set.h"
#include "level/placement.h"
#include "app/editor_window.h"
#include "app/settings.h"
#include "app/temporary_folder.h"
#include "document/edit_session.h"
#include "document/rom_document.h"
#include "rom/rom_file.h"
#include "rom/rom_offsets.h"

class wxCmdLineParser;
struct CellBlock;

// The application object, and the document for the whole run: the state of
// the open ROM and the commands that the main window's menus call. Windows
// reach it through wxGetApp(), change the document only through its
// operations and read it through the accessors below.
class EditorApp : public wxApp
{
public:
    EditorApp();
    ~EditorApp() override;

    // Makes the main window: given by the program's entry point (and the
    // tests') before OnInit runs. The window tells FrameDestroyed when it
    // goes away.
    using WindowMaker = std::function<EditorWindow*()>;
    void SetWindowMaker(WindowMaker maker) { m_makeWindow = std::move(maker); }

    // Reads the command line, then creates, shows and raises the main
    // window; a ROM named on the command line is opened once the event
    // loop runs. After --help, --version or a wrong command line no window
    // is made and OnRun ends the program with m_commandLineExit.
    bool OnInit() override;
    int OnRun() override;
    // The command line as wxApp::OnInit reads it (the toolkit has taken its
    // own options out), through the handlers below.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;
    // The same reading, with the same handlers, for a run in which the
    // toolkit could not start (no display): the exit status after --help,
    // --version or a wrong command line, else -1.
    int ReadCommandLine(int argc, wxChar** argv);

    // The bit-count command: shows how many bits the levels take against
    // what the level range holds. Nothing without a ROM.
    void ShowBitCount();

    // Bits that a save of the 50 levels writes, as counted after the last
    // change.
    int CountLevelBits();

    // The save prompt: 0 = go on, nonzero = abandon the pending operation.
    int ConfirmSaveChanges();

    // Makes kind (a CellCode 0..9) the kind the canvas paints.
    void SelectKind(int kind);

    // The load command: file selector, save prompt, offsets dialog, read.
    void LoadRom();
    // The load without its file selector, for a file named on the command
    // line or dropped on the window: save prompt, offsets dialog, read.
    void LoadRomFile(const wxString& path);

    // The save command: 0 = saved or no ROM loaded, 1 = not saved (the user
    // has already been told why).
    int SaveRom();

    // Save As: asks for a new name, writes the loaded ROM's bytes with the
    // current levels there (the same checks as a save; the old file is not
    // touched) and from then on edits the new file. 0 = saved or no ROM,
    // 1 = not saved.
    int SaveRomAs();

    // Loads the file again from disk with the offsets of the load: the
    // levels become the file's, the history is emptied, the level shown
    // stays. A file too short for the offsets is asked about as a load
    // asks, and the document is kept unless the user takes it. Nothing
    // without a ROM.
    void ReloadRom();
    // The loaded ROM's file was changed or replaced on disk since it was
    // loaded or saved (a file that is gone counts as unchanged: nothing
    // could be reloaded).
    bool RomChangedOnDisk() const;
    // True once for each new state of a changed ROM file, while there are
    // no unsaved changes: the moment to offer a reload.
    bool NewChangeOnDisk();

    // Opens entry `index` (0 = newest) of the recent files; a file that no
    // longer exists is taken off the list with a message.
    void OpenRecentFile(size_t index);

    // The Preferences dialog: the emulator's command and the backup switch.
    void ShowPreferences();

    // Test in Emulator: the current levels into a temporary copy of the ROM
    // (never the ROM), and the emulator of the preferences started on it
    // without a shell. The copies are removed when the program ends.
    // `levels`, when given, are the copy's levels in place of the
    // document's (Test This Level's reordered set).
    void TestInEmulator(const LevelSet* levels = nullptr);
    // Test This Level: the same with the shown level moved to slot 1 (the
    // levels before it shift down one place), so that the game starts on it.
    void TestThisLevel();

    // Sharing a pack (app/share_commands.cpp). Create Patch: asks for the
    // unmodified ROM and the patch's name, and writes a BPS or IPS patch
    // from that ROM to the ROM as a save would leave it now. Apply Patch:
    // asks for a patch, a clean ROM and a new file, writes the patched ROM
    // there and opens it. Export Picture: the shown level or the whole pack
    // as a PNG picture, drawn as pitmaze-tool render draws them. Nothing
    // without a ROM, except Apply Patch.
    void CreatePatch();
    void ApplyPatch();
    void ExportPicture();

    // What the program remembers between runs. Read at the first use (the
    // start-up), from Settings::DefaultPath().
    Settings& AppSettings();
    // Reads the settings from `path` instead, as a new run would, and shows
    // them (the recent files; a file too large to read, as at the start).
    void OpenSettings(const wxString& path);

    // Replace or write the current level from or to an exported level file.
    void ImportLevel();
    void ExportLevel();

    // Editing. A stroke (press to release of the left button) is one step
    // of the history. PaintCell places `kind` at (x, y) of `level` like
    // LevelSet::PlaceKind and opens a stroke if none is open on that level
    // (a stroke that moves to another level becomes two steps); EndStroke
    // records the step if the level changed.
    void PaintCell(int level, int x, int y, int kind, int& outX, int& outY);
    void EndStroke();

    // One application of an editing tool (a line, a rectangle, a fill, a
    // paste): `placements` placed on `level` with PlaceKind in their
    // order, one step of the history named by `kind` when the level
    // changed. The modified flag, the bit count and the window follow.
    PlacementOutcome ApplyPlacements(int level, const PlacementList& placements, EditKind kind);
    // Placements on several levels as one step of `kind` that shows level
    // `shown` (shown after it); the number of cells changed.
    int ApplyPlacementSteps(const std::vector<LevelPlacements>& steps, EditKind kind, int shown);

    // The clipboard. Copy puts the cells of the rectangle of `level` at
    // (x, y), width by height cells, on the system clipboard as text (one
    // line of 0-7, G and P per row); false when the clipboard could not be
    // opened. Delete places kind 0 on those cells with the brush's rules,
    // one step; Cut is Copy then Delete, as a step named "Cut".
    bool CopyCells(int level, int x, int y, int width, int height);
    bool CutCells(int level, int x, int y, int width, int height);
    void DeleteCells(int level, int x, int y, int width, int height);
    // The clipboard's text as a block of cells: false, `block` untouched,
    // when it holds no text or text that is not a rectangle of cells.
    bool ReadClipboardCells(CellBlock& block);

    // What the last edit did to the guards of level LastEditLevel() (a
    // stroke, a tool, a paste); nothing after a load, an undo or a redo.
    const PlacementOutcome& LastEditOutcome() const { return m_session.LastEditOutcome(); }
    int LastEditLevel() const { return m_session.LastEditLevel(); }

    // Take back the last step, or apply again the last one taken back; the
    // main window goes to the level it changed. Nothing without a ROM or
    // without such a step.
    void Undo();
    void Redo();

    // The order of the levels, each one step of the history that shows
    // the level it names last: the level at `from` goes to slot `to` and
    // those between shift (MoveLevel), two levels change slots, one is
    // copied over another, one is emptied. Nothing without a ROM.
    void MoveLevel(int from, int to);
    void SwapLevels(int first, int second);
    void CopyLevel(int from, int to);
    void ClearLevel(int level);

    // The views that show the levels (overview, row costs) are told of
    // every change; a listener is removed before it goes away.
    void AddLevelsListener(LevelsListener* listener);
    void RemoveLevelsListener(LevelsListener* listener);

    // A load has replaced the levels: an empty history, no changes, the
    // bits counted again.
    void StartHistory();

    // Bits that the ROM's level range holds.
    int64_t CapacityBits() const;

    // Shows column, row and kind of cell (x, y) of the shown level in the
    // main window's status bar, for the level view.
    void ShowPointerCell(int x, int y);

    // The main window is going away: the commands have no window to show
    // anything in from now on.
    void FrameDestroyed(const EditorWindow* frame);

    // A document as a load installs it, without reading a file: the ROM's
    // path and identity, its levels, the level range (ROM offset and size
    // in bytes) and the cell pictures built from `pattern` and `palette`.
    // The history starts empty and nothing is unsaved. The load ends here;
    // tests and benchmarks make their documents in memory with it.
    void InstallDocument(const wxString& path, const FileIdentity& identity,
                         const LevelSet& levels, int32_t levelStart, int32_t levelByteCount,
                         const uint8_t* pattern, const uint8_t* palette);
    // Back to the state at the start of a run: no ROM, nothing unsaved, no
    // export folder remembered.
    void UnloadRom();

    // Replace a level as an import does: one step of the history, even
    // when the record is the same. ReplaceLevels replaces the whole set,
    // one step for each level that differs. Nothing without a ROM.
    void ReplaceLevel(int level, const LevelRecord& record);
    void ReplaceLevels(const LevelSet& levels);

    // What the windows read of the document.
    EditorWindow* Frame() const { return m_frame; }
    // The open ROM and its editing, for the whole run.
    RomDocument& Document() { return m_document; }
    const RomDocument& Document() const { return m_document; }
    EditSession& Session() { return m_session; }
    const EditSession& Session() const { return m_session; }
    bool IsRomLoaded() const { return m_document.IsLoaded(); }
    // Unsaved changes: decided by the history's saved point and the open
    // stroke.
    bool IsModified() const { return m_session.IsModified(); }
    const wxString& RomPath() const { return m_document.Path(); }
    const LevelSet& Levels() const { return m_document.Levels(); }
    const TileGraphics& Graphics() const { return m_tileGraphics; }
    const LevelHistory& History() const { return m_session.History(); }
    int32_t StreamBits() const { return m_session.StreamBits(); }
    int32_t LevelBits(int level) const { return m_session.StreamStats().levelBits[level]; }
    // Each level's and row's form and bits, counted with StreamBits.
    const LevelStreamStats& StreamStats() const { return m_session.StreamStats(); }
    // Whether level `level` differs from what the file held at the last
    // load or save.
    bool IsLevelChangedSinceSave(int level) const
    {
        return m_document.IsLevelChangedSinceSave(level);
    }
    int32_t LevelStart() const { return m_document.LevelStart(); }
    int32_t LevelByteCount() const { return m_document.LevelByteCount(); }
    // What the command line asked for: the ROM to open once the window is
    // up (absolute path bytes, empty for none), and the exit status when it
    // ends the run (-1 when it does not).
    const std::string& StartupFile() const { return m_startupFile; }
    int CommandLineExit() const { return m_commandLineExit; }

private:
    // Installs the translations of the texts (rom/user_language.h) in
    // `language` (Settings::Language: empty for the system's).
    static void UseLanguage(const wxString& language);
    // The load's steps after the file is open: the offsets dialog (the
    // offsets accepted are remembered for the file) and the warning when
    // the regions lie past the end of the file, true to go on; then the
    // read, which replaces the document or shows why it cannot.
    bool AskRomOffsets(const wxString& path, int64_t fileSize, RomOffsets& offsets);
    void ReadRom(const wxString& path, const RomOffsets& offsets);
    // Why a load or reload of `path` read nothing.
    void ShowLoadFailure(const wxString& path, const LoadResult& result,
                         const RomOffsets& offsets);
    // The document's levels were replaced by a load: the pictures, the
    // history, the window.
    void DocumentInstalled();

    // The questions of a planned save in place, in the order the plan
    // meets them: false when the save is not to go on (the user has been
    // told why, or has said so).
    bool SettlePlan(SavePlan& plan);
    // The questions before a save that would lengthen the ROM and before
    // an import of a file that is not 408 bytes long: true to go on.
    bool ConfirmGrowth(const SavePlan& plan);
    bool ConfirmLevelFileSize(const wxString& path);

    // The question when the ROM changed on disk before a save: true to save
    // anyway. Its Reload answer reloads (after a confirmation) and, like
    // Cancel, gives false.
    bool ConfirmSaveOverChangedRom();
    // Before the first save after a load: keeps the ROM's bytes as
    // NAME.bak beside it; true to go on with the save (also without a
    // backup, when the user says so).
    bool KeepBackup();
    // Says once, in the status bar, that the settings file is too large
    // to be read and written, so that nothing chosen in this run is kept.
    void TellIfSettingsNotKept();
    // Remembers `path` as the newest recent file and shows the list.
    void RememberRecentFile(const wxString& path);
    // The folder of `path` as the last one of a file selector.
    void RememberFolder(Settings::FolderKind kind, const wxString& path);
    // The folder that a selector of `kind` starts in.
    wxString StartFolder(Settings::FolderKind kind) const;

    // After an edit, an import or a replacement: the window follows.
    void ShowEdit();
    // After an undo, a redo or a reorder that showed `level`.
    void ShowStep(int level);

    // The parent of the commands' dialogs: the main window, or none.
    wxWindow* Parent() const { return m_frame != nullptr ? m_frame->Window() : nullptr; }

    WindowMaker m_makeWindow;     // makes the main window in OnInit
    EditorWindow* m_frame;        // the main window (owned by the toolkit); null once gone
    RomDocument m_document;       // the open ROM
    EditSession m_session;        // its editing: history, stroke, bit counts
    TileGraphics m_tileGraphics;  // the cell pictures of the loaded ROM

    std::unique_ptr<Settings> m_settings;  // what is remembered between runs
    TemporaryFolder m_testFolder; // the emulator's copies, removed at the end
    std::vector<long> m_emulators;  // emulators started, until they end
    std::string m_startupFile;    // bytes of the ROM named on the command line, absolute
    int m_commandLineExit;        // exit status when the command line ends the run, else -1
};

wxDECLARE_APP(EditorApp);

#endif
