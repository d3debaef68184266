// The faces the program's designs name that Debian has under other names.
#pragma once

namespace pixblock {

// Tells Qt which installed face stands for each designed one; process-wide,
// so controls and played metafiles alike draw in the same faces.
void SubstituteDesignedFaces();

}  // namespace pixblock
