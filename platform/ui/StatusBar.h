// The status bar's settings: its style and how it animates when it is shown
// or hidden. The bar itself is not drawn; the application keeps its state and
// the controllers state their preferences (ViewController, Application).
#pragma once

namespace ui {

enum class StatusBarStyle { defaultStyle, lightContent };
enum class StatusBarAnimation { none, fade, slide };

struct StatusBar {
  // Points at the top of a portrait phone screen.
  static constexpr double kHeight = 20;
};

}  // namespace ui
