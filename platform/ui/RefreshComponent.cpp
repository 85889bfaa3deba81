/*
 * Ties a view to the scroll view it is put in and runs its refresh states. willMoveToSuperview()
 * lets go of the old scroll view and attaches to the new one, whose offset, size and pan changes
 * then reach the subclass hooks. beginRefreshing() and endRefreshing() both end in the virtual
 * setState(), where a subclass acts on the change. Deferred work holds the component weakly, so it
 * is dropped once the component is gone.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"

namespace ui {

RefreshComponent::RefreshComponent(const Rect& frame) : View(frame) {
  setBackgroundColor(graphics::Color::clear());
  setAutoresizingMask(AutoresizingMask::flexibleWidth);
}

RefreshComponent::~RefreshComponent() = default;

void RefreshComponent::ensurePrepared() {
  if (_prepared) return;
  // No shared_ptr owns the object yet, as in a constructor, so the weak references that building
  // needs can't be made; the flag stays false and a later call prepares it.
  if (weak_from_this().expired()) return;
  // Set before prepare(), so that a setState() made from there doesn't prepare again.
  _prepared = true;
  prepare();
}

void RefreshComponent::setState(RefreshState state) {
  ensurePrepared();
  _state = state;
  setNeedsLayout();
}

void RefreshComponent::setPullingPercent(double percent) {
  _pullingPercent = percent;
  if (isRefreshing()) return;
  if (_automaticallyChangeAlpha) setAlpha(percent);
}

void RefreshComponent::setAutomaticallyChangeAlpha(bool changes) {
  _automaticallyChangeAlpha = changes;
  if (isRefreshing()) return;
  setAlpha(changes ? _pullingPercent : 1.0);
}

void RefreshComponent::beginRefreshing() {
  setAlpha(1);
  _pullingPercent = 1;
  if (window() || scrollView()) {
    setState(RefreshState::refreshing);
    return;
  }
  // Not on screen yet: refresh once it has had a turn to get there.
  if (_state != RefreshState::refreshing) setState(RefreshState::willRefresh);
  std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(sharedView());
  runLater(0, [weak] {
    auto self = weak.lock();
    if (self && self->_state == RefreshState::willRefresh) self->setState(RefreshState::refreshing);
  });
}

void RefreshComponent::endRefreshing() {
  std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(sharedView());
  foundation::RunLoop::main().post([weak] {
    if (auto self = weak.lock()) self->setState(RefreshState::idle);
  });
}

void RefreshComponent::executeRefreshingCallback() {
  std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(sharedView());
  foundation::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self || !self->_refreshingBlock) return;
    // The copy keeps the running function alive if it sets another refreshing block.
    RefreshingBlock block = self->_refreshingBlock;
    block();
  });
}

void RefreshComponent::runLater(double delay, std::function<void()> block) {
  std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(sharedView());
  _later = foundation::Timer::once(
      delay,
      [weak, block = std::move(block)] {
        if (weak.lock()) block();
      },
      foundation::RunLoopMode::Common);
}

// The size observer in attach() skips the shown and alpha tests, so a hidden component can still
// follow the content's end.
bool RefreshComponent::hearsOffsets() const {
  return isUserInteractionEnabled() && !isHidden() && alpha() > 0.01;
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  ensurePrepared();
  auto current = scrollView();
  if (current && current.get() == newSuperview) return;
  detach();
  if (!newSuperview) return;
  auto target = std::dynamic_pointer_cast<ScrollView>(newSuperview->sharedView());
  if (target) attach(target);
}

void RefreshComponent::attach(const std::shared_ptr<ScrollView>& target) {
  _scrollView = target;
  Rect frame = this->frame();
  // A left inset of 10 gives x = -10, so at an offset of -10 the component spans the view's full
  // width.
  setFrame(Rect(-target->contentInset().left, frame.y(), target->bounds().width(), frame.height()));
  // Copied before didAttachToScrollView(), where a subclass may add its own height.
  _originalInset = target->contentInset();
  target->setAlwaysBounceVertical(true);
  std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(sharedView());
  _offsetObservation = target->observeContentOffset(foundation::guard(weak, [this](Point from, Point to) {
    if (hearsOffsets()) scrollViewContentOffsetDidChange(from, to);
  }));
  _sizeObservation = target->observeContentSize(foundation::guard(weak, [this](Size from, Size to) {
    if (isUserInteractionEnabled()) scrollViewContentSizeDidChange(from, to);
  }));
  _panObservation = target->observePanState(foundation::guard(weak, [this](GestureRecognizer::State state) {
    if (hearsOffsets()) scrollViewPanStateDidChange(state);
  }));
  didAttachToScrollView(*target);
}

void RefreshComponent::detach() {
  auto current = scrollView();
  // Observing stops before the hook, so inset changes made there aren't reported back; the weak
  // reference goes last, so scrollView() still works in the hook.
  _offsetObservation.cancel();
  _sizeObservation.cancel();
  _panObservation.cancel();
  if (current) willDetachFromScrollView(*current);
  _scrollView.reset();
}

void RefreshComponent::didMoveToWindow() {
  View::didMoveToWindow();
  // The turn queued by beginRefreshing() then finds another state and does nothing.
  if (window() && _state == RefreshState::willRefresh) setState(RefreshState::refreshing);
}

void RefreshComponent::layoutSubviews() {
  View::layoutSubviews();
  ensurePrepared();
  placeSubviews();
}

}  // namespace ui
