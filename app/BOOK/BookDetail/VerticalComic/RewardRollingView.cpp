/*
 * Builds a block with a title and total, a strip of fan avatars and a list of reward rows that
 * scrolls itself. create() fills the data and then runs the build steps from top to bottom, since
 * the list is placed under the strip and the timer needs rows to roll. A repeating named timer
 * posts each step to the main queue, where startAnnouceAnimation() moves the page and scrolls to
 * it. The timer name is shared by all instances, so a file-level pointer remembers which one
 * scheduled it last.
 */
#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/Shared/Props/AwardListModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// Has to agree with avatarSize(), which divides by six: at width 375 an avatar is (375 - 135) / 6
// = 40 points, and six of them with 15-point gaps end at 330, left of the arrow at 345.
constexpr std::size_t kRollingMaxFans = 6;
// Counted in UTF-16 units, so a character outside the basic plane uses two of the six.
constexpr std::size_t kRollingNicknameLimit = 6;

// The roller that scheduled "AnnounceTimer" last; only that one cancels it
// when it goes away, so a replaced roller does not stop its successor.
const RewardRollingView* gRollingAnnounceOwner = nullptr;

graphics::Color rollingHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::shared_ptr<ui::Label> rollingLabel(const ui::Rect& frame, double fontSize, std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(rollingHex(color));
  return label;
}

}  // namespace

// build() takes weak references to the view through sharedView(), so it runs here, once a
// shared_ptr owns the object, and not in the constructor. With both lists empty the total is
// dropped too, and the view has no subviews, no taps and no timer.
std::shared_ptr<RewardRollingView> RewardRollingView::create(const ui::Rect& frame, std::vector<Value> fansArray,
                                                             AwardList awardListArray, std::string totalContribute) {
  std::shared_ptr<RewardRollingView> view(new RewardRollingView(frame));
  if (fansArray.empty() && awardListArray.empty()) return view;
  view->_fansArray = std::move(fansArray);
  view->_awardListArray = std::move(awardListArray);
  view->_totalContribute = std::move(totalContribute);
  view->build();
  return view;
}

// The owner check matters when a page replaces its roller: the new one may have scheduled the
// timer before the old one is destroyed, and cancelling by name alone would stop the new one.
RewardRollingView::~RewardRollingView() {
  if (gRollingAnnounceOwner != this) return;
  gRollingAnnounceOwner = nullptr;
  GCDTimeManager::sharedInstance()->cancelTimerWithName(kAnnounceTimerName);
}

// Both times are cut to whole seconds before subtracting. A creation time later than now gives a
// negative difference and so reads "刚刚".
std::string RewardRollingView::relativeTimeText(const std::string& createtime, foundation::TimeInterval now) {
  const auto created = static_cast<long long>(std::trunc(foundation::doubleValue(Value(createtime))));
  const long long seconds = static_cast<long long>(std::trunc(now)) - created;
  if (seconds < 300) return "刚刚";
  // Whole minutes, rounded down: 3599 seconds give 59.
  if (seconds < 3600) return std::to_string(seconds / 60) + "分钟前";
  // Minutes are rounded down first, then hours to the nearest: 5340 seconds are 89 minutes and
  // read 1, 5400 are 90 minutes and read 2. The last value before the date takes over is 60, from
  // 215999 seconds.
  if (seconds < 216000) return std::to_string(std::lround(static_cast<double>(seconds / 60) / 60)) + "小时前";
  return NSDateUility::serverTimeString(static_cast<double>(created), "yy-MM-dd");
}

std::string RewardRollingView::announcementText(const AwardListModel& award) {
  std::string nickname = award.nickname;
  // A nickname of exactly six units gets the dots as well, although nothing is cut from it.
  if (foundation::text::utf16Length(nickname) >= kRollingNicknameLimit) {
    nickname = foundation::text::prefix(nickname, kRollingNicknameLimit) + "...";
  }
  return nickname + " 送了 " + award.goods_name + "x" + award.goods_count;
}

// The order is fixed: buildAnnouncements() reads the frame of the strip that buildStrip() stored.
// The foreground flag must be true before the first tick, or startAnnouceAnimation() returns at
// once.
void RewardRollingView::build() {
  const double width = bounds().width();
  _isForeground = true;
  buildTitle();
  buildStrip(width);
  buildAnnouncements(width);
  if (!_awardListArray.empty()) startAnnouceTimer();
}

