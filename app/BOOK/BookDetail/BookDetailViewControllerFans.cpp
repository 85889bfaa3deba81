// The paged comic detail page: the fans section with the avatars of the top
// fans and the strip rolling through the book's rewards every 4 seconds.
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Views/ReplyStates.h"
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

// The row spacing in showAnnouncementRows comes from this constant, while startAnnouceAnimation
// takes its step from the strip's actual bounds. BookDetailLayout::rewardStripFrame has to give
// the same height, or the pages stop between two rows.
constexpr double kStripHeight = 100;

graphics::Color fansColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

}  // namespace

// Replaces the section as a whole, or leaves it alone when _builtSections has nothing to build.
// The new view takes the old one's place before coins and data are checked, so a book without them
// ends with a view of height 0 and not with outdated fans.
void BookDetailViewController::createFansView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(fansSection, fansContent())) return;
  auto old = _fansView.lock();
  if (old) _annoucePage = 0;
  const double width = screenWidth();
  auto tips = _tipView.lock();
  auto info = _infoView.lock();
  const double top = !_tagTwoArray.empty() && tips ? tips->frame().maxY() : (info ? info->frame().maxY() : 0);
  auto fans = ui::View::create({0, top, width, 0});
  fans->setAccessibilityIdentifier("fansView");
  putSection(fans, old);
  _fansView = fans;
  const bool hasFans = !_fansContributionArray.empty();
  const bool hasRewards = !_awardListArray.empty();
  if (_get_coin.empty() || _get_coin == "0") return;
  // The failure fills the section only if neither list has entries. If one of them has some, the
  // code goes on and puts the message below that content.
  if (const auto failure = fansFailure(); failure && !hasFans && !hasRewards) {
    fans->setFrame({0, top + 9, width, kSectionFailureHeight});
    addSectionFailure(*fans, 0, *failure, foundation::guard(weak_from_this(), [this] { retryFans(); }));
    return;
  }
  if (!hasFans && !hasRewards) return;

  fans->setBackgroundColor(graphics::Color::whiteColor());
  FansBlockViews::addTitle(*fans, _totalContribute);

  const Value titleInfo{{"zhanliTitle", FansBlockViews::kTitle}};
  auto onTap = [this, titleInfo](ui::GestureRecognizer&) { zhanliViewDidClick(titleInfo); };
  fans->userInfo() = titleInfo;
  fans->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), onTap)));

  const double side = BookDetailLayout::fansAvatarSide(width);
  auto row = ui::View::create({0, 40, width, side + 20});
  row->setBackgroundColor(graphics::Color::whiteColor());
  row->userInfo() = titleInfo;
  row->setAccessibilityIdentifier("zhanliView");
  row->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), onTap)));
  fans->addSubview(row);
  _zhanliView = row;
  FansBlockViews::addAvatars(*row, _fansContributionArray, side);
  FansBlockViews::addArrowAndLine(*row, width, hasFans ? side / 2 : -10, kAvatarRowLineTag);

  auto strip = FansBlockViews::makeStrip({0, row->frame().maxY(), width, kStripHeight});
  strip->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { dashangAnnouncementDidClick(); })));
  fans->addSubview(strip);
  // Has to be set before showAnnouncementRows, which finds the strip through this member and
  // returns at once without it.
  _announcementSV = strip;
  if (hasRewards) showAnnouncementRows();
  // The part that did not come says so below the part that did.
  if (const auto failure = fansFailure()) {
    // The y of 0 is provisional: placeFansSection finds this view by its tag and moves it under
    // the content, so it must be added before that call.
    auto retry = ReplyStates::sectionFailureView({0, 0, width, kSectionFailureHeight}, *failure,
                                                 foundation::guard(weak_from_this(), [this] { retryFans(); }), "fansView");
    retry->setTag(kFansFailureTag);
    fans->addSubview(retry);
  }

  placeFansSection(top);
  CALayerShadow::createShadow(*fans->layer());
}

// Everything the section's look depends on, as one comparable value. A missing failure becomes a
// null Value, which keeps it distinct from a failure with empty words.
Value BookDetailViewController::fansContent() const {
  auto failure = [](const std::optional<std::string>& words) { return words ? Value(*words) : Value(); };
  return Value{{"coin", _get_coin},
               {"fans", Value(_fansContributionArray)},
               {"awards", AwardListModel::shownFields(_awardListArray)},
               {"total", _totalContribute},
               {"fansFailure", failure(_fansRankFailure)},
               {"awardsFailure", failure(_awardsFailure)},
               {"page", _annoucePage}};
}

// Sets the frames without building views, so the section can follow whatever is above it. It ends
// in one of three shapes: the failure alone, height 0, or avatar row and strip with an optional
// failure below.
void BookDetailViewController::placeFansSection(double aboveBottom) {
  auto fans = _fansView.lock();
  auto row = _zhanliView.lock();
  auto strip = _announcementSV.lock();
  if (!fans) return;
  const double width = screenWidth();
  const bool hasFans = !_fansContributionArray.empty();
  const bool hasRewards = !_awardListArray.empty();
  // Must come before the next check, which also matches two empty lists and would fold the failure
  // message to height 0.
  if (!_get_coin.empty() && _get_coin != "0" && !hasFans && !hasRewards && fansFailure()) {
    fans->setFrame({0, aboveBottom + 9, width, kSectionFailureHeight});
    return;
  }
  if (_get_coin.empty() || _get_coin == "0" || (!hasFans && !hasRewards) || !row || !strip) {
    fans->setFrame({0, aboveBottom, width, 0});
    return;
  }
  const double height = BookDetailLayout::fansSectionHeight(width, hasFans, hasRewards);
  auto failure = fans->viewWithTag(kFansFailureTag);
  if (failure) failure->setFrame({0, height, width, kSectionFailureHeight});
  fans->setFrame({0, aboveBottom + 9, width, height + (failure ? kSectionFailureHeight : 0)});
  if (hasFans) {
    row->setHidden(false);
    row->setFrame(BookDetailLayout::fansAvatarRowFrame(width));
    if (!hasRewards) {
      // The line goes for good from this row. Another call finds no tagged view and does nothing;
      // getting the line back takes a new createFansView.
      if (auto line = row->viewWithTag(kAvatarRowLineTag)) line->removeFromSuperview();
    }
  } else {
    row->setHidden(true);
  }
  strip->setHidden(!hasRewards);
  if (hasRewards) strip->setFrame(BookDetailLayout::rewardStripFrame(width, hasFans));
}

