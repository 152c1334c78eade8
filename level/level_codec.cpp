// The level stream codec as the program runs it. It gives exactly the bits
// and levels of the plain codec in tests/reference/level_codec_reference.cpp, which reads
// and writes one bit at a time, but works a field at a time:
// - the reader looks at the stream through a 64-bit window (at least 57
//   bits), so a whole run, entry, selector block or palette index block is
//   one load and a few shifts;
// - the writer collects fields in a 64-bit accumulator and stores whole
//   32-bit words, with one bounds test per word instead of per bit;
// - a row's distinct kinds, its changes of kind and its cells that are not
//   0 come from word-wide operations on the row's 28 bytes;
// - the stored kinds under guards and the player are rewritten only in the
//   rows that have a sprite, found once per level;
// - counting mode adds up the sizes of the chosen forms without producing
//   the bits.

#include "level/level_codec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kKindBits = 3;
constexpr int kLastColumn = kMapColumns - 1;
constexpr int kLastRow = kMapRows - 1;

constexpr int kTwoTileCost = 36;
constexpr int kFourTileCost = 71;
constexpr int kRawCost = 87;
constexpr int kRunsBaseCost = 6;   // mode, the closing 0 bit and the fill kind
constexpr int kSparseBaseCost = 3; // mode and the closing 0 bit
constexpr int kEntryCost = 9;      // one run or one sparse entry

constexpr uint32_t kModeRuns = static_cast<uint32_t>(RowMode::Runs);
constexpr uint32_t kModeTwoTile = static_cast<uint32_t>(RowMode::TwoTile);
constexpr uint32_t kModeSparse = static_cast<uint32_t>(RowMode::Sparse);
constexpr uint32_t kModeDense = static_cast<uint32_t>(RowMode::Dense);

// A row decoded into a scratch buffer: the 28 cells, then room for a
// 32-byte store starting at any column 0..28 and for Sparse entries of
// columns 28..31, whose cells are thrown away.
constexpr int kRowScratch = 64;

// ---- words ----

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && defined(__GNUC__)
#define PITMAZE_LITTLE_ENDIAN_GNU 1
#endif

// Eight bytes as a number, the first byte the most significant.
inline uint64_t LoadBigEndian64(const uint8_t* p)
{
#ifdef PITMAZE_LITTLE_ENDIAN_GNU
    uint64_t value;
    std::memcpy(&value, p, sizeof(value));
    return __builtin_bswap64(value);
#else
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | p[i];
    return value;
#endif
}

// Eight bytes as a number, the first byte the least significant: byte i of
// a row sits in bits 8i..8i+7 whatever the machine's byte order.
inline uint64_t LoadLittleEndian64(const uint8_t* p)
{
#ifdef PITMAZE_LITTLE_ENDIAN_GNU
    uint64_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
#else
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
#endif
}

inline void StoreLittleEndian64(uint8_t* p, uint64_t value)
{
#ifdef PITMAZE_LITTLE_ENDIAN_GNU
    std::memcpy(p, &value, sizeof(value));
#else
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
#endif
}

inline void StoreBigEndian32(uint8_t* p, uint32_t value)
{
#ifdef PITMAZE_LITTLE_ENDIAN_GNU
    value = __builtin_bswap32(value);
    std::memcpy(p, &value, sizeof(value));
#else
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
#endif
}

// 0x80 in every byte of `v` that is not 0, 0 in the others.
inline uint64_t NonZeroBytes(uint64_t v)
{
    return (((v & kLowBits) + kLowBits) | v) & kHighBits;
}

// The 0x80 bits of `bytes` gathered into 8 bits: bit i for byte i.
inline uint32_t GatherBytes(uint64_t bytes)
{
    return static_cast<uint32_t>(((bytes >> 7) * 0x0102040810204080ull) >> 56);
}


// The 32 bits of `v` in the opposite order.
inline uint32_t ReverseBits32(uint32_t v)
{
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
    return (v >> 16) | (v << 16);
}

// ---- looking at a row ----

