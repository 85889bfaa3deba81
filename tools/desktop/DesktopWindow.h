// The app's screen in a desktop window (SDL2, loaded when the window opens):
// the picture of the app's windows at a scale (2 by default: 750 x 1334
// pixels for 375 x 667 points, shrunk to fit when the display is smaller),
// the mouse as a finger, the keyboard as typing and Ctrl+Z as a shake of the
// device. The main run loop runs on the system clock meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Forward.h"

namespace desktop {

class DesktopWindow {
 public:
  struct Options {
    double scale = 2;
    std::string title = "Brimel";
    // Draws what the app shows at a scale into a picture that stays valid
    // until the next call.
    std::function<const graphics::BitmapContext*(double scale)> drawFrame;
  };

  // nullptr when SDL2 is not installed or no display can be opened.
  static std::unique_ptr<DesktopWindow> open(Options options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Shows the app until the desktop window is closed.
  void run();

 private:
  struct Native;
  DesktopWindow(Options options, std::unique_ptr<Native> native);
  Options _options;
  std::unique_ptr<Native> _native;
};

}  // namespace desktop
