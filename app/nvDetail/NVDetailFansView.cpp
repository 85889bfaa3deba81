/*
 * Builds the reward block once from its content, then rolls its award strip on timer ticks.
 * build() places the title, the avatar row and the strip, has addAwardRows() fill the strip and
 * start the timer, and finally adjusts frames and height to whichever of fans and awards are
 * present. Ticks are passed to the main queue, where startAnnouceAnimation() advances _annoucePage
 * and derives the scroll offset from it. The row spacing in addAwardRows() and the offset step in
 * startAnnouceAnimation() must stay equal, or the strip stops between rows.
 */
#include "app/nvDetail/NVDetailFansView.h"

#include <algorithm>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/BookDetail/FansBlockViews.h"
#include "app/Shared/Props/AwardListModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// Marks the line that addArrowAndLine() puts in the avatar row, so that build() can find it again
// and remove it when no strip follows.
constexpr long kFansLineTag = 1234;

graphics::Color fansBlockColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

}  // namespace

// Building is kept out of the constructor because build() uses weak_from_this() and sharedView(),
// which need a shared_ptr that already owns the block.
std::shared_ptr<NVDetailFansView> NVDetailFansView::create(double width, Content content) {
  auto block = std::shared_ptr<NVDetailFansView>(new NVDetailFansView(width, std::move(content)));
  block->build();
  return block;
}

NVDetailFansView::NVDetailFansView(double width, Content content)
    : ui::View(ui::Rect{0, 0, width, 0}), _content(std::move(content)) {}

// Both conditions must hold: a coin total that is neither empty nor exactly "0", and at least one
// fan or award. Fans alone with get_coin "0" therefore show nothing.
bool NVDetailFansView::showsBlock(const Content& content) {
  return !content.get_coin.empty() && content.get_coin != "0" &&
         (!content.fansContributionArray.empty() || !content.awardListArray.empty());
}

std::string NVDetailFansView::ageText(std::int64_t createtime, std::int64_t now) {
  return BookDetailLayout::rewardTimeText(createtime, now);
}

std::string NVDetailFansView::nicknameText(const std::string& nickname) {
  return BookDetailLayout::rewardNickname(nickname);
}

// Returning early leaves the height at the constructor's 0, with no strip and no timer. Otherwise
// the strip has to exist before addAwardRows(), which looks it up through announcementSV().
void NVDetailFansView::build() {
  setAccessibilityIdentifier("fansView");
  if (!showsBlock(_content)) return;
  const double width = bounds().width();
  setBackgroundColor(graphics::Color::whiteColor());

  FansBlockViews::addTitle(*this, _content.totalContribute)->setAccessibilityIdentifier("fansTotal");

  const Value titleInfo{{"zhanliTitle", FansBlockViews::kTitle}};
  // Shared by the block and its avatar row. The lambda holds a raw this, so each recognizer gets
  // it wrapped together with the block's weak pointer.
  auto onTap = [this](ui::GestureRecognizer& recognizer) {
    auto tapped = recognizer.view();
    if (onZhanliClick) onZhanliClick(tapped ? tapped->userInfo() : Value{{"zhanliTitle", FansBlockViews::kTitle}});
  };
  userInfo() = titleInfo;
  addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), onTap)));

  const double side = avatarSide(width);
  auto row = ui::View::create({0, 40, width, side + 20});
  row->setAccessibilityIdentifier("zhanliView");
  row->setBackgroundColor(graphics::Color::whiteColor());
  row->userInfo() = titleInfo;
  row->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), onTap)));
  addSubview(row);
  _zhanliView = row;
  const auto& fans = _content.fansContributionArray;
  for (const auto& avatar : FansBlockViews::addAvatars(*row, fans, side)) avatar->setAccessibilityIdentifier("fanAvatar");
  FansBlockViews::addArrowAndLine(*row, width, side / 2, kFansLineTag);

  // The strip's top comes from the row's first frame, 40 + side + 20. It is not moved when the row
  // is resized below, so it ends at side + 160, which is the height set for a block with fans and
  // awards.
  auto strip = FansBlockViews::makeStrip({0, row->frame().maxY(), width, kStripHeight});
  strip->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
    if (onAnnouncementClick) onAnnouncementClick();
  })));
  addSubview(strip);
  _announcementSV = strip;
  addAwardRows();

  const bool hasFans = !fans.empty();
  const bool hasAwards = !_content.awardListArray.empty();
  double height = 140;
  // At width 375 the side is 40, so the height is 200 with fans and awards, 90 with fans only and
  // 140 with awards only.
  if (hasFans) {
    row->setFrame({0, 35, width, side + 45});
    height = hasAwards ? side + 160 : side + 50;
    if (!hasAwards) {
      if (auto hairline = row->viewWithTag(kFansLineTag)) hairline->removeFromSuperview();
      strip->setHidden(true);
    }
  } else {
    // Without fans the strip moves up to y 35, taking the place of the hidden row, and ends at 135
    // inside the default height of 140.
    row->setHidden(true);
    strip->setFrame({0, 35, width, kStripHeight});
  }
  setFrame({frame().x(), frame().y(), width, height});
  CALayerShadow::createShadow(*layer());
}

