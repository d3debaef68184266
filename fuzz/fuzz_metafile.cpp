// Fuzz target: a metafile read and played (see metafile_fuzz_target.h).
// Built twice, as fuzz_wmf and fuzz_emf: each is seeded with files of its
// format, so most mutations stay in that format's reader.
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
