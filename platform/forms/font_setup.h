// Reading the font configuration (fontconfig's XML files and its caches) is
// the largest single piece of start-up, and nothing needs its result until
// the first text is measured. FontSetUp does it on a thread of its own while
// the window system connection is made; Wait returns once it is done. The
// configuration read is fontconfig's usual one, so the fonts are the same.
#pragma once

#include <thread>

namespace pixblock {

class FontSetUp {
 public:
  FontSetUp();
  ~FontSetUp() { Wait(); }
  FontSetUp(const FontSetUp&) = delete;
  FontSetUp& operator=(const FontSetUp&) = delete;

  // Before anything measures or draws text: two threads reading the
  // configuration at once would each read all of it.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace pixblock
