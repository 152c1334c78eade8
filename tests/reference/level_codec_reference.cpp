// The level stream codec written the plain way, one bit at a time through
// BitCursor and one step of the row-form choice at a time, exactly as the
// format reads. The codec the program runs (level_codec.cpp) works a field
// and a word at a time; this one is kept beside it as the oracle that the
// tests, the stream fuzz target and the benchmarks compare it with.

#include "tests/reference/level_codec_reference.h"

#include <cstring>

#include "tests/reference/bit_cursor.h"

namespace {

constexpr int kModeBits = 2;
constexpr int kKindBits = 3;
constexpr int kCoordBits = 5;   // columns, rows and run lengths
constexpr int kGuardCountBits = 3;
constexpr int kLastColumn = kMapColumns - 1;
constexpr int kLastRow = kMapRows - 1;

constexpr int kTwoTileCost = 36;
constexpr int kFourTileCost = 71;
constexpr int kRawCost = 87;
constexpr int kRunsBaseCost = 6;   // mode, the closing 0 bit and the fill kind
constexpr int kSparseBaseCost = 3; // mode and the closing 0 bit
constexpr int kEntryCost = 9;      // one run or one sparse entry

uint8_t* RowCells(LevelRecord& rec, int row)
{
    return &rec.cells[row * kMapColumns];
}

uint8_t LimitCoord(uint8_t value, int last)
{
    return value > last ? static_cast<uint8_t>(last) : value;
}

// ---- decoding ----

void DecodeRuns(BitCursor& cursor, uint8_t* cells)
{
    int column = 0;
    while (cursor.ReadBit() != 0) {
        int length = cursor.ReadBits(kCoordBits);
        if (length == 0)
            length = kMapColumns;
        const uint8_t kind = cursor.ReadBits(kKindBits);
        // A run that passes the end of the row is cut; later runs then
        // find the row full and store nothing.
        for (; length > 0 && column < kMapColumns; --length)
            cells[column++] = kind;
    }
    const uint8_t fill = cursor.ReadBits(kKindBits);
    for (; column < kMapColumns; ++column)
        cells[column] = fill;
}

void DecodeTwoTile(BitCursor& cursor, uint8_t* cells)
{
    const uint8_t kindA = cursor.ReadBits(kKindBits);
    const uint8_t kindB = cursor.ReadBits(kKindBits);
    for (int x = 0; x < kMapColumns; ++x)
        cells[x] = cursor.ReadBit() != 0 ? kindB : kindA;
}

void DecodeSparse(BitCursor& cursor, uint8_t* cells)
{
    std::memset(cells, 0, kMapColumns);
    while (cursor.ReadBit() != 0) {
        const uint8_t kind = cursor.ReadBits(kKindBits);
        const uint8_t column = cursor.ReadBits(kCoordBits);
        if (column < kMapColumns)  // columns 28..31 are read and ignored
            cells[column] = kind;
    }
}

void DecodeDense(BitCursor& cursor, uint8_t* cells)
{
    if (cursor.ReadBit() != 0) {
        for (int x = 0; x < kMapColumns; ++x)
            cells[x] = cursor.ReadBits(kKindBits);
        return;
    }
    uint8_t palette[kPaletteSize];
    for (uint8_t& kind : palette)
        kind = cursor.ReadBits(kKindBits);
    for (int x = 0; x < kMapColumns; ++x)
        cells[x] = palette[cursor.ReadBits(2)];
}

void DecodeLevel(BitCursor& cursor, LevelRecord& rec)
{
    for (int row = 0; row < kMapRows; ++row) {
        uint8_t* cells = RowCells(rec, row);
        switch (static_cast<RowMode>(cursor.ReadBits(kModeBits))) {
        case RowMode::Runs:
            DecodeRuns(cursor, cells);
            break;
        case RowMode::TwoTile:
            DecodeTwoTile(cursor, cells);
            break;
        case RowMode::Sparse:
            DecodeSparse(cursor, cells);
            break;
        case RowMode::Dense:
            DecodeDense(cursor, cells);
            break;
        }
    }

    uint8_t count = cursor.ReadBits(kGuardCountBits);
    if (count == 0)
        count = 1;  // a level always has a guard
    rec.guardCount = count;
    for (int g = 0; g < count; ++g) {
        rec.guardX[g] = LimitCoord(cursor.ReadBits(kCoordBits), kLastColumn);
        rec.guardY[g] = LimitCoord(cursor.ReadBits(kCoordBits), kLastRow);
    }
    rec.playerX = LimitCoord(cursor.ReadBits(kCoordBits), kLastColumn);
    rec.playerY = LimitCoord(cursor.ReadBits(kCoordBits), kLastRow);
}

// ---- choosing a row's form ----

int RunsCost(const uint8_t* cells)
{
    int cost = kRunsBaseCost;
    for (int x = 1; x < kMapColumns; ++x) {
        if (cells[x] != cells[x - 1])
            cost += kEntryCost;
    }
    return cost;
}

int SparseCost(const uint8_t* cells)
{
    int cost = kSparseBaseCost;
    for (int x = 0; x < kMapColumns; ++x) {
        if (cells[x] != 0)
            cost += kEntryCost;
    }
    return cost;
}

// ---- encoding ----

void EncodeRuns(BitCursor& cursor, const uint8_t* cells)
{
    cursor.WriteBits(static_cast<uint32_t>(RowMode::Runs), kModeBits);
    int start = 0;
    for (int x = 1; x < kMapColumns; ++x) {
        if (cells[x] != cells[start]) {
            cursor.WriteBit(1);
            cursor.WriteBits(static_cast<uint32_t>(x - start), kCoordBits);
            cursor.WriteBits(cells[start], kKindBits);
            start = x;
        }
    }
    // The last run is the fill.
    cursor.WriteBit(0);
    cursor.WriteBits(cells[start], kKindBits);
}

void EncodeTwoTile(BitCursor& cursor, const uint8_t* cells, const uint8_t* palette)
{
    cursor.WriteBits(static_cast<uint32_t>(RowMode::TwoTile), kModeBits);
    cursor.WriteBits(palette[0], kKindBits);
    cursor.WriteBits(palette[1], kKindBits);
    // A sprite cell whose kind is neither entry is written as P0.
    for (int x = 0; x < kMapColumns; ++x)
        cursor.WriteBit(cells[x] == palette[1] ? 1 : 0);
}

void EncodeSparse(BitCursor& cursor, const uint8_t* cells)
{
    cursor.WriteBits(static_cast<uint32_t>(RowMode::Sparse), kModeBits);
    for (int x = 0; x < kMapColumns; ++x) {
        if (cells[x] != 0) {
            cursor.WriteBit(1);
            cursor.WriteBits(cells[x], kKindBits);
            cursor.WriteBits(static_cast<uint32_t>(x), kCoordBits);
        }
    }
    cursor.WriteBit(0);
}

void EncodeFourTile(BitCursor& cursor, const uint8_t* cells, const uint8_t* palette)
{
    // Kind -> 2-bit index. Kinds without an entry (only sprite cells can
    // have one) get index 0. Later entries win, so a P3 left over from an
    // earlier row that repeats one of this row's kinds takes that kind's
    // cells to index 3, which decodes to the same kind.
    // Kinds are 0..7; the masks only keep the table lookups in bounds.
    uint8_t index[kTileKinds] = {};
    for (int p = 1; p < kPaletteSize; ++p)
        index[palette[p] & 7u] = static_cast<uint8_t>(p);

    cursor.WriteBits(static_cast<uint32_t>(RowMode::Dense), kModeBits);
    cursor.WriteBit(0);
    for (int p = 0; p < kPaletteSize; ++p)
        cursor.WriteBits(palette[p], kKindBits);
    for (int x = 0; x < kMapColumns; ++x)
        cursor.WriteBits(index[cells[x] & 7u], 2);
}

void EncodeRaw(BitCursor& cursor, const uint8_t* cells)
{
    cursor.WriteBits(static_cast<uint32_t>(RowMode::Dense), kModeBits);
    cursor.WriteBit(1);
    for (int x = 0; x < kMapColumns; ++x)
        cursor.WriteBits(cells[x], kKindBits);
}

void EncodeRow(BitCursor& cursor, const uint8_t* cells, RowEncoding form,
               const uint8_t* palette)
{
    switch (form) {
    case RowEncoding::Runs:
        EncodeRuns(cursor, cells);
        break;
    case RowEncoding::TwoTile:
        EncodeTwoTile(cursor, cells, palette);
        break;
    case RowEncoding::Sparse:
        EncodeSparse(cursor, cells);
        break;
    case RowEncoding::FourTile:
        EncodeFourTile(cursor, cells, palette);
        break;
    case RowEncoding::Raw:
        EncodeRaw(cursor, cells);
        break;
    }
}

}  // namespace

