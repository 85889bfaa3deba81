// The reader's bottom panels slide in from below their container's bottom
// edge and slide back out of it; its top bars slide up out of sight.
#pragma once

#include <functional>
#include <memory>

namespace ui {
class View;
}

namespace ReaderPanelSlide {

// Moves the panel until its bottom meets the container's bottom; then runs
// done, if given, with the panel.
void slideIn(const std::shared_ptr<ui::View>& panel, double duration,
             std::function<void(const std::shared_ptr<ui::View>& panel)> done = nullptr);
// Moves the panel below the container's bottom edge, then removes it.
void slideOutAndRemove(const std::shared_ptr<ui::View>& panel, double duration);
// Moves a top bar up until its bottom meets the container's top, then
// removes it.
void slideUpAndRemove(const std::shared_ptr<ui::View>& bar, double duration);

}  // namespace ReaderPanelSlide
