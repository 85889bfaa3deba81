/*
 * Animates reader panels and bars in and out of their superview. The animation blocks hold the
 * view weakly, so a view released halfway is not kept alive, and each block does nothing once it
 * is gone. The target position is worked out inside the block from the superview's bounds.
 */
#include "app/BOOK/ReaderPanelSlide.h"

#include <utility>

#include "app/General/Categorys/UIViewFrame.h"
#include "platform/ui/View.h"

namespace ReaderPanelSlide {

// The panel should already be in its superview: without one nothing moves, yet done still runs.
// done also ignores the animation's completion flag.
void slideIn(const std::shared_ptr<ui::View>& panel, double duration,
             std::function<void(const std::shared_ptr<ui::View>& panel)> done) {
  std::weak_ptr<ui::View> weak = panel;
  ui::View::animate(
      duration,
      [weak] {
        auto self = weak.lock();
        auto parent = self ? self->superview() : nullptr;
        if (parent) UIViewFrame::setBottom(*self, parent->bounds().height());
      },
      [weak, done = std::move(done)](bool) {
        auto self = weak.lock();
        if (self && done) done(self);
      });
}

// Removal waits for the completion block, as removing the panel earlier would cut the slide short.
void slideOutAndRemove(const std::shared_ptr<ui::View>& panel, double duration) {
  std::weak_ptr<ui::View> weak = panel;
  ui::View::animate(
      duration,
      [weak] {
        auto self = weak.lock();
        auto parent = self ? self->superview() : nullptr;
        if (parent) UIViewFrame::setTop(*self, parent->bounds().height());
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}

void slideUpAndRemove(const std::shared_ptr<ui::View>& bar, double duration) {
  std::weak_ptr<ui::View> weak = bar;
  ui::View::animate(
      duration,
      [weak] {
        // Frames are in the superview's coordinates, so bottom 0 is its top edge and no superview
        // lookup is needed.
        if (auto self = weak.lock()) UIViewFrame::setBottom(*self, 0);
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}

}  // namespace ReaderPanelSlide
