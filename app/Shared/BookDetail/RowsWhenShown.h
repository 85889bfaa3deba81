// Builds the rows of a place below the fold when the place first comes into
// its scroll view's visible bounds: when it is armed, when the scroll view
// scrolls or its content size changes, and when asked after the page placed
// its sections again. The place keeps its height meanwhile, so nothing around
// it moves, and the rows are built before the frame that first shows them.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Subscription.h"

namespace ui {
class ScrollView;
class View;
}  // namespace ui

class RowsWhenShown {
 public:
  // The rows of place (a view inside scroll) built by build once shown; it
  // replaces what was armed before. Built at once when shown already.
  void arm(const std::shared_ptr<ui::ScrollView>& scroll, const std::shared_ptr<ui::View>& place,
           std::function<void()> build);
  // Forgets the armed rows (their place was replaced).
  void disarm() { _build = nullptr; }
  // Builds the armed rows now if their place is shown.
  void check();
  // Whether armed rows wait to be shown.
  bool isWaiting() const { return static_cast<bool>(_build); }

 private:
  bool placeIsShown() const;
  void buildNow();

  std::weak_ptr<ui::ScrollView> _scroll;
  std::weak_ptr<ui::View> _place;
  std::function<void()> _build;
  foundation::Subscription _offset;
  foundation::Subscription _size;
};
