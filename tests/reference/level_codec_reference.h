#ifndef PITMAZE_TESTS_REFERENCE_LEVEL_CODEC_REFERENCE_H
#define PITMAZE_TESTS_REFERENCE_LEVEL_CODEC_REFERENCE_H

// The straightforward form of the level stream codec: every bit through a
// BitCursor, every row chosen by the steps of the format one after another.
// It gives exactly the results of DecodeLevels, EncodeLevels and
// ChooseRowEncoding (level_codec.h), only several times slower; the tests,
// the stream fuzz target and the benchmarks hold the fast codec against it.
// The program itself never calls it.

#include <cstdint>

#include "level/level_codec.h"

void ReferenceDecodeLevels(LevelSet& levels, const uint8_t* data, int32_t length);

int32_t ReferenceEncodeLevels(LevelSet& levels, uint8_t* data, int32_t length,
                              LevelStreamStats* stats = nullptr);

RowEncoding ReferenceChooseRowEncoding(LevelSet& levels, int level, int row,
                                       uint8_t palette[kPaletteSize]);

#endif
