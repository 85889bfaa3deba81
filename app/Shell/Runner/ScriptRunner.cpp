/*
 * Plays a parsed script on the running app, one step at a time. run hands each step to runStep,
 * which logs it, lets the app settle, acts, and settles again before the next one. Targets are
 * looked up afresh for each step, so no view is carried over from a screen that has since changed.
 * A step that cannot be done returns through fail, which keeps the reason and ends the run. Shots
 * and checked screens add up over the steps, while the failure text belongs to the last step
 * alone.
 */
#include "app/Shell/Runner/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/Shell/Runner/AppSession.h"
#include "app/Shell/Runner/AppTime.h"
#include "app/Shell/Runner/LaunchClock.h"
#include "app/Shell/Runner/RunnerScript.h"
#include "app/Shell/Runner/WindowPicture.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace {

// Works on its own copy, so filtering and reversing leave the application's list as it is. The
// order matters to callers that take the first match: what lies on top wins.
std::vector<std::shared_ptr<ui::Window>> visibleWindowsTopFirst() {
  std::vector<std::shared_ptr<ui::Window>> windows = ui::Application::shared()->windows();
  std::erase_if(windows, [](const auto& window) { return !window->isVisible(); });
  std::reverse(windows.begin(), windows.end());
  return windows;
}

ui::SwipeDirection swipeDirection(RunnerStep::Direction direction) {
  switch (direction) {
    case RunnerStep::Direction::left: return ui::SwipeDirection::left;
    case RunnerStep::Direction::right: return ui::SwipeDirection::right;
    case RunnerStep::Direction::up: return ui::SwipeDirection::up;
    case RunnerStep::Direction::down: return ui::SwipeDirection::down;
  }
  return ui::SwipeDirection::left;
}

// A swipe as ui::testing::swipe strokes it, its moves a device frame apart
// with a frame drawn after each, as a device shows a finger's stroke.
void swipeFrameByFrame(AppTime& time, const std::shared_ptr<ui::View>& target, RunnerStep::Direction direction) {
  // The stroke covers 120 points in 0.1 s. With a frame of 1/60 s that makes 6 moves of 20 points
  // each. Up is a negative y, as y grows downwards.
  constexpr double kDistance = 120;
  constexpr double kDuration = 0.1;
  foundation::Point by;
  switch (direction) {
    case RunnerStep::Direction::left: by = {-kDistance, 0}; break;
    case RunnerStep::Direction::right: by = {kDistance, 0}; break;
    case RunnerStep::Direction::up: by = {0, -kDistance}; break;
    case RunnerStep::Direction::down: by = {0, kDistance}; break;
  }
  const std::shared_ptr<ui::View> root = target->rootView();
  // Layout comes first, so that the point to touch is taken from up-to-date frames.
  root->layoutIfNeeded();
  const foundation::Point from = ui::testing::tapPoint(*target);
  ui::testing::Finger finger = ui::testing::Finger::down(root, from);
  // Rounded, not cut: the division can land just below a whole number, and a plain cast would then
  // lose a move.
  const int moves = static_cast<int>(std::lround(kDuration / AppTime::kDeviceFrame));
  for (int move = 1; move <= moves; ++move) {
    // Each position is worked out from the start point, not added to the last one, so no error
    // builds up and the last move, with done at 1, ends exactly at the full distance.
    const double done = static_cast<double>(move) / moves;
    time.step(AppTime::kDeviceFrame, [&] { finger.moveTo({from.x + by.x * done, from.y + by.y * done}); });
  }
  finger.up();
}

// A finger held still on the view while app time passes (replies still
// arrive). False when another view, not inside or above it, takes the touch.
bool holdFingerOn(AppTime& time, const std::shared_ptr<ui::View>& target) {
  const std::shared_ptr<ui::View> root = target->rootView();
  root->layoutIfNeeded();
  const foundation::Point point = ui::testing::tapPoint(*target);
  // The hit is looked up before the finger goes down, because the touch and the time that passes
  // may change the views.
  const std::shared_ptr<ui::View> touched = ui::testing::hitView(root, point);
  // Either may contain the other: a label inside a button is found by its text while the button
  // takes the touch, or a child of the target takes it.
  const bool reached = touched && (touched->isDescendantOf(target.get()) || target->isDescendantOf(touched.get()));
  ui::testing::Finger finger = ui::testing::Finger::down(root, point);
  time.wait(RunnerStep::kHoldSeconds);
  finger.up();
  return reached;
}