// The 28 cells of a row as four words: columns 0..7, 8..15, 16..23 and
// 20..27 (the last overlaps the third, so no load leaves the row).
struct RowWords {
    uint64_t w[4];

    explicit RowWords(const uint8_t* cells)
    {
        w[0] = LoadLittleEndian64(cells);
        w[1] = LoadLittleEndian64(cells + 8);
        w[2] = LoadLittleEndian64(cells + 16);
        w[3] = LoadLittleEndian64(cells + 20);
    }

    // Bit x set for every column x whose cell differs from `kind`. Cells
    // are compared as whole bytes.
    uint32_t ColumnsOtherThan(uint8_t kind) const
    {
        const uint64_t pattern = kind * kOnes;
        return GatherBytes(NonZeroBytes(w[0] ^ pattern))
            | GatherBytes(NonZeroBytes(w[1] ^ pattern)) << 8
            | GatherBytes(NonZeroBytes(w[2] ^ pattern)) << 16
            | (GatherBytes(NonZeroBytes(w[3] ^ pattern)) & 0xF0u) << 20;
    }

    // Bit x set for every column x whose cell is `kind`.
    uint32_t ColumnsOf(uint8_t kind) const { return ~ColumnsOtherThan(kind) & kAllColumns; }

    // The number of cells that are not 0.
    int NonZeroCount() const
    {
        const uint64_t ones = (NonZeroBytes(w[0]) >> 7) + (NonZeroBytes(w[1]) >> 7)
            + (NonZeroBytes(w[2]) >> 7) + (NonZeroBytes(w[3] & kLastFourBytes) >> 7);
        return static_cast<int>((ones * kOnes) >> 56);
    }

    static constexpr uint64_t kLastFourBytes = 0xFFFFFFFF00000000ull;  // columns 24..27 of w[3]
    static constexpr uint32_t kAllColumns = (1u << kMapColumns) - 1;    // bits 0..27
};

// The differences of each column from its left neighbour, as words whose
// bytes are 0 where the kind stays: columns 1..8, 9..16, 17..24 and 20..27
// (of the last only columns 25..27 count).
struct RowSteps {
    uint64_t d[4];

    explicit RowSteps(const uint8_t* cells)
    {
        d[0] = LoadLittleEndian64(cells + 1) ^ LoadLittleEndian64(cells);
        d[1] = LoadLittleEndian64(cells + 9) ^ LoadLittleEndian64(cells + 8);
        d[2] = LoadLittleEndian64(cells + 17) ^ LoadLittleEndian64(cells + 16);
        d[3] = (LoadLittleEndian64(cells + 20) ^ LoadLittleEndian64(cells + 19)) & kLastThreeBytes;
    }

    // The number of columns 1..27 whose kind differs from their left one.
    int Count() const
    {
        const uint64_t ones = (NonZeroBytes(d[0]) >> 7) + (NonZeroBytes(d[1]) >> 7)
            + (NonZeroBytes(d[2]) >> 7) + (NonZeroBytes(d[3]) >> 7);
        return static_cast<int>((ones * kOnes) >> 56);
    }

    // Bit x set for each of those columns x.
    uint32_t Columns() const
    {
        return GatherBytes(NonZeroBytes(d[0])) << 1 | GatherBytes(NonZeroBytes(d[1])) << 9
            | GatherBytes(NonZeroBytes(d[2])) << 17 | GatherBytes(NonZeroBytes(d[3])) << 20;
    }

    static constexpr uint64_t kLastThreeBytes = 0xFFFFFF0000000000ull;  // columns 25..27
};

// Index of the lowest set bit of a value that is not 0.
inline int LowestBit(uint64_t v)
{
#if defined(__GNUC__)
    return __builtin_ctzll(v);
#else
    int index = 0;
    while ((v & 1u) == 0) {
        v >>= 1;
        ++index;
    }
    return index;
#endif
}

