/*
 * Starts fontconfig's initialisation on its own thread at construction, and Wait joins that
 * thread.
 */
#include "platform/forms/font_setup.h"

#include <fontconfig/fontconfig.h>

namespace pixblock {

FontSetUp::FontSetUp() : thread_([] { FcInit(); }) {}

void FontSetUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace pixblock
