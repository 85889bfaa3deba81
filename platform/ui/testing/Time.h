// Moving time for screen tests: animations, timers, recognisers that wait
// and the layout pass all run on the main run loop.
#pragma once

namespace ui::testing {

// Runs the main loop until nothing is ready (posted tasks, the layout pass,
// due timers); nothing waits.
void runUntilIdle();
// Moves the main loop's manual clock forward (every timer due by then fires
// in order), then runs until idle. With a clock that is not manual it only
// runs until idle.
void advance(double seconds);
// Whether the main loop's clock is a manual one.
bool hasManualClock();

}  // namespace ui::testing
