/*
 * Keeps one process-wide atomic count; relaxed order keeps it exact but orders no other memory.
 */
#include "platform/net/TransfersInFlight.h"

#include <atomic>

namespace net {

namespace {
std::atomic<int> running{0};
}  // namespace

int transfersInFlight() { return running.load(std::memory_order_relaxed); }

void detail::addTransfersInFlight(int delta) { running.fetch_add(delta, std::memory_order_relaxed); }

}  // namespace net
