#include "demogen/demo_levels.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t kDemoSeed = 0x50A7D3E0C0FFEE11ULL;

// A small generator with a fixed sequence (SplitMix64), so that the levels
// do not depend on the standard library's distributions.
class DemoRandom
{
public:
    explicit DemoRandom(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A value 0..n-1 (n at least 1).
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t m_state;
};

// The maze occupies columns 0..26 and rows 0..12: its rooms lie on odd
// columns and rows, cells of the level's maze kind between and around them.
// Column 27 doubles the right-hand edge and row 13 is a strip of a kind of
// its own.
constexpr int kMazeColumns = 13;  // rooms across, at x = 1, 3, ..., 25
constexpr int kMazeRows = 6;      // rooms down, at y = 1, 3, ..., 11
constexpr int kStripRow = kMapRows - 1;
constexpr uint8_t kOpen = 0;

// Each level's maze kind and bottom strip kind.
constexpr uint8_t kMazeKinds[] = {1, 3, 6, 7, 4, 2, 5};
constexpr uint8_t kStripKinds[] = {7, 6, 5, 1, 3, 4, 2};
constexpr int kStyleCount = sizeof(kMazeKinds) / sizeof(kMazeKinds[0]);
constexpr int kMaxDeadEndRows = 5;  // rows with three kinds cost the most bits

int RoomX(int column)
{
    return 2 * column + 1;
}
int RoomY(int row)
{
    return 2 * row + 1;
}

// Carves a maze with a depth-first walk from a random room, then knocks
// through some further maze cells so that the maze has loops.
void CarveMaze(LevelRecord& level, DemoRandom& random, uint8_t mazeKind)
{
    for (int i = 0; i < kMapCells; ++i)
        level.cells[i] = mazeKind;

    bool visited[kMazeRows][kMazeColumns] = {};
    std::vector<std::pair<int, int>> stack;
    // Two statements: the order of the draws must not depend on the compiler.
    const int startRow = random.Below(kMazeRows);
    const int startColumn = random.Below(kMazeColumns);
    stack.emplace_back(startColumn, startRow);
    visited[stack.back().second][stack.back().first] = true;
    level.Cell(RoomX(stack.back().first), RoomY(stack.back().second)) = kOpen;

    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        int choices[4];
        int count = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dx[d];
            const int ny = cy + dy[d];
            if (nx >= 0 && nx < kMazeColumns && ny >= 0 && ny < kMazeRows && !visited[ny][nx])
                choices[count++] = d;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int d = choices[random.Below(count)];
        const int nx = cx + dx[d];
        const int ny = cy + dy[d];
        visited[ny][nx] = true;
        level.Cell(RoomX(cx) + dx[d], RoomY(cy) + dy[d]) = kOpen;
        level.Cell(RoomX(nx), RoomY(ny)) = kOpen;
        stack.emplace_back(nx, ny);
    }

    // Loops: open a share of the inner maze cells that stand between two rooms.
    const int share = 4 + random.Below(12);  // percent
    for (int y = 1; y < 2 * kMazeRows; ++y) {
        for (int x = 1; x < 2 * kMazeColumns; ++x) {
            const bool between = (x % 2 == 0) != (y % 2 == 0);
            if (between && level.Cell(x, y) == mazeKind && random.Below(100) < share)
                level.Cell(x, y) = kOpen;
        }
    }
}

// The rooms closed on three sides.
std::vector<std::pair<int, int>> DeadEnds(const LevelRecord& level)
{
    std::vector<std::pair<int, int>> ends;
    for (int row = 0; row < kMazeRows; ++row) {
        for (int column = 0; column < kMazeColumns; ++column) {
            const int x = RoomX(column);
            const int y = RoomY(row);
            const int open = (level.Cell(x - 1, y) == kOpen) + (level.Cell(x + 1, y) == kOpen)
                + (level.Cell(x, y - 1) == kOpen) + (level.Cell(x, y + 1) == kOpen);
            if (open == 1)
                ends.emplace_back(x, y);
        }
    }
    return ends;
}