// The row's distinct kinds in order of first appearance: the first four go
// to palette[0..3] (entries past them keep their values) and the result is
// their number, 5 standing for five or more. Each step takes the kind of
// the first column not yet matched and strikes out all its cells at once;
// the columns left are kept as 0x80 flags in the bytes of four words.
int ScanKinds(const RowWords& words, const uint8_t* cells, uint8_t* palette)
{
    uint64_t rest[4] = {kHighBits, kHighBits, kHighBits, kHighBits & RowWords::kLastFourBytes};
    int column = 0;
    for (int count = 0;; ++count) {
        if (count == kPaletteSize)
            return kPaletteSize + 1;  // a fifth kind stops the scan
        const uint8_t kind = cells[column];
        palette[count] = kind;
        const uint64_t pattern = kind * kOnes;
        for (int i = 0; i < 4; ++i)
            rest[i] &= NonZeroBytes(words.w[i] ^ pattern);
        if (rest[0] != 0)
            column = LowestBit(rest[0]) >> 3;
        else if (rest[1] != 0)
            column = 8 + (LowestBit(rest[1]) >> 3);
        else if (rest[2] != 0)
            column = 16 + (LowestBit(rest[2]) >> 3);
        else if (rest[3] != 0)
            column = 20 + (LowestBit(rest[3]) >> 3);
        else
            return count + 1;
    }
}

// The cells that the guards and the player of one level stand on, row by
// row in the order of their visits (guards by slot, then the player), as
// LevelSet::FillSpriteCells visits them.
struct SpriteVisits {
    uint32_t rows;                              // bit r: row r has a sprite
    uint8_t count[kMapRows];                    // visits in each row
    uint8_t column[kMapRows][kMaxGuards + 1];   // their columns, in order

    explicit SpriteVisits(const LevelRecord& rec) : rows(0), count()
    {
        const int guards = rec.guardCount < kMaxGuards ? rec.guardCount : kMaxGuards;
        for (int g = 0; g < guards; ++g)
            Add(rec.guardX[g], rec.guardY[g]);
        Add(rec.playerX, rec.playerY);
    }

    void Add(uint8_t x, uint8_t y)
    {
        if (y >= kMapRows)
            return;
        rows |= 1u << y;
        column[y][count[y]++] = x;
    }

    bool Has(int row) const { return ((rows >> row) & 1u) != 0; }

    // FillSpriteCells of the row: with `copy` each visited cell takes the
    // kind of its left neighbour (the right one at column 0) as the row is
    // at that moment, else 0.
    void Fill(uint8_t* cells, int row, bool copy) const
    {
        for (int i = 0; i < count[row]; ++i) {
            const int x = column[row][i];
            cells[x] = copy ? cells[x == 0 ? 1 : x - 1] : 0;
        }
    }
};

// The chosen form of a row and the length of its record as written.
struct RowChoice {
    RowEncoding form;
    int bits;
};

// The row-form chooser: the steps of ChooseRowEncoding, the sprite cells
// rewritten only in a row that has sprites.
RowChoice ChooseRow(uint8_t* cells, const SpriteVisits& sprites, int row, uint8_t* palette)
{
    const bool hasSprites = sprites.Has(row);
    if (hasSprites) {
        // The first copy reads sprite cells visited later as the last copy
        // below leaves them, never as the level happened to hold them: the
        // choice then depends only on what the level shows, so a decoded
        // stream encodes to the same bits again.
        sprites.Fill(cells, row, false);
        sprites.Fill(cells, row, true);
        sprites.Fill(cells, row, true);
    }

    // The palette goes through a local copy: stores through a byte pointer
    // could otherwise alias the cells.
    uint8_t kinds[kPaletteSize];
    std::memcpy(kinds, palette, kPaletteSize);
    RowWords words(cells);
    const int kindCount = ScanKinds(words, cells, kinds);
    std::memcpy(palette, kinds, kPaletteSize);

    RowChoice choice = {RowEncoding::Raw, kRawCost};
    if (kindCount <= 2)
        choice = {RowEncoding::TwoTile, kTwoTileCost};
    else if (kindCount <= kPaletteSize)
        choice = {RowEncoding::FourTile, kFourTileCost};

    const int runsCost = kRunsBaseCost + kEntryCost * RowSteps(cells).Count();
    if (runsCost < choice.bits)  // on a tie (only possible against Raw) Raw stays
        choice = {RowEncoding::Runs, runsCost};

    if (hasSprites) {
        sprites.Fill(cells, row, false);
        words = RowWords(cells);
    }
    const int sparseCost = kSparseBaseCost + kEntryCost * words.NonZeroCount();
    if (sparseCost <= choice.bits)
        choice = {RowEncoding::Sparse, sparseCost};

    if (hasSprites
        && (choice.form == RowEncoding::Runs || choice.form == RowEncoding::TwoTile
            || choice.form == RowEncoding::FourTile)) {
        sprites.Fill(cells, row, true);
        // The second copy starts from zeroed sprite cells and may differ
        // from the first: the runs are written as the row is now.
        if (choice.form == RowEncoding::Runs)
            choice.bits = kRunsBaseCost + kEntryCost * RowSteps(cells).Count();
    }
    return choice;
}

