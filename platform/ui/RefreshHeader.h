// The pull-down header: sits above the content of a scroll view, shows an
// arrow and a state text while the user pulls, and refreshes when let go
// after pulling past its height.
//
// While dragging: idle until the content is pulled down more than kHeight
// past its top, then pulling (the arrow turns over); pulling back returns to
// idle. Letting go while pulling starts refreshing: the content inset grows
// by kHeight over kFastAnimationDuration so the header stays in view, the
// spinner turns, then the refreshing block runs. endRefreshing() gives the
// inset back over kSlowAnimationDuration and returns to idle.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class ActivityIndicator;
class ImageView;
class Label;

class RefreshHeader : public RefreshComponent {
 public:
  static constexpr double kHeight = 54;

  static std::shared_ptr<RefreshHeader> create(RefreshingBlock block = nullptr);

  void setTitle(std::string title, RefreshState state);
  std::string title(RefreshState state) const;
  std::shared_ptr<Label> stateLabel();
  // The arrow picture "arrow.png", pointing down while idle.
  std::shared_ptr<ImageView> arrowView();
  std::shared_ptr<ActivityIndicator> activityIndicator();

  // Insets of the scroll view the header sits above rather than inside.
  double ignoredScrollViewContentInsetTop() const { return _ignoredInsetTop; }
  void setIgnoredScrollViewContentInsetTop(double inset);

  void setState(RefreshState state) override;
  void setTextColor(const graphics::Color& color) override;
  void setFont(const graphics::Font& font) override;

 protected:
  RefreshHeader();
  void prepare() override;
  void placeSubviews() override;
  void scrollViewContentOffsetDidChange(Point oldOffset, Point newOffset) override;
  void scrollViewPanStateDidChange(GestureRecognizer::State state) override;
  void didAttachToScrollView(ScrollView& scrollView) override;

 private:
  void updateArrow(RefreshState oldState, RefreshState newState);

  std::map<RefreshState, std::string> _titles;
  std::shared_ptr<Label> _stateLabel;
  std::shared_ptr<ImageView> _arrowView;
  std::shared_ptr<ActivityIndicator> _spinner;
  double _ignoredInsetTop = 0;
  double _insetDelta = 0;  // what the header added to the top inset
};

}  // namespace ui
