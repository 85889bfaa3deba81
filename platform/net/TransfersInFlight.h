// How many transfers every session of the process has running. A headless
// run waits for their replies before it lets app time pass.
#pragma once

namespace net {

int transfersInFlight();

namespace detail {
// Sessions report transfers they start (+1) and stop or finish (-1).
void addTransfersInFlight(int delta);
}  // namespace detail

}  // namespace net
