#include "platform/graphics/designed_faces.h"

#include <QFont>

namespace pixblock {

void SubstituteDesignedFaces() {
  // The designed 8-point face measures 13 pixels a line at 96 pixels an
  // inch; DejaVu Sans measures the same and is on every Debian desktop.
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
  // Where Arial is not installed, fontconfig's metric-compatible alias for
  // it is the face used; naming it here lets a control ask for it at once.
  QFont::insertSubstitution("Arial", "Liberation Sans");
}

}  // namespace pixblock