void RewardRollingView::buildTitle() {
  auto title = rollingLabel({15, 15, 80, 18}, 15, "333333");
  title->setText(kTitle);
  addSubview(title);

  auto total = rollingLabel({title->frame().maxX() + 10, 15, 150, 18}, 12, "333333");
  total->setTextAlignment(graphics::TextAlignment::left);
  const std::string prefix = "总战力";
  graphics::TextAttributes plain;
  plain.font = graphics::Font::systemFont(12);
  plain.foregroundColor = rollingHex("333333");
  graphics::AttributedString text(prefix + _totalContribute, plain);
  // Ranges count UTF-16 units, not bytes. The prefix is 3 units, so a total of "120" makes a text
  // of 6 and the bold range is {3, 3}. An empty total leaves an empty range.
  const std::size_t start = foundation::text::utf16Length(prefix);
  const graphics::AttributedString::Range amount{start, text.length() - start};
  text.setFont(amount, graphics::Font::boldSystemFont(12));
  text.setForegroundColor(amount, rollingHex("6c550c"));
  total->setAttributedText(text);
  total->setAccessibilityIdentifier("totalContribute");
  addSubview(total);
}

void RewardRollingView::buildStrip(double width) {
  const double u = avatarSize(width);
  auto strip = ui::View::create({0, 40, width, u + 20});
  strip->setBackgroundColor(graphics::Color::whiteColor());
  strip->setAccessibilityIdentifier("fansStrip");
  // The superview keeps the strip alive; the member is only a weak reference, so the strip has to
  // be added before anything relies on it.
  addSubview(strip);
  _zhanliView = strip;

  // The delegate gets just the recognizer and reads the title from its view. The tap may land on
  // the block or on the strip, so both carry the same userInfo.
  const Value titleInfo = {{"zhanliTitle", kTitle}};
  setUserInteractionEnabled(true);
  userInfo() = titleInfo;
  strip->userInfo() = titleInfo;
  // The view owns its recognizers and they own the closure; a strong capture would be a cycle and
  // the destructor would never cancel the timer.
  std::weak_ptr<RewardRollingView> weakSelf = std::static_pointer_cast<RewardRollingView>(sharedView());
  auto onTap = [weakSelf](ui::GestureRecognizer& recognizer) {
    if (auto self = weakSelf.lock()) self->zhanliViewDidClick(recognizer);
  };
  addGestureRecognizer(ui::TapGestureRecognizer::create(onTap));
  strip->addGestureRecognizer(ui::TapGestureRecognizer::create(onTap));

  double lastCenterY = 0;  // without fans the arrow sits at y -10
  const std::size_t fanCount = std::min(_fansArray.size(), kRollingMaxFans);
  for (std::size_t i = 0; i < fanCount; ++i) {
    auto avatar = ui::ImageView::create(ui::Rect{15 + static_cast<double>(i) * (u + 15), 10, u, u});
    avatar->setAccessibilityIdentifier("fanAvatar");
    UIImageViewWebImageClip::setImageWithURLStr(*avatar, foundation::stringValue(_fansArray[i], "head"),
                                                graphics::Image::named("icon_mine_avatar"), u, 0.5,
                                                rollingHex("d5d4d7"), {u, u});
    strip->addSubview(avatar);
    // All avatars share one row, so any of them gives the centre: with size 40 it is 10 + 20 = 30,
    // and the 20-point arrow runs from 20 to 40.
    lastCenterY = avatar->frame().midY();
  }

  auto more = ui::Button::create(ui::Rect{width - 30, lastCenterY - 10, 14, 20});
  more->setBackgroundImage(graphics::Image::named("icon_bookDetail_fansMore"));
  more->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  more->setEnabled(false);
  more->setHidden(true);
  more->setAccessibilityIdentifier("fansMore");
  strip->addSubview(more);
  _moreBtn = more;

  auto separator = UIViewLineView::createLineViewWithXYWidth(12, strip->bounds().height() - 1, width - 24);
  separator->setTag(kStripSeparatorTag);
  strip->addSubview(separator);
}

