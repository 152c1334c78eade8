#ifndef PITMAZE_TESTS_SUPPORT_RANDOM_LEVELS_H
#define PITMAZE_TESTS_SUPPORT_RANDOM_LEVELS_H

// Random level sets for the codec tests. Header-only and free of
// GoogleTest, so that the fuzz targets and benchmarks can use it as well.

#include <cstdint>
#include <random>

#include "level/level_set.h"

// Makes level sets whose rows favour each of the five forms in turn, with
// one to seven guards that may share cells with each other and the player.
class RandomLevels {
public:
    explicit RandomLevels(uint32_t seed) : m_random(seed) {}

    void Fill(LevelSet& set)
    {
        for (LevelRecord& rec : set.levels) {
            for (int row = 0; row < kMapRows; ++row)
                FillRow(&rec.cells[row * kMapColumns]);
            rec.guardCount = static_cast<uint8_t>(1 + Below(kMaxGuards));
            for (int g = 0; g < kMaxGuards; ++g) {
                if (g > 0 && Below(6) == 0) {
                    rec.guardX[g] = rec.guardX[g - 1];
                    rec.guardY[g] = rec.guardY[g - 1];
                } else {
                    rec.guardX[g] = static_cast<uint8_t>(Below(kMapColumns));
                    rec.guardY[g] = static_cast<uint8_t>(Below(kMapRows));
                }
            }
            if (Below(8) == 0) {
                rec.playerX = rec.guardX[0];
                rec.playerY = rec.guardY[0];
            } else {
                rec.playerX = static_cast<uint8_t>(Below(kMapColumns));
                rec.playerY = static_cast<uint8_t>(Below(kMapRows));
            }
        }
    }

    // Puts the sprites of every other level side by side on one row, in a
    // random slot order, with some on a shared cell: the rows where the
    // rewrite of the stored kinds under them depends on the order of visits.
    void CrowdSprites(LevelSet& set)
    {
        for (int level = 0; level < kLevelCount; level += 2) {
            LevelRecord& rec = set.levels[level];
            const uint8_t row = static_cast<uint8_t>(Below(kMapRows));
            const int first = static_cast<int>(Below(kMapColumns - kMaxGuards - 1));
            for (int g = 0; g < kMaxGuards; ++g) {
                rec.guardX[g] = static_cast<uint8_t>(first + Below(kMaxGuards + 1));
                rec.guardY[g] = row;
            }
            rec.playerX = static_cast<uint8_t>(first + Below(kMaxGuards + 1));
            rec.playerY = row;
        }
    }

private:
    uint32_t Below(uint32_t bound) { return m_random() % bound; }
    uint8_t Kind() { return static_cast<uint8_t>(Below(kTileKinds)); }

    void FillRow(uint8_t* cells)
    {
        switch (Below(5)) {
        case 0:  // any kinds
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = Kind();
            break;
        case 1:  // a few runs
        {
            uint8_t kind = Kind();
            for (int x = 0; x < kMapColumns; ++x) {
                if (Below(5) == 0)
                    kind = Kind();
                cells[x] = kind;
            }
            break;
        }
        case 2:  // background with a few cells
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = Below(6) == 0 ? Kind() : 0;
            break;
        default:  // two to four kinds, scattered
        {
            uint8_t kinds[4];
            for (uint8_t& k : kinds)
                k = Kind();
            const uint32_t used = 2 + Below(3);
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = kinds[Below(used)];
            break;
        }
        }
    }

    std::mt19937 m_random;
};

#endif