void ReferenceDecodeLevels(LevelSet& levels, const uint8_t* data, int32_t length)
{
    levels.Clear();
    // The cursor takes a writable buffer; decoding only ever reads from it.
    BitCursor cursor(const_cast<uint8_t*>(data), length);
    for (LevelRecord& rec : levels.levels)
        DecodeLevel(cursor, rec);
}

RowEncoding ReferenceChooseRowEncoding(LevelSet& levels, int level, int row,
                                       uint8_t palette[kPaletteSize])
{
    uint8_t* cells = RowCells(levels.levels[level], row);

    // The sprite cells copy their left neighbours, which often lets the
    // row keep fewer kinds or fewer runs. They are cleared and copied once
    // first, as the last step below leaves them, so that a sprite whose
    // neighbour is a sprite cell visited after it copies what that cell
    // will be written as, not the kind it happened to hold: the choice
    // depends only on what the level shows, and a decoded stream encodes
    // to the same bits again.
    levels.FillSpriteCells(level, row, false);
    levels.FillSpriteCells(level, row, true);
    levels.FillSpriteCells(level, row, true);

    // Distinct kinds in order of first appearance; a fifth stops the scan.
    palette[0] = cells[0];
    int kinds = 1;
    for (int x = 1; x < kMapColumns; ++x) {
        bool known = false;
        for (int p = 0; p < kinds && !known; ++p)
            known = palette[p] == cells[x];
        if (known)
            continue;
        if (++kinds > kPaletteSize)
            break;
        palette[kinds - 1] = cells[x];
    }

    RowEncoding choice = RowEncoding::Raw;
    int cost = kRawCost;
    if (kinds <= 2) {
        choice = RowEncoding::TwoTile;
        cost = kTwoTileCost;
    } else if (kinds <= kPaletteSize) {
        choice = RowEncoding::FourTile;
        cost = kFourTileCost;
    }

    const int runsCost = RunsCost(cells);
    if (runsCost < cost) {  // on a tie (only possible against Raw) Raw stays
        choice = RowEncoding::Runs;
        cost = runsCost;
    }

    // Sparse wants background under the sprites.
    levels.FillSpriteCells(level, row, false);
    if (SparseCost(cells) <= cost)
        choice = RowEncoding::Sparse;

    if (choice == RowEncoding::Runs || choice == RowEncoding::TwoTile
        || choice == RowEncoding::FourTile)
        levels.FillSpriteCells(level, row, true);
    return choice;
}

