// App time for a headless run. On a manual clock (the headless program and
// tests) time moves only here, a frame at a time, while replies from real
// servers keep arriving between frames; so "wait 3" takes well under three
// real seconds and timers fire in the same order every run. On the system
// clock it simply runs the loop for that long.
#pragma once

#include <functional>

class AppTime {
 public:
  static constexpr double kFrame = 1.0 / 30;
  // How long a quiet loop waits for I/O (replies) before counting as idle.
  static constexpr double kQuietWait = 0.005;

  // Runs what is ready and waits briefly for replies until the loop is quiet.
  void settle();
  void wait(double seconds);
  // Lets time pass a frame at a time until predicate() holds or seconds have
  // passed; whether it held.
  bool waitUntil(const std::function<bool()>& predicate, double seconds);

 private:
  // Transfers that stayed out for a whole reply wait.
  int _heldTransfers = 0;
};