// Visible image views whose picture is still on its way (a transfer or a
// decode).
std::size_t picturesLoading() {
  // Only the loading state counts, so a picture that failed does not hold up the "pictures" step.
  std::size_t loading = 0;
  for (const auto& window : visibleWindowsTopFirst()) {
    for (const auto& view : ui::testing::findAllVisible<ui::ImageView>(window)) {
      if (view->lastLoad().state == net::ImageTarget::LoadRecord::State::loading) ++loading;
    }
  }
  return loading;
}

bool showsText(const std::string& text) {
  for (const auto& window : visibleWindowsTopFirst()) {
    if (ui::testing::showsText(window, text, ui::testing::TextMatch::contains)) return true;
  }
  return false;
}

}  // namespace

// Time and log are kept as references, so both must outlive the runner.
ScriptRunner::ScriptRunner(AppTime& time, std::filesystem::path shotsDirectory, std::ostream& log)
    : _time(time), _shotsDirectory(std::move(shotsDirectory)), _log(log) {}

std::shared_ptr<ui::View> ScriptRunner::findTarget(const std::string& text, bool byIdentifier) {
  const auto windows = visibleWindowsTopFirst();
  if (byIdentifier) {
    // "#name.*" takes the first visible view whose id starts with "name.".
    const bool byPrefix = text.ends_with('*');
    // "#row.*" arrives here as "row.*" and is cut to "row.", which matches "row.1" but not "rows".
    // A text of "*" alone leaves an empty prefix, which every id starts with.
    const std::string_view wanted = byPrefix ? std::string_view(text).substr(0, text.size() - 1) : text;
    for (const auto& window : windows) {
      auto found = ui::testing::findView(window, [&](const ui::View& view) {
        const std::string& id = view.accessibilityIdentifier();
        // Visibility is part of the match, so a hidden view with the same id does not end the
        // search before a visible one is reached.
        return (byPrefix ? id.starts_with(wanted) : id == wanted) && ui::testing::isVisible(view);
      });
      if (found) return found;
    }
    return nullptr;
  }
  // All windows are searched for the exact text before a part of a text counts. With "Home page"
  // in the top window and "Home" in the one below, "tap Home" takes the lower one.
  for (ui::testing::TextMatch match : {ui::testing::TextMatch::exact, ui::testing::TextMatch::contains}) {
    for (const auto& window : windows) {
      if (auto found = ui::testing::findByText(window, text, match)) return found;
    }
  }
  return nullptr;
}

// A script without steps succeeds.
bool ScriptRunner::run(const RunnerScript& script) {
  for (const RunnerStep& step : script.steps()) {
    if (!runStep(step)) return false;
  }
  return true;
}

// Returns false in every case, so that a step can log, keep its reason and stop with a single
// return. The message is also what failure() gives afterwards.
bool ScriptRunner::fail(std::string message) {
  _failure = std::move(message);
  _log << "  failed: " << _failure << std::endl;
  return false;
}

std::size_t ScriptRunner::logFindings() {
  std::size_t failing = 0;
  for (const ui::testing::Finding& finding : ui::testing::checkScreen()) {
    if (const std::string* entry = _allowed.entryFor(finding)) {
      _log << "  allowed: " << ui::testing::describe(finding);
      // The entry is added only when it differs from the finding's own line, to show which entry
      // let it pass.
      if (*entry != finding.line) _log << " [" << *entry << "]";
      _log << std::endl;
    } else {
      _log << "  found: " << ui::testing::describe(finding) << std::endl;
      ++failing;
    }
  }
  return failing;
}

