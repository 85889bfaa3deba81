// Builds ICU's shared regular-expression tables on a thread of its own while
// the program starts, so the first pattern compiled on the main thread (a
// post's links, a comment's text) does not build them. ICU builds them once
// per process, whichever thread asks first. Joins the thread when destroyed.
#pragma once

#include <thread>

namespace foundation {

class RegexWarmUp {
 public:
  RegexWarmUp();
  ~RegexWarmUp();
  RegexWarmUp(const RegexWarmUp&) = delete;
  RegexWarmUp& operator=(const RegexWarmUp&) = delete;

  // What the thread does, on the calling thread.
  static void warmUp();

 private:
  std::thread _thread;
};

}  // namespace foundation