// ---- reading ----

class FieldReader {
public:
    FieldReader(const uint8_t* data, int32_t length)
        : m_data(data), m_length(length > 0 ? static_cast<uint64_t>(length) : 0), m_position(0)
    {
    }

    // The stream from the next bit on, that bit the most significant; at
    // least the top 57 bits are the stream's. Past the end of the buffer
    // the stream reads as 0 bits.
    uint64_t Peek() const
    {
        const uint64_t byte = m_position >> 3;
        const uint64_t word = byte + 8 <= m_length ? LoadBigEndian64(m_data + byte) : PeekEnd(byte);
        return word << (m_position & 7);
    }

    void Skip(unsigned bits) { m_position += bits; }

    // Bits read so far.
    int32_t BitsRead() const { return static_cast<int32_t>(m_position); }

    // The next `bits` bits (1..57) as a number.
    uint64_t Read(unsigned bits)
    {
        const uint64_t value = Peek() >> (64 - bits);
        m_position += bits;
        return value;
    }

private:
    uint64_t PeekEnd(uint64_t byte) const
    {
        uint64_t word = 0;
        for (uint64_t i = byte; i < byte + 8; ++i)
            word = (word << 8) | (i < m_length ? m_data[i] : 0u);
        return word;
    }

    const uint8_t* m_data;
    uint64_t m_length;
    uint64_t m_position;  // bits read so far
};

// Stores `kind` into the 32 bytes from `cells` on.
inline void FillScratch(uint8_t* cells, uint64_t kind)
{
    const uint64_t pattern = kind * kOnes;
    for (int i = 0; i < 4; ++i)
        StoreLittleEndian64(cells + 8 * i, pattern);
}

void DecodeRuns(FieldReader& reader, uint8_t* row)
{
    int column = 0;
    for (;;) {
        const uint64_t field = reader.Peek();
        if ((field >> 63) == 0) {
            // The fill, read even when the runs reached the end.
            FillScratch(row + column, (field >> 60) & 7u);
            reader.Skip(4);
            return;
        }
        int length = static_cast<int>((field >> 58) & 31u);
        if (length == 0)
            length = kMapColumns;
        // A run that passes the end of the row is cut; later runs then find
        // the row full and store nothing (into the scratch tail).
        FillScratch(row + column, (field >> 55) & 7u);
        column = column + length < kMapColumns ? column + length : kMapColumns;
        reader.Skip(9);
    }
}

// Eight columns of a TwoTile row from 8 selector bits (the first column's
// the most significant): kind b where the bit is 1, kind a where it is 0.
inline uint64_t SelectKinds(uint32_t selectors, uint64_t a, uint64_t b)
{
    // Byte i keeps bit 7 - i of the selectors, then becomes 0xFF or 0.
    const uint64_t spread = (selectors * kOnes) & 0x0102040810204080ull;
    const uint64_t mask = (((spread + kLowBits) & kHighBits) >> 7) * 0xFFu;
    return (a * kOnes) ^ (((a ^ b) * kOnes) & mask);
}