void RewardRollingView::buildAnnouncements(double width) {
  auto strip = _zhanliView.lock();
  auto list = ui::ScrollView::create({0, strip->frame().maxY(), width, kListHeight});
  list->setBackgroundColor(graphics::Color::whiteColor());
  list->setShowsHorizontalScrollIndicator(false);
  list->setScrollsToTop(false);
  list->setAccessibilityIdentifier("rewardAnnouncements");
  std::weak_ptr<RewardRollingView> weakSelf = std::static_pointer_cast<RewardRollingView>(sharedView());
  list->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = weakSelf.lock()) self->dashangAnnouncementDidClick();
  }));
  addSubview(list);
  _announcementSV = list;

  // Returning here leaves an empty white list that still takes taps.
  const std::size_t count = _awardListArray.size();
  if (count == 0) return;
  // With the list 100 high, pictures are 40, the top margin is 5 and rows are 50 apart, or 100 for
  // a single reward.
  const double h = list->bounds().height();
  const double s = 0.4 * h;
  const double margin = 0.05 * h;
  const double r = rowHeight(h);
  // Read once, so every row is measured against the same moment.
  const foundation::TimeInterval now = foundation::RunLoop::main().now();
  // Every reward, then the first two again, so the roll can start over.
  for (std::size_t i = 0; i <= count + 1; ++i) {
    // Three rewards give five rows with indexes 0, 1, 2, 0, 1. A single reward gives two rows, 0
    // and 0, and the check below ends the loop before index 1 is read.
    const std::size_t k = i < count ? i : i - count;
    if (k >= count) break;
    const AwardListModel& award = *_awardListArray[k];
    const double y0 = margin + static_cast<double>(i) * r;

    auto avatar = ui::ImageView::create(ui::Rect{15, y0, s, s});
    net::ImageViewLoader::setImageWithURL(avatar, award.head, graphics::Image::named("icon_mine_avatar"));
    avatar->layer()->setBorderWidth(3);
    avatar->layer()->setBorderColor(rollingHex("ffc107"));
    avatar->layer()->setCornerRadius(s / 2);
    avatar->setClipsToBounds(true);
    list->addSubview(avatar);

    auto line = rollingLabel({avatar->frame().maxX() + 10, y0, width - 25 - s, 0.6 * s}, 12, "666666");
    const std::string text = announcementText(award);
    graphics::TextAttributes plain;
    plain.font = graphics::Font::systemFont(12);
    plain.foregroundColor = rollingHex("666666");
    graphics::AttributedString attributed(text, plain);
    // The gift is coloured by counting back from the end, since the length of the nickname part
    // varies: "花x2" is 3 units, so the last 3 turn darker.
    const std::size_t giftLength = foundation::text::utf16Length(award.goods_name + "x" + award.goods_count);
    attributed.setForegroundColor({attributed.length() - giftLength, giftLength}, rollingHex("333333"));
    line->setAttributedText(attributed);
    list->addSubview(line);

    auto time = rollingLabel({line->frame().minX(), y0 + 0.6 * s, 100, 0.4 * s}, 9, "999999");
    time->setTextAlignment(graphics::TextAlignment::left);
    time->setText(relativeTimeText(award.createtime, now));
    list->addSubview(time);
  }
}

// One reward fills the list alone; otherwise two rows show at a time. The row layout and the
// scroll offsets both use this value, which keeps each stop aligned with a row.
double RewardRollingView::rowHeight(double listHeight) const {
  return _awardListArray.size() == 1 ? listHeight : listHeight / 2;
}

// Cancelling first restarts the full interval, and recording the owner makes this instance the one
// whose destructor cancels the timer.
void RewardRollingView::startAnnouceTimer() {
  auto timers = GCDTimeManager::sharedInstance();
  timers->cancelTimerWithName(kAnnounceTimerName);
  gRollingAnnounceOwner = this;
  std::weak_ptr<RewardRollingView> weakSelf = std::static_pointer_cast<RewardRollingView>(sharedView());
  timers->scheduledDispatchTimerWithName(kAnnounceTimerName, kAnnounceInterval, std::nullopt, true,
                                         GCDTimeManager::kActionReplace, [weakSelf] {
                                           // The timer's queue only passes on the weak pointer.
                                           // Locking it there could make that queue drop the last
                                           // reference and destroy the view off the main thread.
                                           foundation::dispatch::main().async([weakSelf] {
                                             if (auto self = weakSelf.lock()) self->startAnnouceAnimation();
                                           });
                                         });
}

void RewardRollingView::suspendAnnounceTimer() {
  GCDTimeManager::sharedInstance()->cancelTimerWithName(kAnnounceTimerName);
}

void RewardRollingView::startAnnouceAnimation() {
  auto list = _announcementSV.lock();
  const long count = static_cast<long>(_awardListArray.size());
  // Clearing the foreground flag pauses the roll without cancelling the timer: ticks go on, but
  // the page stays where it is.
  if (count == 0 || !_isForeground || !list) return;
  ++_annoucePage;
  // With three rewards, page 3 sits at offset 150 and shows the copies of rows 0 and 1, the same
  // picture as offset 0. The next tick jumps to 0 without animation and rolls on to page 1 at 50.
  // The nested call can't recurse again, because the count is at least 1.
  if (_annoucePage > count) {
    _annoucePage = 0;
    list->setContentOffset({0, 0});
    startAnnouceAnimation();
    return;
  }
  const double offset = rowHeight(list->bounds().height()) * static_cast<double>(_annoucePage);
  std::weak_ptr<ui::ScrollView> weakList = list;
  ui::View::animate(kRollDuration, 0, {}, [weakList, offset] {
    if (auto scroll = weakList.lock()) scroll->setContentOffset({0, offset});
  });
}

void RewardRollingView::zhanliViewDidClick(ui::GestureRecognizer& recognizer) {
  // Keeps the view alive through the callback, in case the delegate lets go of it while handling
  // the tap.
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->rewardRollingViewWithZhanliViewDidClick(recognizer);
}

void RewardRollingView::dashangAnnouncementDidClick() {
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->rewardRollingViewWithDashangAnnouncementDidClick();
}