// Puts single tiles of up to two further kinds into dead ends of at most
// kMaxDeadEndRows rows.
void PlaceDeadEndTiles(LevelRecord& level, DemoRandom& random, uint8_t mazeKind,
                       uint8_t stripKind)
{
    uint8_t kinds[2];
    int kindCount = 0;
    for (uint8_t kind = 1; kind < kTileKinds && kindCount < 2; ++kind) {
        if (kind != mazeKind && kind != stripKind && random.Below(3) == 0)
            kinds[kindCount++] = kind;
    }
    if (kindCount == 0)
        return;

    std::vector<std::pair<int, int>> ends = DeadEnds(level);
    bool rowUsed[kMapRows] = {};
    int rowsUsed = 0;
    const int wanted = 3 + random.Below(6);
    for (int placed = 0; placed < wanted && !ends.empty();) {
        const int pick = random.Below(static_cast<int>(ends.size()));
        const auto [x, y] = ends[pick];
        ends.erase(ends.begin() + pick);
        if (!rowUsed[y]) {
            if (rowsUsed == kMaxDeadEndRows)
                continue;
            rowUsed[y] = true;
            ++rowsUsed;
        }
        level.Cell(x, y) = kinds[random.Below(kindCount)];
        ++placed;
    }
}

// A random empty room in columns [fromColumn, toColumn) of the maze that no
// sprite has taken yet. There is always one: the player picks among 24 rooms
// and the guards among 48, and at most 8 rooms hold dead-end tiles.
std::pair<int, int> FreeRoom(const LevelRecord& level, DemoRandom& random, int fromColumn,
                             int toColumn, const bool taken[kMapRows][kMapColumns])
{
    std::vector<std::pair<int, int>> free;
    for (int row = 0; row < kMazeRows; ++row) {
        for (int column = fromColumn; column < toColumn; ++column) {
            const int x = RoomX(column);
            const int y = RoomY(row);
            if (level.Cell(x, y) == kOpen && !taken[y][x])
                free.emplace_back(x, y);
        }
    }
    if (free.empty())  // not reached with the generator's counts; never index an empty list
        return {RoomX(fromColumn), RoomY(0)};
    return free[random.Below(static_cast<int>(free.size()))];
}

void PlaceSprites(LevelRecord& level, DemoRandom& random, int guardCount)
{
    bool taken[kMapRows][kMapColumns] = {};
    const auto [px, py] = FreeRoom(level, random, 0, 4, taken);
    level.playerX = static_cast<uint8_t>(px);
    level.playerY = static_cast<uint8_t>(py);
    taken[py][px] = true;

    level.guardCount = static_cast<uint8_t>(guardCount);
    for (int g = 0; g < guardCount; ++g) {
        const auto [gx, gy] = FreeRoom(level, random, 5, kMazeColumns, taken);
        level.guardX[g] = static_cast<uint8_t>(gx);
        level.guardY[g] = static_cast<uint8_t>(gy);
        taken[gy][gx] = true;
    }
}

}  // namespace

void MakeDemoLevels(LevelSet& levels)
{
    // Every field zeroed by assignment, so that a caller's set needs no
    // initializing of its own.
    levels = LevelSet{};
    for (int index = 0; index < kLevelCount; ++index) {
        LevelRecord& level = levels.levels[index];
        DemoRandom random(kDemoSeed ^ (0x100000001B3ULL * static_cast<uint64_t>(index + 1)));

        const uint8_t mazeKind = kMazeKinds[index % kStyleCount];
        const uint8_t stripKind = kStripKinds[(index / kStyleCount + index) % kStyleCount];
        CarveMaze(level, random, mazeKind);
        for (int x = 0; x < kMapColumns; ++x)
            level.Cell(x, kStripRow) = stripKind == mazeKind ? kOpen : stripKind;
        PlaceDeadEndTiles(level, random, mazeKind, stripKind);
        PlaceSprites(level, random, 1 + index % kMaxGuards);
    }
}
