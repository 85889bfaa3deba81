// The heap a launch fills: reserved in one step and backed by transparent
// huge pages, so the few megabytes the first screens allocate cost a handful
// of page faults instead of thousands (each a few microseconds, far more in
// a virtual machine). Memory is only taken as it is touched.
#pragma once

class LaunchHeap {
 public:
  // Call first thing in main(), before other threads start.
  static void prepare();
};