void DecodeTwoTile(FieldReader& reader, uint8_t* row)
{
    const uint64_t field = reader.Read(2 * kKindBits + kMapColumns);
    const uint64_t a = (field >> 31) & 7u;
    const uint64_t b = (field >> 28) & 7u;
    const uint32_t selectors = static_cast<uint32_t>(field & 0x0FFFFFFFu);
    StoreLittleEndian64(row, SelectKinds((selectors >> 20) & 0xFFu, a, b));
    StoreLittleEndian64(row + 8, SelectKinds((selectors >> 12) & 0xFFu, a, b));
    StoreLittleEndian64(row + 16, SelectKinds((selectors >> 4) & 0xFFu, a, b));
    StoreLittleEndian64(row + 24, SelectKinds((selectors << 4) & 0xFFu, a, b));
}

void DecodeSparse(FieldReader& reader, uint8_t* row)
{
    FillScratch(row, 0);
    for (;;) {
        const uint64_t field = reader.Peek();
        if ((field >> 63) == 0) {
            reader.Skip(1);
            return;
        }
        // Columns 28..31 land in the scratch tail: read and ignored.
        row[(field >> 55) & 31u] = static_cast<uint8_t>((field >> 60) & 7u);
        reader.Skip(9);
    }
}

void DecodeDense(FieldReader& reader, uint8_t* row)
{
    const uint64_t head = reader.Peek();
    if ((head >> 63) != 0) {
        reader.Skip(1);
        // 28 kinds of 3 bits in two halves of 42 bits.
        for (int half = 0; half < 2; ++half) {
            const uint64_t kinds = reader.Read(14 * kKindBits);
            for (int x = 0; x < 14; ++x)
                row[half * 14 + x] = static_cast<uint8_t>((kinds >> (39 - 3 * x)) & 7u);
        }
        return;
    }
    const uint8_t palette[kPaletteSize] = {
        static_cast<uint8_t>((head >> 60) & 7u), static_cast<uint8_t>((head >> 57) & 7u),
        static_cast<uint8_t>((head >> 54) & 7u), static_cast<uint8_t>((head >> 51) & 7u)};
    reader.Skip(1 + kPaletteSize * kKindBits);
    const uint64_t indices = reader.Read(2 * kMapColumns);
    for (int x = 0; x < kMapColumns; ++x)
        row[x] = palette[(indices >> (54 - 2 * x)) & 3u];
}

// The 28 cells of a decoded row into the level: four 8-byte copies, the
// last overlapping the third (columns 20..27), instead of a call to copy
// 28 bytes that sanitizer builds make for every row.
inline void CopyRow(uint8_t* cells, const uint8_t* row)
{
    static constexpr int kOffsets[4] = {0, 8, 16, kMapColumns - 8};
    for (int offset : kOffsets) {
        uint64_t word;
        std::memcpy(&word, row + offset, sizeof(word));
        std::memcpy(cells + offset, &word, sizeof(word));
    }
}

inline uint8_t LimitCoord(uint64_t value, int last)
{
    return value > static_cast<uint64_t>(last) ? static_cast<uint8_t>(last)
                                                : static_cast<uint8_t>(value);
}

// `rowStart` (14 entries) and `spritesStart`, when given, receive where the
// row records and the guard count were read.
void DecodeLevel(FieldReader& reader, LevelRecord& rec, int32_t* rowStart, int32_t* spritesStart)
{
    uint8_t row[kRowScratch];
    for (int y = 0; y < kMapRows; ++y) {
        if (rowStart != nullptr)
            rowStart[y] = reader.BitsRead();
        switch (static_cast<RowMode>(reader.Read(2))) {
        case RowMode::Runs:
            DecodeRuns(reader, row);
            break;
        case RowMode::TwoTile:
            DecodeTwoTile(reader, row);
            break;
        case RowMode::Sparse:
            DecodeSparse(reader, row);
            break;
        case RowMode::Dense:
            DecodeDense(reader, row);
            break;
        }
        CopyRow(&rec.cells[y * kMapColumns], row);
    }

    if (spritesStart != nullptr)
        *spritesStart = reader.BitsRead();
    uint64_t count = reader.Read(3);
    if (count == 0)
        count = 1;  // a level always has a guard
    rec.guardCount = static_cast<uint8_t>(count);
    // Spare slots hold 0, as after a Clear.
    std::memset(rec.guardX, 0, sizeof(rec.guardX));
    std::memset(rec.guardY, 0, sizeof(rec.guardY));
    for (uint64_t g = 0; g < count; ++g) {
        const uint64_t position = reader.Read(10);
        rec.guardX[g] = LimitCoord(position >> 5, kLastColumn);
        rec.guardY[g] = LimitCoord(position & 31u, kLastRow);
    }
    const uint64_t player = reader.Read(10);
    rec.playerX = LimitCoord(player >> 5, kLastColumn);
    rec.playerY = LimitCoord(player & 31u, kLastRow);
}

