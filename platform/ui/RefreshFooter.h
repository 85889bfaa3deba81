// The "load more" footer: sits right below the content of a scroll view
// (the bottom content inset grows by its height so it can be seen) and
// loads the next page when the user scrolls to it, pulls up past the end,
// or taps it.
//
// States: idle, refreshing (the block runs), noMoreData (nothing triggers
// it until resetNoMoreData()). endRefreshing() and
// endRefreshingWithNoMoreData() take effect on the next turn of the run
// loop. setFooterHidden() hides it and gives the inset back.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class ActivityIndicator;
class Label;

class RefreshFooter : public RefreshComponent {
 public:
  static constexpr double kHeight = 44;

  static std::shared_ptr<RefreshFooter> create(RefreshingBlock block = nullptr);

  void endRefreshingWithNoMoreData();
  // Back to idle from noMoreData, at once.
  void resetNoMoreData();

  void setTitle(std::string title, RefreshState state);
  std::string title(RefreshState state) const;
  std::shared_ptr<Label> stateLabel();
  std::shared_ptr<ActivityIndicator> activityIndicator();
  bool isRefreshingTitleHidden() const { return _refreshingTitleHidden; }
  void setRefreshingTitleHidden(bool hidden);

  // Loads when the footer comes into view (else only on a pull or a tap).
  bool automaticallyRefresh() const { return _automaticallyRefresh; }
  void setAutomaticallyRefresh(bool automatic) { _automaticallyRefresh = automatic; }
  // How much of the footer must show before it loads by itself (1: all).
  double triggerAutomaticallyRefreshPercent() const { return _triggerPercent; }
  void setTriggerAutomaticallyRefreshPercent(double percent) { _triggerPercent = percent; }

  bool isFooterHidden() const { return isHidden(); }
  void setFooterHidden(bool hidden);

  void setState(RefreshState state) override;
  void setTextColor(const graphics::Color& color) override;
  void setFont(const graphics::Font& font) override;

 protected:
  RefreshFooter();
  void prepare() override;
  void placeSubviews() override;
  void scrollViewContentOffsetDidChange(Point oldOffset, Point newOffset) override;
  void scrollViewContentSizeDidChange(Size oldSize, Size newSize) override;
  void scrollViewPanStateDidChange(GestureRecognizer::State state) override;
  void didAttachToScrollView(ScrollView& scrollView) override;
  void willDetachFromScrollView(ScrollView& scrollView) override;

 private:
  void placeBelowContent();
  void syncInset();
  void labelTapped();

  std::map<RefreshState, std::string> _titles;
  std::shared_ptr<Label> _stateLabel;
  std::shared_ptr<ActivityIndicator> _spinner;
  bool _refreshingTitleHidden = false;
  bool _automaticallyRefresh = true;
  double _triggerPercent = 1.0;
  double _insetAdded = 0;  // what the footer added to the bottom inset
};

}  // namespace ui
