/*
 * Drives the main run loop for a caller that wants time to pass: waits go in steps of at most one
 * frame, and the loop settles before each check of the predicate.
 */
#include "app/Runner/AppTime.h"

#include <chrono>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace {

// A busy source (a transfer's timer) must not keep one settle going for ever.
constexpr double kSettleLimit = 2.0;

}  // namespace

void AppTime::settle() {
  foundation::RunLoop& loop = foundation::RunLoop::main();
  // Measured in real time, even when the loop's own clock is manual.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleLimit);
  while (std::chrono::steady_clock::now() < deadline) {
    if (loop.drain()) continue;
    if (!loop.runOnce(kQuietWait)) return;
  }
}

void AppTime::wait(double seconds) {
  waitUntil([] { return false; }, seconds);
}

bool AppTime::waitUntil(const std::function<bool()>& predicate, double seconds) {
  foundation::RunLoop& loop = foundation::RunLoop::main();
  settle();
  if (predicate()) return true;
  double left = seconds;
  // The tolerance keeps rounding left by the repeated subtraction from adding one more tiny step.
  while (left > 1e-9) {
    const double step = left < kFrame ? left : kFrame;
    if (loop.clock().isManual()) {
      static_cast<foundation::ManualClock&>(loop.clock()).advance(step);
    } else {
      loop.runUntil([] { return false; }, step);
    }
    left -= step;
    settle();
    if (predicate()) return true;
  }
  return predicate();
}