void BookDetailViewController::addSectionFailure(ui::View& place, double top, const std::string& serverMessage,
                                                 std::function<void()> retry) {
  place.setBackgroundColor(graphics::Color::whiteColor());
  // Named after the place it stands for.
  place.addSubview(ReplyStates::sectionFailureView({0, top, screenWidth(), kSectionFailureHeight}, serverMessage,
                                                   std::move(retry), place.accessibilityIdentifier()));
}

// Needs at least one reward: with none, rows would still be 2 and the index would run past the
// empty array. createFansView checks this before calling.
void BookDetailViewController::showAnnouncementRows() {
  auto strip = _announcementSV.lock();
  if (!strip) return;
  const double width = screenWidth();
  const std::size_t count = _awardListArray.size();
  const double stripHeight = kStripHeight;
  const double pitch = count < 2 ? stripHeight : stripHeight / 2;
  const double side = 0.4 * stripHeight;
  // The extra rows repeat the first ones so the strip can wrap unseen. Three rewards give five
  // rows, 0 1 2 0 1, with two in view; a single reward gives two rows, 0 0, with one in view.
  const std::size_t rows = count + (count == 1 ? 1 : 2);
  const auto now = static_cast<std::int64_t>(foundation::RunLoop::main().now());
  for (std::size_t i = 0; i < rows; ++i) {
    const AwardListModel& record = *_awardListArray[i < count ? i : i - count];
    const double y = 0.05 * stripHeight + static_cast<double>(i) * pitch;
    auto avatar = ui::ImageView::create(ui::Rect{15, y, side, side});
    avatar->setClipsToBounds(true);
    UIImageViewWebImageClip::setImageWithURLStr(*avatar, record.head, graphics::Image::named("icon_mine_avatar"),
                                                side / 2, 3, fansColor("ffc107"), {side, side});
    strip->addSubview(avatar);

    FansBlockViews::addAwardText(*strip, record, avatar->frame().maxX(), y, width, side, now);
    startAnnouceTimer();
  }
  // Leaves room for the last page. Three rewards give 5 + 5 * 50 = 255, and the last offset of 150
  // shows 150 to 250.
  strip->setContentSize({width, 0.05 * stripHeight + static_cast<double>(rows) * pitch});
}

void BookDetailViewController::startAnnouceTimer() {
  auto timers = GCDTimeManager::sharedInstance();
  // Cancelling by name first means that repeated calls, as from the row loop, leave one timer
  // running.
  timers->cancelTimerWithName(kAnnounceTimerName);
  std::weak_ptr<ui::Responder> weakPage = weak_from_this();
  timers->scheduledDispatchTimerWithName(
      kAnnounceTimerName, kAnnounceInterval, std::nullopt, true, GCDTimeManager::kActionReplace, [weakPage] {
        // Views are touched on the main queue only. Both closures hold the page weakly, so a page
        // released before the queued block runs is skipped and not kept alive by its timer.
        foundation::dispatch::main().async([weakPage] {
          auto page = std::static_pointer_cast<BookDetailViewController>(weakPage.lock());
          if (page) page->startAnnouceAnimation();
        });
      });
}

void BookDetailViewController::startAnnouceAnimation() {
  const std::size_t count = _awardListArray.size();
  if (count == 0) return;
  auto strip = _announcementSV.lock();
  ++_annoucePage;
  // Pages run from 0 to count. With three rewards the offsets are 50, 100, 150; the next tick
  // makes page 4, jumps to 0 without animation and calls itself once to scroll to 50. The jump
  // does not show because page 3 displays the copies of rows 0 and 1.
  if (_annoucePage > static_cast<long>(count)) {
    _annoucePage = 0;
    if (strip) strip->setContentOffset({0, 0}, false);
    startAnnouceAnimation();
    return;
  }
  auto fans = _fansView.lock();
  if (!strip || !fans || !_bigScrollView) return;
  // Checked after the page has advanced, so the count goes on while nothing moves. Only a section
  // scrolled off the top stops the movement, not one still below the screen.
  if (!_isForeground || _bigScrollView->contentOffset().y >= fans->frame().maxY()) return;
  const double offset = strip->bounds().height() * (count < 2 ? 1.0 : 0.5) * static_cast<double>(_annoucePage);
  std::weak_ptr<ui::ScrollView> weakStrip = strip;
  ui::View::animate(0.4, [weakStrip, offset] {
    foundation::dispatch::main().async([weakStrip, offset] {
      if (auto strip = weakStrip.lock()) strip->setContentOffset({0, offset}, true);
    });
  });
}

// Keeps _annoucePage, so a restarted timer goes on from the page reached.
void BookDetailViewController::suspendAnnounceTimer() {
  GCDTimeManager::sharedInstance()->cancelTimerWithName(kAnnounceTimerName);
}
