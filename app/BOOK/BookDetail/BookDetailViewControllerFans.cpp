// The paged comic detail page: the fans section with the avatars of the top
// fans and the strip rolling through the book's rewards every 4 seconds.
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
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

constexpr double kStripHeight = 100;
constexpr std::size_t kFansShown = 6;

graphics::Color fansColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

}  // namespace

void BookDetailViewController::createFansView() {
  if (!_bigScrollView) return;
  if (auto old = _fansView.lock()) {
    old->removeFromSuperview();
    _annoucePage = 0;
  }
  const double width = screenWidth();
  auto tips = _tipView.lock();
  auto info = _infoView.lock();
  const double top = !_tagTwoArray.empty() && tips ? tips->frame().maxY() : (info ? info->frame().maxY() : 0);
  auto fans = ui::View::create({0, top, width, 0});
  fans->setAccessibilityIdentifier("fansView");
  _bigScrollView->addSubview(fans);
  _fansView = fans;
  const bool hasFans = !_fansContributionArray.empty();
  const bool hasRewards = !_awardListArray.empty();
  if (_get_coin.empty() || _get_coin == "0" || (!hasFans && !hasRewards)) return;

  fans->setBackgroundColor(graphics::Color::whiteColor());
  auto title = ui::Label::create({15, 15, 80, 18});
  title->setText("粉丝贡献榜");
  title->setTextColor(fansColor("1e1e1e"));
  title->setFont(graphics::Font::systemFont(15));
  fans->addSubview(title);
  auto total = ui::Label::create({title->frame().maxX() + 10, 15, 150, 18});
  const std::string amount = _totalContribute.empty() ? std::string("0") : _totalContribute;
  graphics::AttributedString totalText(
      "总战力" + amount,
      graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansColor("333333")));
  const std::size_t prefix = foundation::text::utf16Length("总战力");
  const graphics::AttributedString::Range amountRange{prefix, totalText.length() - prefix};
  totalText.setFont(amountRange, graphics::Font::boldSystemFont(12));
  totalText.setForegroundColor(amountRange, fansColor("6c550c"));
  total->setAttributedText(totalText);
  total->setTextAlignment(graphics::TextAlignment::left);
  fans->addSubview(total);

  const Value titleInfo{{"zhanliTitle", title->text()}};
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
  for (std::size_t i = 0; i < _fansContributionArray.size() && i < kFansShown; ++i) {
    auto avatar = ui::ImageView::create(ui::Rect{(side + 15) * static_cast<double>(i) + 15, 10, side, side});
    UIImageViewWebImageClip::setImageWithURLStr(*avatar, foundation::stringValue(_fansContributionArray[i], "head"),
                                                graphics::Image::named("icon_mine_avatar"), side, 0.5,
                                                fansColor("d5d4d7"), {side, side});
    row->addSubview(avatar);
  }
  auto arrow = ui::Button::create(ui::Rect{width - 30, hasFans ? side / 2 : -10, 14, 20});
  arrow->setBackgroundImage(graphics::Image::named("icon_bookDetail_fansMore"));
  arrow->setEnabled(false);
  arrow->setUserInteractionEnabled(false);
  row->addSubview(arrow);
  auto line = UIViewLineView::createLineViewWithXYWidth(0, row->frame().height() - 1, width);
  line->setTag(kAvatarRowLineTag);
  row->addSubview(line);

  auto strip = ui::ScrollView::create({0, row->frame().maxY(), width, kStripHeight});
  strip->setBackgroundColor(graphics::Color::whiteColor());
  strip->setShowsHorizontalScrollIndicator(false);
  strip->setAccessibilityIdentifier("announcementSV");
  strip->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { dashangAnnouncementDidClick(); })));
  fans->addSubview(strip);
  _announcementSV = strip;
  if (hasRewards) showAnnouncementRows();

  placeFansSection(top);
  CALayerShadow::createShadow(*fans->layer());
}

