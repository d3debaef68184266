// Fuzz target: a .wmf file read and played (see metafile_fuzz_target.h).
// The seeds are wmf files, so most mutations stay in this format's reader.
#include "fuzz/metafile_fuzz_target.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pixblock::fuzz::start_gui();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pixblock::fuzz::read_and_play(data, size);
  return 0;
}
