// The reward block of the novel detail page: the fans ranking with the
// book's total and up to six fan avatars, and a strip of the book's recent
// rewards that rolls up one row every 4 seconds while the page is on screen.
//
// The page makes a new block whenever it has new rankings or rewards, adds it
// to its scroll view and sets its top (gap 9 when it shows something, see
// showsBlock). A block with nothing to show (no "get_coin", "0", or neither
// fans nor rewards) is 0 high. Taps go to the page through onZhanliClick
// (the block or its avatar row, with the user info {"zhanliTitle"}) and
// onAnnouncementClick (the strip).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class AwardListModel;
namespace ui {
class ScrollView;
}

class NVDetailFansView : public ui::View {
 public:
  static constexpr const char* kAnnounceTimerName = "AnnounceTimer";
  static constexpr double kAnnounceInterval = 4;
  static constexpr double kStripHeight = 100;

  struct Content {
    std::string get_coin;  // empty: absent
    std::vector<foundation::Value> fansContributionArray;
    std::string totalContribute;  // empty: absent
    std::vector<std::shared_ptr<AwardListModel>> awardListArray;
  };

  // A block width wide at y 0.
  static std::shared_ptr<NVDetailFansView> create(double width, Content content);

  // Whether a block of this content shows anything.
  static bool showsBlock(const Content& content);
  // The avatar side a = (W - 135) / 6.
  static double avatarSide(double width) { return (width - 135) / 6; }
  // "刚刚", "%ld分钟前", "%d小时前" or "YY-MM-dd" (Asia/Shanghai) of an award
  // created at createtime, seen at now (whole seconds since 1970).
  static std::string ageText(std::int64_t createtime, std::int64_t now);
  // A nickname of 6 characters or more: its first 6 and "...".
  static std::string nicknameText(const std::string& nickname);

  const Content& content() const { return _content; }

  std::function<void(const foundation::Value& userInfo)> onZhanliClick;
  std::function<void()> onAnnouncementClick;
  // Whether the page is on screen; the strip scrolls only then.
  std::function<bool()> isForeground;

  // The announcement page on show; the page sets it to 0 when it appears.
  long annoucePage() const { return _annoucePage; }
  void setAnnoucePage(long page) { _annoucePage = page; }

  // (Re)starts the named timer "AnnounceTimer": every 4 s one tick.
  void startAnnouceTimer();
  // Cancels "AnnounceTimer" while it is still the one this block started;
  // another screen's timer of that name keeps running.
  void suspendAnnounceTimer();
  // One tick of the rolling.
  void startAnnouceAnimation();

  std::shared_ptr<ui::View> zhanliView() const { return _zhanliView.lock(); }
  std::shared_ptr<ui::ScrollView> announcementSV() const { return _announcementSV.lock(); }

 protected:
  NVDetailFansView(double width, Content content);

 private:
  void build();
  void addAwardRows();

  Content _content;
  long _annoucePage = 0;
  std::uint64_t _announceGeneration = 0;
  std::weak_ptr<ui::View> _zhanliView;
  std::weak_ptr<ui::ScrollView> _announcementSV;
};