// Kept a call of its own, so a profiler can cut a run at each step.
[[gnu::noinline]] bool ScriptRunner::runStep(const RunnerStep& step) {
  // Cleared before anything can fail, so failure() is empty after a step that succeeds.
  _failure.clear();
  _log << "line " << step.line << ": " << step.describe() << std::endl;
  // Work still under way from before is let finish, so that the step looks for its target on a
  // settled screen.
  _time.settle();
  switch (step.kind) {
    case RunnerStep::Kind::tap: {
      std::shared_ptr<ui::View> target = findTarget(step.text, step.byIdentifier);
      // The description without "tap " is the target as the script names it, with "#" before an
      // id.
      if (!target) return fail("nothing visible shows \"" + step.describe().substr(4) + "\"");
      if (!ui::testing::tap(target)) return fail("the tap did not reach \"" + step.text + "\"");
      break;
    }
    case RunnerStep::Kind::hold: {
      std::shared_ptr<ui::View> target = findTarget(step.text, step.byIdentifier);
      if (!target) return fail("nothing visible shows \"" + step.describe().substr(5) + "\"");
      if (!holdFingerOn(_time, target)) return fail("the hold did not reach \"" + step.text + "\"");
      break;
    }
    case RunnerStep::Kind::type:
      if (!ui::testing::focusedTextInput()) return fail("no field is being edited; tap one first");
      if (!ui::testing::typeText(step.text)) return fail("the field did not take the text");
      break;
    case RunnerStep::Kind::swipe: {
      std::shared_ptr<ui::View> target;
      if (step.text.empty()) {
        const auto windows = visibleWindowsTopFirst();
        // A swipe without a target goes to the top visible window; with no window it fails just as
        // a target that is not found does.
        if (!windows.empty()) target = windows.front();
      } else {
        target = findTarget(step.text, step.byIdentifier);
      }
      if (!target) return fail("nothing visible to swipe on");
      // When frames are drawn, the stroke has to pass through AppTime, which draws one after each
      // move.
      if (_time.drawsFrames()) {
        swipeFrameByFrame(_time, target, step.direction);
      } else {
        ui::testing::swipe(target, swipeDirection(step.direction));
      }
      break;
    }
    case RunnerStep::Kind::shake:
      if (!ui::Application::shared()->shake()) return fail("nothing on screen to shake");
      break;
    case RunnerStep::Kind::wait:
      _time.wait(step.seconds);
      break;
    case RunnerStep::Kind::shot: {
      // A parsed name has no slash and no ".png", so the file lands directly in the shots folder
      // with one suffix.
      const std::filesystem::path path = _shotsDirectory / (step.text + ".png");
      std::shared_ptr<const graphics::Image> picture = WindowPicture::render();
      if (picture) {
        // Every shot's time since the process started; the first is the first frame.
        const auto milliseconds = static_cast<long>(LaunchClock::millisecondsSinceStart());
        // Logged before the file is written, so encoding is not part of the time. The list is
        // still empty at the first shot, as a path is added only once its file is written.
        _log << (_shots.empty() ? "  first frame after " : "  frame after ") << milliseconds << " ms" << std::endl;
      }
      if (!picture || !WindowPicture::writePNG(*picture, path)) return fail("could not write " + path.string());
      _shots.push_back(path);
      _log << "  wrote " << path.string() << std::endl;
      // The count is dropped on purpose here: findings are listed but do not fail a shot.
      logFindings();
      break;
    }
    case RunnerStep::Kind::expect:
      // The condition is tested as app time passes, so a text that arrives with a late reply still
      // counts within the limit.
      if (!_time.waitUntil([&] { return showsText(step.text); }, kExpectWait)) {
        return fail("\"" + step.text + "\" does not show");
      }
      break;
    case RunnerStep::Kind::open:
      if (!AppSession::openScreen(step.text, _samples)) return fail("the screen \"" + step.text + "\" did not open");
      break;
    case RunnerStep::Kind::pictures:
      if (!_time.waitUntil([] { return picturesLoading() == 0; }, kPicturesWait)) {
        return fail(std::to_string(picturesLoading()) + " pictures on the screen are still loading");
      }
      break;
    case RunnerStep::Kind::check:
      // Recorded before the findings are counted, because a failing check returns at once and its
      // screens would otherwise be missing.
      for (std::string& screen : ui::testing::checkedScreens()) _checkedScreens.insert(std::move(screen));
      if (const std::size_t failing = logFindings(); failing > 0) {
        return fail(std::to_string(failing) + (failing == 1 ? " finding" : " findings") + " on the screen");
      }
      break;
  }
  // Lets the effects of the step finish before the caller goes on. A failing step has already
  // returned, so it neither settles again nor logs its placeholders.
  _time.settle();
  if (_time.freeFrames()) {
    const FramePlaceholders::Counts counts = _time.placeholders().take();
    if (counts.frames > 0) _log << "  " << FramePlaceholders::describe(counts) << std::endl;
  }
  return true;
}