// ---- writing ----

// Collects fields and stores them a 32-bit word at a time into the first
// `length` bytes of the buffer; the rest of the stream is only counted.
// Bits of the buffer that the stream does not reach keep their values.
class FieldWriter {
public:
    FieldWriter(uint8_t* data, int32_t length)
        : m_data(data), m_length(length > 0 ? static_cast<uint32_t>(length) : 0), m_byte(0),
          m_pending(0), m_pendingBits(0)
    {
    }

    // Appends the low `bits` bits (1..32) of `value`, whose higher bits are
    // 0, most significant first.
    void Put(uint32_t value, unsigned bits)
    {
        m_pending = (m_pending << bits) | value;
        m_pendingBits += bits;
        if (m_pendingBits >= 32) {
            m_pendingBits -= 32;
            StoreWord(static_cast<uint32_t>(m_pending >> m_pendingBits));
        }
    }

    // Stores what is pending and returns the stream's length in bits.
    int32_t Finish()
    {
        unsigned bits = m_pendingBits;
        while (bits >= 8) {
            bits -= 8;
            if (m_byte < m_length)
                m_data[m_byte] = static_cast<uint8_t>(m_pending >> bits);
            ++m_byte;
        }
        if (bits > 0 && m_byte < m_length) {
            // The stream ends inside this byte: its low bits keep their value.
            const unsigned keep = 0xFFu >> bits;
            const unsigned high = static_cast<unsigned>(m_pending << (8 - bits)) & ~keep & 0xFFu;
            m_data[m_byte] = static_cast<uint8_t>(high | (m_data[m_byte] & keep));
        }
        return static_cast<int32_t>(m_byte * 8u + bits);
    }

private:
    void StoreWord(uint32_t word)
    {
        if (m_byte + 4 <= m_length) {
            StoreBigEndian32(m_data + m_byte, word);
        } else {
            for (uint32_t i = 0; i < 4; ++i) {
                if (m_byte + i < m_length)
                    m_data[m_byte + i] = static_cast<uint8_t>(word >> (24 - 8 * i));
            }
        }
        m_byte += 4;
    }

    uint8_t* m_data;
    uint32_t m_length;
    uint32_t m_byte;        // buffer byte of the next stored word
    uint64_t m_pending;     // the low m_pendingBits bits wait to be stored
    unsigned m_pendingBits; // 0..31 between calls
};

void WriteRuns(FieldWriter& writer, const uint8_t* cells)
{
    uint32_t changes = RowSteps(cells).Columns();
    writer.Put(kModeRuns, 2);
    int start = 0;
    while (changes != 0) {
        const int x = LowestBit(changes);
        changes &= changes - 1;
        writer.Put(1u << 8 | static_cast<uint32_t>(x - start) << 3 | (cells[start] & 7u), 9);
        start = x;
    }
    // The last run is the fill.
    writer.Put(cells[start] & 7u, 4);
}

void WriteTwoTile(FieldWriter& writer, const uint8_t* cells, const uint8_t* palette)
{
    // A sprite cell whose kind is neither entry is written as P0.
    const uint32_t ones = RowWords(cells).ColumnsOf(palette[1]);
    writer.Put(kModeTwoTile << 6 | (palette[0] & 7u) << 3 | (palette[1] & 7u), 8);
    writer.Put(ReverseBits32(ones) >> 4, kMapColumns);
}

