// Follows a script on the running app as a user would: finds views by text
// or accessibility id on the visible windows (the top one first), taps,
// holds, types, swipes, lets app time pass, writes shots and checks what shows.
// Stops at the first step that fails. One log line per step, and one more
// per finding of a screen check ("check" fails on them, "shot" only lists
// them; findings on the allowed list pass and are logged as allowed). With
// free frames, a step's line is followed by the placeholders its frames
// showed.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/testing/AllowedFindings.h"

class AppTime;
class RunnerScript;
struct RunnerStep;

class ScriptRunner {
 public:
  // How long "expect" waits for its text, in app time.
  static constexpr double kExpectWait = 5;
  // App time "pictures" waits for the pictures on screen; every step of it
  // also waits for the decodes in flight (AppTime::settle).
  static constexpr double kPicturesWait = 30;

  ScriptRunner(AppTime& time, std::filesystem::path shotsDirectory, std::ostream& log);

  // What a row hands the screens that "open" pushes (RunnerOptions::samples).
  void setScreenSamples(foundation::Value samples) { _samples = std::move(samples); }
  // Findings that "check" lets pass.
  void setAllowedFindings(ui::testing::AllowedFindings allowed) { _allowed = std::move(allowed); }

  // True when every step succeeded.
  bool run(const RunnerScript& script);
  bool runStep(const RunnerStep& step);

  // Shots written so far, in order.
  const std::vector<std::filesystem::path>& shots() const { return _shots; }
  // The screens "check" steps looked at so far (ui::testing::checkedScreens),
  // whether or not they found something.
  const std::set<std::string>& checkedScreens() const { return _checkedScreens; }
  // Why the last step failed; empty after a success.
  const std::string& failure() const { return _failure; }

  // The first visible view showing text (exactly, else containing it), or
  // with that accessibility id, on the visible windows, top one first.
  static std::shared_ptr<ui::View> findTarget(const std::string& text, bool byIdentifier);

 private:
  bool fail(std::string message);
  // Checks the screen and logs each finding; returns those not allowed.
  std::size_t logFindings();

  AppTime& _time;
  std::filesystem::path _shotsDirectory;
  std::ostream& _log;
  std::vector<std::filesystem::path> _shots;
  std::set<std::string> _checkedScreens;
  std::string _failure;
  ui::testing::AllowedFindings _allowed;
  foundation::Value _samples = foundation::Value::object();
};
