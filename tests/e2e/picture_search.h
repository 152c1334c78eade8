#ifndef PITMAZE_TESTS_E2E_PICTURE_SEARCH_H
#define PITMAZE_TESTS_E2E_PICTURE_SEARCH_H

// Finding and comparing the editor's views in a picture of its window:
// the level view shows a level exactly as the core library draws it, and
// the picker and preview show the doubled cell pictures.

#include <string>

#include "gfx/rgb_image.h"

struct PicturePlace {
    int x = -1;
    int y = -1;
    bool Found() const { return x >= 0; }
};

// Where `part` appears in `whole`, comparing all of `part` but a frame of
// `margin` pixels (the theme draws the sunken border's rounded corners
// over the corner pixels of a view). The first place from the top left;
// none when it does not appear. `maxLeft` limits the search to places whose
// left edge is below maxLeft (all when negative).
PicturePlace FindPicture(const RgbImage& whole, const RgbImage& part, int margin, int maxLeft = -1);

// Whether `whole` shows `part` at `place`, `margin` as above. On a
// difference `where` names the first differing pixel of `part`.
bool ShowsPicture(const RgbImage& whole, const RgbImage& part, PicturePlace place, int margin,
                  std::string* where = nullptr);

// The w x h block of `picture` with its top-left corner at (x, y).
RgbImage Crop(const RgbImage& picture, int x, int y, int w, int h);

#endif