void BookDetailViewController::placeFansSection(double aboveBottom) {
  auto fans = _fansView.lock();
  auto row = _zhanliView.lock();
  auto strip = _announcementSV.lock();
  if (!fans) return;
  const double width = screenWidth();
  const bool hasFans = !_fansContributionArray.empty();
  const bool hasRewards = !_awardListArray.empty();
  if (_get_coin.empty() || _get_coin == "0" || (!hasFans && !hasRewards) || !row || !strip) {
    fans->setFrame({0, aboveBottom, width, 0});
    return;
  }
  fans->setFrame({0, aboveBottom + 9, width, BookDetailLayout::fansSectionHeight(width, hasFans, hasRewards)});
  if (hasFans) {
    row->setHidden(false);
    row->setFrame(BookDetailLayout::fansAvatarRowFrame(width));
    if (!hasRewards) {
      if (auto line = row->viewWithTag(kAvatarRowLineTag)) line->removeFromSuperview();
    }
  } else {
    row->setHidden(true);
  }
  strip->setHidden(!hasRewards);
  if (hasRewards) strip->setFrame(BookDetailLayout::rewardStripFrame(width, hasFans));
}

void BookDetailViewController::showAnnouncementRows() {
  auto strip = _announcementSV.lock();
  if (!strip) return;
  const double width = screenWidth();
  const std::size_t count = _awardListArray.size();
  const double stripHeight = kStripHeight;
  const double pitch = count < 2 ? stripHeight : stripHeight / 2;
  const double side = 0.4 * stripHeight;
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

    const std::string nickname = BookDetailLayout::rewardNickname(record.nickname);
    const std::string text =
        foundation::StringFormat::format("用户%@ 送了 %@x%@", {nickname, record.goods_name, record.goods_count});
    graphics::AttributedString line(
        text,
        graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansColor("666666")));
    const std::size_t nameLength = foundation::text::utf16Length(record.goods_name);
    const std::size_t countLength = foundation::text::utf16Length(record.goods_count);
    if (line.length() >= nameLength + countLength + 1) {
      line.setForegroundColor({line.length() - nameLength - countLength - 1, nameLength}, fansColor("333333"));
    }
    auto label = ui::Label::create({avatar->frame().maxX() + 10, y, width - 15 - side - 10, 0.6 * side});
    label->setAttributedText(line);
    strip->addSubview(label);

    auto time = ui::Label::create({label->frame().x(), y + 0.6 * side, 100, 0.4 * side});
    time->setTextColor(fansColor("999999"));
    time->setFont(graphics::Font::systemFont(9));
    time->setTextAlignment(graphics::TextAlignment::left);
    time->setText(BookDetailLayout::rewardTimeText(foundation::integerValue(Value(record.createtime)), now));
    strip->addSubview(time);
    startAnnouceTimer();
  }
  strip->setContentSize({width, 0.05 * stripHeight + static_cast<double>(rows) * pitch});
}

void BookDetailViewController::startAnnouceTimer() {
  auto timers = GCDTimeManager::sharedInstance();
  timers->cancelTimerWithName(kAnnounceTimerName);
  std::weak_ptr<ui::Responder> weakPage = weak_from_this();
  timers->scheduledDispatchTimerWithName(
      kAnnounceTimerName, kAnnounceInterval, std::nullopt, true, GCDTimeManager::kActionReplace, [weakPage] {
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
  if (_annoucePage > static_cast<long>(count)) {
    _annoucePage = 0;
    if (strip) strip->setContentOffset({0, 0}, false);
    startAnnouceAnimation();
    return;
  }
  auto fans = _fansView.lock();
  if (!strip || !fans || !_bigScrollView) return;
  if (!_isForeground || _bigScrollView->contentOffset().y >= fans->frame().maxY()) return;
  const double offset = strip->bounds().height() * (count < 2 ? 1.0 : 0.5) * static_cast<double>(_annoucePage);
  std::weak_ptr<ui::ScrollView> weakStrip = strip;
  ui::View::animate(0.4, [weakStrip, offset] {
    foundation::dispatch::main().async([weakStrip, offset] {
      if (auto strip = weakStrip.lock()) strip->setContentOffset({0, offset}, true);
    });
  });
}

void BookDetailViewController::suspendAnnounceTimer() {
  GCDTimeManager::sharedInstance()->cancelTimerWithName(kAnnounceTimerName);
}
