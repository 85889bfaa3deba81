// Sets up the fontconfig configuration on a thread of its own while the
// program starts, so it is ready when the first text is measured. Joins the
// thread when destroyed.
//
// Only what all threads share is made here: fonts, their metrics and glyphs
// belong to each thread's own Pango font map, so opening them on this thread
// would not spare the thread that lays out the first frame any work.
#pragma once

#include <thread>

namespace graphics {

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // What the thread does, on the calling thread.
  static void warmUp();

 private:
  std::thread _thread;
};

}  // namespace graphics
