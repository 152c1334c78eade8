#ifndef PITMAZE_BENCH_BENCH_DOCUMENT_H
#define PITMAZE_BENCH_BENCH_DOCUMENT_H

// The data every benchmark works on: the demo ROM's 50 levels and pictures,
// which are realistic in size (mazes, a few special tiles, 1 to 7 guards)
// and the same on every machine.

#include <cstdint>
#include <vector>

#include <wx/event.h>

#include "gfx/tile_pixels.h"
#include "level/level_set.h"

// The demo levels encoded into a zero-filled buffer the size of the
// "Original" level range, as a save writes them.
struct DemoStream {
    std::vector<uint8_t> bytes;  // LevelRangeSize(kOriginalOffsets) bytes
    int32_t bits;                // length of the stream
};

DemoStream MakeDemoStream();

// The demo ROM's tile pattern and palette bytes.
struct DemoGraphics {
    uint8_t pattern[kPatternBytes];
    uint8_t palette[kPaletteBytes];
};

void MakeDemoPictures(DemoGraphics& graphics);

// Puts the demo levels and pictures into the running editor as a load
// would, and shows level 1 with kind 0 selected.
void LoadDemoDocument();

// Handles pending and idle events for about `ms` milliseconds, so that
// nothing left over from the set-up is paid for inside a measurement.
void SettleEvents(long ms);

// A mouse event at the centre of cell (col, row) of the level view,
// handled by it as if the toolkit had delivered it.
void SendToCanvas(wxEventType type, int col, int row, bool leftHeld);

#endif
