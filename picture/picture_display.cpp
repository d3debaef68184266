/*
 * Draws the stored picture at its fixed corner and reloads it from a file. Both calls go straight
 * to the canvas and picture objects.
 */
#include "picture/picture_display.h"

#include "platform/graphics/canvas.h"
#include "platform/imaging/picture.h"

namespace pixblock {

void DrawStoredPicture(TCanvas& canvas, TPicture& picture) { canvas.Draw(PictureLeft, PictureTop, picture.Graphic); }

void LoadStoredPicture(TPicture& picture, const std::string& fileName) { picture.LoadFromFile(fileName); }

}  // namespace pixblock
