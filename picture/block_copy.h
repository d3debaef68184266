// "Copy To": copies the block under the selection to the right of the
// picture area, level with its top, without the selection's outline.
#pragma once

#include "picture/selection.h"

namespace pixblock {

void SwapInt(int& a, int& b);

// pictureWidth: the stored picture's width W; the copy goes to (W + 15, 10).
// Returns the selection with its corners put in order, as the window keeps
// them from then on.
Selection CopyBlockBeside(TCanvas& canvas, Selection selection, int pictureWidth);

}  // namespace pixblock
