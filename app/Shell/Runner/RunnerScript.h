// The steps a headless run follows, one a line:
//
//   # comments and blank lines are skipped
//   tap 书架                 the visible view showing this text
//   tap #tab_comic           the view with this accessibility id
//   tap #row.*               the first view whose id starts with "row."
//   hold 打赏                 a finger held on the view for kHoldSeconds (also #id)
//   type 海贼                into the field being edited
//   swipe left on #banner    also right, up, down; the window when no target
//   shake                    shakes the device
//   wait 2.5                 seconds of app time
//   shot home                writes home.png (and logs what check finds)
//   expect 漫画              fails unless the text shows (waits a little)
//   open comicDetail         pushes a screen of the route table over the top
//                            screen, as a row's tap (ScreenOpenings)
//   pictures                 waits until every picture on screen has come
//                            or failed (fails when some are still loading)
//   check                    fails on what looks wrong on the screen
//
// A text may be written in double quotes to keep spaces at its ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunnerStep {
  enum class Kind { tap, hold, type, swipe, shake, wait, shot, expect, open, pictures, check };
  // A hold outlasts the app's longest press (1 s).
  static constexpr double kHoldSeconds = 1.5;
  enum class Direction { left, right, up, down };

  Kind kind = Kind::wait;
  int line = 0;
  // The text to find or type, the shot's name, the screen's maker.
  std::string text;
  // tap, hold and swipe: text names an accessibility id.
  bool byIdentifier = false;
  Direction direction = Direction::left;
  double seconds = 0;

  // The step as a script line, for log lines.
  std::string describe() const;
};

class RunnerScript {
 public:
  // nullopt, with error set to "line N: ...", when a line does not parse.
  static std::optional<RunnerScript> parse(std::string_view text, std::string& error);
  // Reads and parses a file; the error names the file when it cannot be read.
  static std::optional<RunnerScript> load(const std::filesystem::path& path, std::string& error);
  // The script of a run without one: let the start-up finish, take one shot.
  static RunnerScript defaultScript();

  const std::vector<RunnerStep>& steps() const { return _steps; }

 private:
  std::vector<RunnerStep> _steps;
};
