// The oracle of fuzz_level_stream: the plain bit-at-a-time codec, the
// bit cursor it steps with and the level set operations it calls, in one
// translation unit so that the per-bit cursor calls inline into the codec.
// Built optimised and without coverage or sanitizers (see CMakeLists.txt);
// the unit tests run the same sources under the sanitizers. The fuzz
// target links this instead of pitmaze_level's objects of these files.

// Including the sources is the point of this unit (see above), not a
// mistaken include of an implementation file.
// NOLINTBEGIN(bugprone-suspicious-include)
#include "tests/reference/bit_cursor.cpp"
#include "tests/reference/level_codec_reference.cpp"
#include "level/level_set.cpp"
// NOLINTEND(bugprone-suspicious-include)
