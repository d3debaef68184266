// For the targets whose pictures draw through Qt: a QGuiApplication on the
// offscreen platform gives metafile text records their fonts and a
// metafile's load its screen resolution, as in the window.
#pragma once

namespace pixblock::fuzz {

// Starts the application once; call it from LLVMFuzzerInitialize.
void start_gui();

}  // namespace pixblock::fuzz
