// The base of the four pull-to-switch components of the page browser: one
// per edge of a scroll view (RXRRefreshTopHeader, RXRRefreshBottomFooter,
// RXRRefreshLeftHeader, RXRRefreshRightFooter). Each shows a state text, an
// arrow that turns once the pull is far enough, and a spinner while the
// switch runs, and calls its refreshing block when let go past 54 points.
//
// States: idle, pulling (let go now, it would switch), refreshing, and
// willRefresh (asked to refresh before it was drawn). Each edge supplies its
// pull state machine, the arrow's angles and the insets while refreshing.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {
class ActivityIndicator;
class ImageView;
class Label;
}  // namespace ui

class RXRRefresh : public ui::RefreshComponent {
 public:
  // How deep a component is across its edge, and how far a pull must go.
  static constexpr double kDepth = 54;
  static constexpr double kEndRefreshingDelay = 0.05;

  bool isStateHidden() const { return _stateHidden; }
  void setStateHidden(bool hidden);
  std::shared_ptr<ui::Label> stateLabel();
  // The arrow picture "arrow.png".
  std::shared_ptr<ui::ImageView> arrowImage();
  std::shared_ptr<ui::ActivityIndicator> activityView();

  // A state's title; the label shows the current state's (empty when none).
  void setTitle(const std::string& title, ui::RefreshState state);
  std::string title(ui::RefreshState state) const;

  void setState(ui::RefreshState state) override;
  // Idle 0.05 s later.
  void endRefreshing() override;
  void setTextColor(const graphics::Color& color) override;
  void setFont(const graphics::Font& font) override;

 protected:
  explicit RXRRefresh(const foundation::Rect& frame);

  void prepare() override;
  void placeSubviews() override;
  void scrollViewContentOffsetDidChange(foundation::Point oldOffset, foundation::Point newOffset) override;

  // The pull state machine of the edge.
  virtual void adjustStateWithContentOffset() {}
  // Insets (and the offset) while refreshing, and after.
  virtual void refreshingUI(double /*duration*/) {}
  virtual void endRefreshUI(double /*duration*/) {}
  // The arrow's rotation while idle and while pulling.
  virtual double idleAngle() const { return 0; }
  virtual double pullingAngle() const { return 0; }
  // The sideways components stack their text one character a line.
  virtual bool stacksTextVertically() const { return false; }
  // Where the arrow sits: 100 points before the middle along the long side.
  virtual foundation::Point arrowCenter() const;
  // The state machine's common part: the state follows the pulled distance
  // while dragging, and a release while pulling starts refreshing.
  // passedAtDepth: whether exactly kDepth counts as past the threshold.
  void followPull(double pulledDistance, bool passedAtDepth);
  // Brings the scroll view back inside its limits after the insets shrank.
  void settleScrollViewInsideLimits(double duration);

 private:
  void showStateText(const std::string& text);
  void turnArrow(ui::RefreshState oldState, ui::RefreshState newState);

  bool _stateHidden = false;
  std::shared_ptr<ui::Label> _stateLabel;
  std::shared_ptr<ui::ImageView> _arrowImage;
  std::shared_ptr<ui::ActivityIndicator> _activityView;
  std::map<ui::RefreshState, std::string> _stateTitles;
};
