// The base of pull-to-refresh components: a view that sits in a scroll view
// (a header above the content, a footer below it, or an app's own edge)
// and follows it.
//
// When the component is added to a scroll view it takes a weak reference
// to it and a copy of its content insets, stretches to its width, lets it
// bounce vertically, and from then on hears of its content offset, content
// size and pan state through the hooks below (the offset only while the
// component takes touches, is shown and has alpha above 0.01). Moving it
// elsewhere ends that.
//
// States: idle, pulling (released now, it would refresh), refreshing,
// willRefresh (asked to refresh before it was on screen: it refreshes on
// the next turn of the run loop), noMoreData (footers). The refreshing
// block runs on a later turn of the main run loop after a refresh starts.
// Subclasses build their views in prepare(), which runs once when the
// component is first placed or laid out, and lay them out in
// placeSubviews(). Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

class ScrollView;

enum class RefreshState { idle, pulling, refreshing, willRefresh, noMoreData };

class RefreshComponent : public View {
 public:
  using RefreshingBlock = std::function<void()>;
  static constexpr double kFastAnimationDuration = 0.25;
  static constexpr double kSlowAnimationDuration = 0.4;
  // The text colour and font the components start with.
  static constexpr graphics::Color kDefaultTextColor = graphics::Color::rgb255(100, 100, 100);
  static constexpr double kDefaultFontSize = 13;

  ~RefreshComponent() override;

  RefreshState state() const { return _state; }
  // Subclasses extend it; the base stores the state and relays out.
  virtual void setState(RefreshState state);
  bool isRefreshing() const { return _state == RefreshState::refreshing || _state == RefreshState::willRefresh; }
  // Starts a refresh as a pull would: at once when the component is on
  // screen in a scroll view, else on the next turn.
  virtual void beginRefreshing();
  // Back to idle on the next turn of the run loop.
  virtual void endRefreshing();

  const RefreshingBlock& refreshingBlock() const { return _refreshingBlock; }
  void setRefreshingBlock(RefreshingBlock block) { _refreshingBlock = std::move(block); }
  // Runs after a refresh has ended and the insets are back.
  std::function<void()> endRefreshingCompletionBlock;

  // How far the user has pulled, as a share of the component's depth.
  double pullingPercent() const { return _pullingPercent; }
  void setPullingPercent(double percent);
  // Fades the component in with the pull while it is not refreshing.
  bool automaticallyChangeAlpha() const { return _automaticallyChangeAlpha; }
  void setAutomaticallyChangeAlpha(bool changes);

  const graphics::Color& textColor() const { return _textColor; }
  virtual void setTextColor(const graphics::Color& color) { _textColor = color; }
  const graphics::Font& font() const { return _font; }
  virtual void setFont(const graphics::Font& font) { _font = font; }

  std::shared_ptr<ScrollView> scrollView() const { return _scrollView.lock(); }
  // The scroll view's insets as they were without this component.
  const EdgeInsets& scrollViewOriginalInset() const { return _originalInset; }

  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToWindow() override;
  void layoutSubviews() override;

 protected:
  explicit RefreshComponent(const Rect& frame = {});

  // Builds the subviews; runs once.
  virtual void prepare() {}
  virtual void placeSubviews() {}
  virtual void scrollViewContentOffsetDidChange(Point /*oldOffset*/, Point /*newOffset*/) {}
  virtual void scrollViewContentSizeDidChange(Size /*oldSize*/, Size /*newSize*/) {}
  virtual void scrollViewPanStateDidChange(GestureRecognizer::State /*state*/) {}
  // After the component joined a scroll view (its width and x are set).
  virtual void didAttachToScrollView(ScrollView& /*scrollView*/) {}
  // Before it leaves one.
  virtual void willDetachFromScrollView(ScrollView& /*scrollView*/) {}

  // Takes a fresh copy of the scroll view's insets.
  void setScrollViewOriginalInset(const EdgeInsets& inset) { _originalInset = inset; }
  // Runs the refreshing block on the next turn (if the component lives).
  void executeRefreshingCallback();
  void ensurePrepared();
  // Runs block after delay seconds (in every run-loop mode) while the
  // component lives; replaces the one pending.
  void runLater(double delay, std::function<void()> block);

 private:
  void attach(const std::shared_ptr<ScrollView>& scrollView);
  void detach();
  bool hearsOffsets() const;

  RefreshState _state = RefreshState::idle;
  RefreshingBlock _refreshingBlock;
  double _pullingPercent = 0;
  bool _automaticallyChangeAlpha = false;
  graphics::Color _textColor = kDefaultTextColor;
  graphics::Font _font = graphics::Font::boldSystemFont(kDefaultFontSize);
  std::weak_ptr<ScrollView> _scrollView;
  EdgeInsets _originalInset;
  bool _prepared = false;
  foundation::Subscription _offsetObservation;
  foundation::Subscription _sizeObservation;
  foundation::Subscription _panObservation;
  foundation::Timer _later;
};

}  // namespace ui