// Lays the awards out with the first ones repeated at the end, so that the jump back to the top in
// startAnnouceAnimation() shows the same rows before and after.
void NVDetailFansView::addAwardRows() {
  auto strip = announcementSV();
  if (!strip) return;
  const auto& awards = _content.awardListArray;
  const std::size_t count = awards.size();
  if (count == 0) return;
  const double width = bounds().width();
  const double s = kStripHeight;
  const double p = 0.4 * s;
  const double q = 0.05 * s;
  // One award gets the full strip height per row and is laid out twice. With more, two rows fit at
  // a time and two extra rows are added: 3 awards give 5 rows, 50 apart, showing awards 0, 1, 2,
  // 0, 1.
  const double r = count == 1 ? s : s / 2;
  const std::size_t rows = count == 1 ? 2 : count + 2;
  // Read once before the loop so that the ages of all rows are measured from the same moment.
  const auto now = static_cast<std::int64_t>(foundation::RunLoop::main().now());
  for (std::size_t n = 0; n < rows; ++n) {
    const AwardListModel& award = *awards[n % count];
    const double y = q + static_cast<double>(n) * r;
    auto icon = ui::ImageView::create(ui::Rect{15, y, p, p});
    icon->setImage(graphics::Image::named("icon_award_prop_0" + award.goods_id));
    icon->layer()->setBorderWidth(3);
    icon->layer()->setBorderColor(fansBlockColor("ffc107"));
    icon->layer()->setCornerRadius(p / 2);
    icon->setClipsToBounds(true);
    strip->addSubview(icon);

    FansBlockViews::addAwardText(*strip, award, icon->frame().maxX(), y, width, p, now);
    // Each call replaces the timer of the same name, so the loop leaves one timer running, started
    // with the last row.
    startAnnouceTimer();
  }
  strip->setContentSize({width, q + static_cast<double>(rows) * r});
}

// The name is shared with other screens, so the generation is stored to let suspendAnnounceTimer()
// tell this block's timer from a later one. The callback holds the block weakly: a pending tick
// neither keeps it alive nor touches it once it is gone.
void NVDetailFansView::startAnnouceTimer() {
  auto timers = GCDTimeManager::sharedInstance();
  timers->cancelTimerWithName(kAnnounceTimerName);
  std::weak_ptr<NVDetailFansView> weakBlock = std::static_pointer_cast<NVDetailFansView>(sharedView());
  timers->scheduledDispatchTimerWithName(
      kAnnounceTimerName, kAnnounceInterval, std::nullopt, true, GCDTimeManager::kActionReplace, [weakBlock] {
        foundation::dispatch::main().async([weakBlock] {
          if (auto block = weakBlock.lock()) block->startAnnouceAnimation();
        });
      });
  _announceGeneration = timers->timerGeneration(kAnnounceTimerName);
}

void NVDetailFansView::suspendAnnounceTimer() {
  auto timers = GCDTimeManager::sharedInstance();
  if (_announceGeneration == 0 || timers->timerGeneration(kAnnounceTimerName) != _announceGeneration) return;
  timers->cancelTimerWithName(kAnnounceTimerName);
  _announceGeneration = 0;
}

// Pages run from 1 to count. With 3 awards the offsets are 50, 100 and 150; at 150 the repeated
// awards 0 and 1 are on show, so the next tick can jump to 0 unseen and roll on to 50.
void NVDetailFansView::startAnnouceAnimation() {
  const std::size_t count = _content.awardListArray.size();
  if (count == 0) return;
  auto strip = announcementSV();
  ++_annoucePage;
  if (_annoucePage > static_cast<long>(count)) {
    _annoucePage = 0;
    if (strip) strip->setContentOffset({0, 0}, false);
    // Goes one level deep at most: the page is now 0 and count is at least 1, so the nested call
    // moves to page 1 and passes the check.
    startAnnouceAnimation();
    return;
  }
  if (!strip) return;
  // An unset isForeground counts as off screen. The page has already advanced by then, so ticks
  // off screen move the counter but not the strip.
  const bool foreground = isForeground ? isForeground() : false;
  const double offset = kStripHeight * (count == 1 ? 1.0 : 0.5) * static_cast<double>(_annoucePage);
  std::weak_ptr<ui::ScrollView> weakStrip = strip;
  ui::View::animate(0.4, [weakStrip, offset, foreground] {
    if (!foreground) return;
    foundation::dispatch::main().async([weakStrip, offset] {
      if (auto shown = weakStrip.lock()) shown->setContentOffset({0, offset}, true);
    });
  });
}
