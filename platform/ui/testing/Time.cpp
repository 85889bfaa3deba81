/*
 * Drives the main run loop for tests, moving its clock only when that clock is manual.
 */
#include "platform/ui/testing/Time.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace ui::testing {

void runUntilIdle() { foundation::RunLoop::main().drain(); }

bool hasManualClock() { return foundation::RunLoop::main().clock().isManual(); }

void advance(double seconds) {
  auto& loop = foundation::RunLoop::main();
  if (seconds > 0 && loop.clock().isManual()) {
    // The cast relies on isManual() being true only for a ManualClock.
    static_cast<foundation::ManualClock&>(loop.clock()).advance(seconds);
  }
  loop.drain();
}

}  // namespace ui::testing
