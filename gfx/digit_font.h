#ifndef PITMAZE_GFX_DIGIT_FONT_H
#define PITMAZE_GFX_DIGIT_FONT_H

// A 5 x 7 pixel bitmap font of the ten decimal digits, drawn for this
// project: the numbers on the demo ROM's tiles and the level numbers of the
// command-line companion's overview picture.

constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 7;

// Whether pixel (x, y) of `digit` (0..9) is ink; x 0..4 from the left, y 0..6
// from the top. Anything outside the glyph is not.
bool DigitPixel(int digit, int x, int y);

#endif