void WriteSparse(FieldWriter& writer, const uint8_t* cells)
{
    uint32_t nonZero = RowWords(cells).ColumnsOtherThan(0);
    writer.Put(kModeSparse, 2);
    while (nonZero != 0) {
        const int x = LowestBit(nonZero);
        nonZero &= nonZero - 1;
        writer.Put(1u << 8 | (cells[x] & 7u) << 5 | static_cast<uint32_t>(x), 9);
    }
    writer.Put(0, 1);
}

void WriteFourTile(FieldWriter& writer, const uint8_t* cells, const uint8_t* palette)
{
    // Kind -> 2-bit index. Kinds without an entry (only sprite cells can
    // have one) get index 0; later entries win (see the plain codec).
    uint8_t index[kTileKinds] = {};
    for (int p = 1; p < kPaletteSize; ++p)
        index[palette[p] & 7u] = static_cast<uint8_t>(p);

    writer.Put(kModeDense << 13 | (palette[0] & 7u) << 9 | (palette[1] & 7u) << 6
                   | (palette[2] & 7u) << 3 | (palette[3] & 7u),
               15);
    for (int half = 0; half < 2; ++half) {
        uint32_t indices = 0;
        for (int x = half * 14; x < half * 14 + 14; ++x)
            indices = indices << 2 | index[cells[x] & 7u];
        writer.Put(indices, 28);
    }
}

void WriteRaw(FieldWriter& writer, const uint8_t* cells)
{
    writer.Put(kModeDense << 1 | 1u, 3);
    // 9, 9 and 10 kinds: fields of 27, 27 and 30 bits.
    static const int kGroupEnd[3] = {9, 18, kMapColumns};
    int x = 0;
    for (int end : kGroupEnd) {
        uint32_t kinds = 0;
        for (; x < end; ++x)
            kinds = kinds << 3 | (cells[x] & 7u);
        writer.Put(kinds, static_cast<unsigned>(kKindBits * (end == kMapColumns ? 10 : 9)));
    }
}

void WriteRow(FieldWriter& writer, const uint8_t* cells, RowEncoding form,
              const uint8_t* palette)
{
    switch (form) {
    case RowEncoding::Runs:
        WriteRuns(writer, cells);
        break;
    case RowEncoding::TwoTile:
        WriteTwoTile(writer, cells, palette);
        break;
    case RowEncoding::Sparse:
        WriteSparse(writer, cells);
        break;
    case RowEncoding::FourTile:
        WriteFourTile(writer, cells, palette);
        break;
    case RowEncoding::Raw:
        WriteRaw(writer, cells);
        break;
    }
}

void WriteSprites(FieldWriter& writer, const LevelRecord& rec)
{
    writer.Put(rec.guardCount & 7u, 3);
    for (int g = 0; g < rec.guardCount; ++g)
        writer.Put((rec.guardX[g] & 31u) << 5 | (rec.guardY[g] & 31u), 10);
    writer.Put((rec.playerX & 31u) << 5 | (rec.playerY & 31u), 10);
}

// One encode call; without a buffer (`writer` null) only the sizes of the
// chosen forms are added up.
int32_t Encode(LevelSet& levels, FieldWriter* writer, LevelStreamStats* stats)
{
    if (stats != nullptr)
        std::memset(stats, 0, sizeof(*stats));

    // The palette lives for the whole call, starting at kind 0 (see the
    // plain codec for why that is safe).
    uint8_t palette[kPaletteSize] = {0, 0, 0, 0};
    uint32_t total = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        LevelRecord& rec = levels.levels[level];
        const SpriteVisits sprites(rec);
        int levelBits = LevelSpriteBits(rec.guardCount);
        for (int row = 0; row < kMapRows; ++row) {
            const RowChoice choice =
                ChooseRow(&rec.cells[row * kMapColumns], sprites, row, palette);
            levelBits += choice.bits;
            if (writer != nullptr)
                WriteRow(*writer, &rec.cells[row * kMapColumns], choice.form, palette);
            if (stats != nullptr) {
                ++stats->rowForms[level][static_cast<int>(choice.form)];
                stats->rowForm[level][row] = choice.form;
                stats->rowBits[level][row] = choice.bits;
            }
        }
        if (writer != nullptr)
            WriteSprites(*writer, rec);
        if (stats != nullptr)
            stats->levelBits[level] = levelBits;
        total += static_cast<uint32_t>(levelBits);
    }
    return writer != nullptr ? writer->Finish() : static_cast<int32_t>(total);
}

}  // namespace

