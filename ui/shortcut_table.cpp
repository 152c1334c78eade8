/*
 * Gives the editor's key and mouse actions as a fixed list of literal pairs, built anew for each
 * call and returned by value. The rows are plain text in display order and bind nothing, so a
 * changed key has to be changed where it is handled as well.
 */
#include "ui/shortcut_table.h"

std::vector<ShortcutEntry> ShortcutTable()
{
    // An action reached by two keys has a row for each, as Redo does.
    return {
        {"Ctrl+O", "Load a ROM"},
        {"Ctrl+S", "Save the levels into the ROM"},
        {"Ctrl+Shift+S", "Save the ROM under a new name"},
        {"Ctrl+C", "Calculate the bits the levels use"},
        {"Ctrl+X", "Exit"},
        {"Ctrl+Z", "Undo"},
        {"Ctrl+Shift+Z", "Redo"},
        {"Ctrl+Y", "Redo"},
        {"Ctrl+I", "Import a level file into the level shown"},
        {"Ctrl+E", "Export the level shown to a level file"},
        {"Ctrl+L", "Go to a level by its number"},
        {"F5", "Test the levels in an emulator"},
        {"Page Up", "Previous level"},
        {"Page Down", "Next level"},
        {"Home", "First level"},
        {"End", "Last level"},
        {"0 to 9", "Choose the kind to paint: tiles 0-7, 8 guard, 9 player"},
        {"Left button", "Paint the chosen kind; drag to paint several cells"},
        {"Right button", "Take the kind of the cell under the pointer"},
        {"Click on the kinds", "Choose the kind to paint"},
        {"Drop a file on the window", "Open it as a ROM"},
    };
}
