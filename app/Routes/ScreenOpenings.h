// The screens of the route table (and the tab roots) opened as a row would
// open them, with what the row hands over taken from samples of the
// servers' data (the stand-in writes them: "brimel-devserver --samples").
// The runner's "open" step and "--open" option, the benches that open every
// screen, and the sweeps over the screens all open them from here, so a new
// screen is opened everywhere once it is added to this list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Routes/AppScreens.h"

class ScreenOpenings {
 public:
  using Screen = AppScreens::Screen;
  using Samples = foundation::Value;
  struct Opening {
    // The maker's name in AppScreens::makers(), "tabRoots[漫画]" for a tab root.
    std::string maker;
    std::function<Screen(const Samples&)> make;
  };

  static const std::vector<Opening>& all();
  // The names of all(), in order.
  static std::vector<std::string> names();
  // Those whose maker the shell registered.
  static std::vector<std::string> registeredNames();
  // The screen of the named opening; nullptr for another name or an empty
  // maker.
  static Screen make(const std::string& maker, const Samples& samples);
};
