// The stored picture: drawing it at (10, 10), and replacing it from a file.
#pragma once

#include <string>

class TCanvas;
class TPicture;

namespace pixblock {

// Where the stored picture's top-left corner sits on the window.
inline constexpr int PictureLeft = 10;
inline constexpr int PictureTop = 10;

void DrawStoredPicture(TCanvas& canvas, TPicture& picture);

// Replaces the stored picture from the named file; a failed load throws
// and leaves the stored picture as it was.
void LoadStoredPicture(TPicture& picture, const std::string& fileName);

}  // namespace pixblock
