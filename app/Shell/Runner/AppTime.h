// App time for a headless run. On a manual clock (the headless program and
// tests) time moves only here, a step at a time, while replies from real
// servers keep arriving between steps; so "wait 3" takes well under three
// real seconds and timers fire in the same order every run. On the system
// clock it simply runs the loop for that long.
//
// By default no frame is drawn while time passes (shots draw their own), so
// long waits stay cheap. With drawsFrames, time passes as on a device: a step
// every 1/60 s, each followed by a frame (ui::WindowCompositor::drawFrame,
// pictures not filtered yet drawn provisionally meanwhile).
//
// Every step waits for the background work it started (pictures decoded and
// prepared, glyphs rasterized ahead) as if a device's other cores were always
// free. With freeFrames (benchmarks) it does not: a frame draws what is
// ready and placeholders where it is not, and what frames showed in place
// of pictures is counted (placeholders()). Replies are still waited for in
// both modes; free frames differ from run to run.
#pragma once

#include <cstddef>
#include <functional>

#include "app/Shell/Runner/FramePlaceholders.h"

class AppTime {
 public:
  static constexpr double kFrame = 1.0 / 30;
  // A device's frame, the step of app time when frames are drawn.
  static constexpr double kDeviceFrame = 1.0 / 60;
  // How long a quiet loop with replies on their way waits for them before
  // counting as idle.
  static constexpr double kQuietWait = 0.005;

  void setDrawsFrames(bool draws) { _drawsFrames = draws; }
  bool drawsFrames() const { return _drawsFrames; }
  void setFreeFrames(bool free) { _freeFrames = free; }
  bool freeFrames() const { return _freeFrames; }
  // Counted in the frames drawn with freeFrames.
  FramePlaceholders& placeholders() { return _placeholders; }

  // How many replies the stand-in servers of this process hold back on
  // purpose. With it, settle counts those as held at once and waits for
  // every other reply however slow the machine is; without it (servers
  // elsewhere), a reply out for a whole kReplyWait counts as held.
  void setRepliesHeldByServers(std::function<std::size_t()> count) { _repliesHeldByServers = std::move(count); }

  // Runs what is ready and waits for replies until the loop is quiet;
  // without freeFrames, for the background work under way too.
  void settle();
  void wait(double seconds);
  // Lets time pass a step at a time until predicate() holds or seconds have
  // passed; whether it held.
  bool waitUntil(const std::function<bool()>& predicate, double seconds);
  // Moves app time on by seconds, delivers input (touches arriving with the
  // step) and runs what that makes ready; with drawsFrames, then draws the
  // frame a device would.
  void step(double seconds, const std::function<void()>& input = {});
  // The frame a device draws at the end of a step, and what it starts.
  void drawDeviceFrame();

 private:
  // Transfers that stayed out for a whole reply wait.
  int _heldTransfers = 0;
  std::function<std::size_t()> _repliesHeldByServers;
  bool _drawsFrames = false;
  bool _freeFrames = false;
  FramePlaceholders _placeholders;
};
