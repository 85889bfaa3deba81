// Screens on a window for tests: a key window of a given screen size with a
// root controller, the controller the user sees, and a picture of the whole
// window.
//
//   ui::testing::UIStateReset reset;          // member of the fixture
//   auto window = ui::testing::makeWindow(navigation, {375, 667});
//   ui::testing::tap(ui::testing::findByText(window, "Next"));
//   ui::testing::advance(NavigationController::kTransitionDuration);
//   EXPECT_EQ(ui::testing::visibleViewController(*window), detail);
#pragma once

#include <filesystem>
#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace ui::testing {

// Forgets the process-wide UI state: the application (windows, key window,
// delegate, status bar), the shared status HUD, shown alerts, fingers down,
// the keyboard and the device's facts.
void resetUIState();

// Resets the UI state when made and again when destroyed; a member of a test
// fixture keeps one test's windows and alerts from the next.
class UIStateReset {
 public:
  UIStateReset() { resetUIState(); }
  ~UIStateReset() { resetUIState(); }
  UIStateReset(const UIStateReset&) = delete;
  UIStateReset& operator=(const UIStateReset&) = delete;
};

// Sets the device's screen to screenSize, makes a window that fills it,
// shows root in it (root appears) and makes it the key window; the tree is
// laid out and the main loop run until idle.
std::shared_ptr<Window> makeWindow(std::shared_ptr<ViewController> root,
                                   foundation::Size screenSize = {375, 667});

// The controller the user sees: from the root, the topmost presented
// controller, then through navigation controllers (their top), tab bar
// controllers (their selected tab) and their presented controllers.
std::shared_ptr<ViewController> visibleViewController(const Window& window);

// Lays the window out and writes it as a PNG (scale 0: the device's).
bool renderWindowToPNG(const std::shared_ptr<Window>& window, const std::filesystem::path& path, double scale = 0);

}  // namespace ui::testing
