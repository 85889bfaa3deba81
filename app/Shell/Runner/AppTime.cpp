#include "app/Shell/Runner/AppTime.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowCompositor.h"

namespace {

// A busy source (a transfer's timer) must not keep one settle going for ever.
constexpr double kSettleLimit = 2.0;
// How long a quiet loop keeps waiting while requests are out: on a loaded
// machine a reply can take longer than a quiet wait, and app time must not
// run ahead of it.
constexpr double kReplyWait = 1.0;
// The same when the servers say which replies they hold: only a server that
// stopped answering is given up on.
constexpr double kReplyLimit = 300.0;

}  // namespace

void AppTime::settle() {
  foundation::RunLoop& loop = foundation::RunLoop::main();
  const auto started = std::chrono::steady_clock::now();
  const auto busyDeadline = started + std::chrono::duration<double>(kSettleLimit);
  const auto replyDeadline =
      started + std::chrono::duration<double>(_repliesHeldByServers ? kReplyLimit : kReplyWait);
  bool awaitingReplies = false;
  while (std::chrono::steady_clock::now() < (awaitingReplies ? std::max(busyDeadline, replyDeadline) : busyDeadline)) {
    if (loop.drain()) continue;
    // Only replies on their way are waited for: with none out, what the
    // loop has ready is run and the wait ends.
    if (loop.runOnce(net::transfersInFlight() > 0 ? kQuietWait : 0)) continue;
    if (!_freeFrames) {
      // Background work (a picture being decoded or clipped) still to post
      // its result to the loop; an executor that runs only when told runs here.
      const auto background = foundation::dispatch::globalExecutor();
      if (background->runOneOnCaller()) continue;
      if (background->blocksInFlight() > 0) {
        // The main thread sleeps meanwhile, as a device's would: a result
        // posted to the loop wakes it.
        loop.runOnce(kQuietWait);
        continue;
      }
      // Glyphs of text laid out meanwhile, rasterized ahead as a device's
      // other cores would before the next frame.
      graphics::GlyphWarmer::shared().waitUntilIdle();
      if (loop.drain()) continue;
    }
    const int inFlight = net::transfersInFlight();
    _heldTransfers = std::min(_heldTransfers, inFlight);
    const int held =
        _repliesHeldByServers ? std::max(_heldTransfers, static_cast<int>(_repliesHeldByServers())) : _heldTransfers;
    if (inFlight <= held) return;
    if (std::chrono::steady_clock::now() >= replyDeadline) {
      // A server holding its replies: later frames do not wait for these.
      _heldTransfers = inFlight;
      return;
    }
    awaitingReplies = true;
  }
}

void AppTime::wait(double seconds) {
  waitUntil([] { return false; }, seconds);
}

bool AppTime::waitUntil(const std::function<bool()>& predicate, double seconds) {
  settle();
  if (predicate()) return true;
  // A device shows its first frame at once, before any time passes: work
  // that waits for that frame does not wait for a shot.
  if (!ui::Application::shared()->hasDrawnFirstFrame()) {
    drawDeviceFrame();
    settle();
  }
  const double frame = _drawsFrames ? kDeviceFrame : kFrame;
  double left = seconds;
  while (left > 1e-9) {
    const double next = left < frame ? left : frame;
    step(next);
    left -= next;
    if (predicate()) return true;
  }
  return predicate();
}

void AppTime::step(double seconds, const std::function<void()>& input) {
  foundation::RunLoop& loop = foundation::RunLoop::main();
  if (loop.clock().isManual()) {
    static_cast<foundation::ManualClock&>(loop.clock()).advance(seconds);
  } else {
    loop.runUntil([] { return false; }, seconds);
  }
  if (input) input();
  settle();
  if (_drawsFrames) drawDeviceFrame();
}

void AppTime::drawDeviceFrame() {
  ui::WindowCompositor::shared().drawFrame();
  if (_freeFrames) _placeholders.countFrame();
  settle();
}
