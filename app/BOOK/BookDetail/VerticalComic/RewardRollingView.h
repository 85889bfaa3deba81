// The "粉丝贡献榜" block of the vertical-comic detail header: the title with
// the book's total contribution, a strip of up to six fan avatars with an
// arrow, and below it the latest rewards ("%@ 送了 %@x%@" and how long ago),
// which roll up one row every 4 seconds on the shared "AnnounceTimer" and
// start over seamlessly (the list holds every reward, then the first two
// again). Taps on the strip and on the list go to the delegate.
//
// The timer fires on a background queue; each step hops to the main queue
// and does nothing once the roller is gone. Main thread otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class AwardListModel;
namespace ui {
class GestureRecognizer;
class ScrollView;
}  // namespace ui

class RewardRollingViewDelegate {
 public:
  virtual ~RewardRollingViewDelegate() = default;
  // The recogniser's view carries {"zhanliTitle": the title} as userInfo.
  virtual void rewardRollingViewWithZhanliViewDidClick(ui::GestureRecognizer& /*recognizer*/) {}
  virtual void rewardRollingViewWithDashangAnnouncementDidClick() {}
};

class RewardRollingView : public ui::View {
 public:
  using AwardList = std::vector<std::shared_ptr<AwardListModel>>;

  static constexpr const char* kAnnounceTimerName = "AnnounceTimer";
  static constexpr double kAnnounceInterval = 4;
  static constexpr double kRollDuration = 0.4;
  static constexpr double kListHeight = 100;
  static constexpr long kStripSeparatorTag = 1234;
  static constexpr const char* kTitle = "粉丝贡献榜";

  // With no fans and no rewards a bare view; otherwise the block, rolling
  // when there is at least one reward.
  static std::shared_ptr<RewardRollingView> create(const ui::Rect& frame, std::vector<foundation::Value> fansArray,
                                                   AwardList awardListArray, std::string totalContribute);
  ~RewardRollingView() override;

  // The avatar size of the fan strip on a screen of that width.
  static double avatarSize(double screenWidth) { return (screenWidth - 135) / 6; }
  // How long ago a reward was made: "刚刚", "%ld分钟前", "%d小时前", or its
  // date "yy-MM-dd" in Beijing time from 216000 seconds on.
  static std::string relativeTimeText(const std::string& createtime, foundation::TimeInterval now);
  // The first line of a reward: "%@ 送了 %@x%@", a nickname of six or more
  // characters cut to six and "...".
  static std::string announcementText(const AwardListModel& award);

  // (Re)schedules "AnnounceTimer": every 4 s, first in 4 s.
  void startAnnouceTimer();
  // Cancels "AnnounceTimer", whoever scheduled it.
  void suspendAnnounceTimer();
  // One rolling step; nothing without rewards or in the background.
  void startAnnouceAnimation();

  std::shared_ptr<RewardRollingViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<RewardRollingViewDelegate> delegate) { _delegate = std::move(delegate); }
  long annoucePage() const { return _annoucePage; }
  void setAnnoucePage(long page) { _annoucePage = page; }
  bool isForeground() const { return _isForeground; }
  void setIsForeground(bool foreground) { _isForeground = foreground; }

  const std::vector<foundation::Value>& fansArray() const { return _fansArray; }
  const AwardList& awardListArray() const { return _awardListArray; }
  const std::string& totalContribute() const { return _totalContribute; }
  std::shared_ptr<ui::View> zhanliView() const { return _zhanliView.lock(); }
  std::shared_ptr<ui::ScrollView> announcementSV() const { return _announcementSV.lock(); }
  std::shared_ptr<ui::Button> moreBtn() const { return _moreBtn.lock(); }

 protected:
  explicit RewardRollingView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();
  void buildTitle();
  void buildStrip(double width);
  void buildAnnouncements(double width);
  void zhanliViewDidClick(ui::GestureRecognizer& recognizer);
  void dashangAnnouncementDidClick();
  // The height of one row in a list of that height.
  double rowHeight(double listHeight) const;

  std::vector<foundation::Value> _fansArray;
  AwardList _awardListArray;
  std::string _totalContribute;
  std::weak_ptr<ui::View> _zhanliView;
  std::weak_ptr<ui::ScrollView> _announcementSV;
  std::weak_ptr<ui::Button> _moreBtn;
  long _annoucePage = 0;
  bool _isForeground = false;
  std::weak_ptr<RewardRollingViewDelegate> _delegate;
};
