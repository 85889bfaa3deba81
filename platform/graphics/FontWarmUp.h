// Opens the fonts on a thread of its own while the program starts: the
// fontconfig configuration, the font files and the glyph tables they share
// between threads are ready when the first text is measured. Joins the
// thread when destroyed.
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