const char* RowEncodingName(RowEncoding form)
{
    switch (form) {
    case RowEncoding::Runs:
        return "Runs";
    case RowEncoding::TwoTile:
        return "TwoTile";
    case RowEncoding::Sparse:
        return "Sparse";
    case RowEncoding::FourTile:
        return "FourTile";
    case RowEncoding::Raw:
        return "Raw";
    }
    return "";
}

void DecodeLevels(LevelSet& levels, const uint8_t* data, int32_t length,
                  LevelStreamLayout* layout)
{
    FieldReader reader(data, length);
    if (layout == nullptr) {
        for (LevelRecord& rec : levels.levels)
            DecodeLevel(reader, rec, nullptr, nullptr);
        return;
    }
    for (int level = 0; level < kLevelCount; ++level)
        DecodeLevel(reader, levels.levels[level], layout->rowStart[level],
                    &layout->spritesStart[level]);
    layout->end = reader.BitsRead();
}

RowEncoding ChooseRowEncoding(LevelSet& levels, int level, int row,
                              uint8_t palette[kPaletteSize])
{
    LevelRecord& rec = levels.levels[level];
    return ChooseRow(&rec.cells[row * kMapColumns], SpriteVisits(rec), row, palette).form;
}

int32_t EncodeLevels(LevelSet& levels, uint8_t* data, int32_t length,
                     LevelStreamStats* stats)
{
    if (length <= 0)
        return Encode(levels, nullptr, stats);
    FieldWriter writer(data, length);
    return Encode(levels, &writer, stats);
}

int32_t CountStreamBits(const LevelSet& levels, LevelStreamStats* stats)
{
    LevelSet copy = levels;
    return EncodeLevels(copy, nullptr, 0, stats);
}

int32_t CountLevelBits(const LevelRecord& level, int32_t rowBits[kMapRows])
{
    LevelRecord copy = level;
    const SpriteVisits sprites(copy);
    uint8_t palette[kPaletteSize] = {0, 0, 0, 0};
    int32_t bits = LevelSpriteBits(copy.guardCount);
    for (int row = 0; row < kMapRows; ++row) {
        const int rowCost = ChooseRow(&copy.cells[row * kMapColumns], sprites, row, palette).bits;
        if (rowBits != nullptr)
            rowBits[row] = rowCost;
        bits += rowCost;
    }
    return bits;
}

int32_t CountRowBits(const LevelRecord& level, int row, const uint8_t* cells)
{
    uint8_t copy[kMapColumns];
    std::memcpy(copy, cells != nullptr ? cells : &level.cells[row * kMapColumns], kMapColumns);
    uint8_t palette[kPaletteSize] = {0, 0, 0, 0};
    return ChooseRow(copy, SpriteVisits(level), row, palette).bits;
}

EncodedStream EncodeStream(const LevelSet& levels)
{
    // No stream is longer than kMaxStreamBits, so a buffer of that size
    // holds any of them; the bits of the last byte that the stream leaves
    // over stay 0.
    EncodedStream stream;
    stream.bytes.assign((kMaxStreamBits + 7) / 8, 0);
    LevelSet copy = levels;
    stream.bits = EncodeLevels(copy, stream.bytes.data(), static_cast<int32_t>(stream.bytes.size()));
    stream.bytes.resize((static_cast<size_t>(std::min(stream.bits, kMaxStreamBits)) + 7) / 8);
    return stream;
}

void StoredLevels(const LevelSet& levels, LevelSet& stored)
{
    const EncodedStream stream = EncodeStream(levels);
    DecodeLevels(stored, stream.bytes.data(), static_cast<int32_t>(stream.bytes.size()));
}