int32_t ReferenceEncodeLevels(LevelSet& levels, uint8_t* data, int32_t length,
                              LevelStreamStats* stats)
{
    BitCursor cursor(data, length);
    if (stats != nullptr)
        std::memset(stats, 0, sizeof(*stats));

    // The palette lives for the whole call: a row with three kinds writes
    // as P3 whatever an earlier row left there. Starting it at kind 0 is
    // safe: P3 only ever indexes the eight-entry kind table, and whatever
    // kind it holds, the cells of that kind (if the row has any) are
    // written with index 3 and decode to P3, their own kind, while no
    // other visible cell refers to it.
    uint8_t palette[kPaletteSize] = {0, 0, 0, 0};

    for (int level = 0; level < kLevelCount; ++level) {
        LevelRecord& rec = levels.levels[level];
        const int32_t levelStart = cursor.BitCount();
        for (int row = 0; row < kMapRows; ++row) {
            const int32_t rowStart = cursor.BitCount();
            const RowEncoding form = ReferenceChooseRowEncoding(levels, level, row, palette);
            EncodeRow(cursor, RowCells(rec, row), form, palette);
            if (stats != nullptr) {
                ++stats->rowForms[level][static_cast<int>(form)];
                stats->rowForm[level][row] = form;
                stats->rowBits[level][row] = cursor.BitCount() - rowStart;
            }
        }
        cursor.WriteBits(rec.guardCount, kGuardCountBits);
        for (int g = 0; g < rec.guardCount; ++g) {
            cursor.WriteBits(rec.guardX[g], kCoordBits);
            cursor.WriteBits(rec.guardY[g], kCoordBits);
        }
        cursor.WriteBits(rec.playerX, kCoordBits);
        cursor.WriteBits(rec.playerY, kCoordBits);
        if (stats != nullptr)
            stats->levelBits[level] = cursor.BitCount() - levelStart;
    }
    return cursor.BitCount();
}
