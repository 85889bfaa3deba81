// Time since this process started, loading its libraries included: what a
// person waits from starting the app.
#pragma once

class LaunchClock {
 public:
  // Milliseconds since the process started (to the kernel's clock tick).
  static double millisecondsSinceStart();
};
