#include "app/nvDetail/NVDetailFansView.h"

#include <algorithm>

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

constexpr long kFansLineTag = 1234;
constexpr std::size_t kFansShown = 6;

graphics::Color fansBlockColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

}  // namespace

std::shared_ptr<NVDetailFansView> NVDetailFansView::create(double width, Content content) {
  auto block = std::shared_ptr<NVDetailFansView>(new NVDetailFansView(width, std::move(content)));
  block->build();
  return block;
}

NVDetailFansView::NVDetailFansView(double width, Content content)
    : ui::View(ui::Rect{0, 0, width, 0}), _content(std::move(content)) {}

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

void NVDetailFansView::build() {
  setAccessibilityIdentifier("fansView");
  if (!showsBlock(_content)) return;
  const double width = bounds().width();
  setBackgroundColor(graphics::Color::whiteColor());

  auto title = ui::Label::create({15, 15, 80, 18});
  title->setText("粉丝贡献榜");
  title->setTextColor(fansBlockColor("1e1e1e"));
  title->setFont(graphics::Font::systemFont(15));
  addSubview(title);
  auto total = ui::Label::create({title->frame().maxX() + 10, 15, 150, 18});
  total->setAccessibilityIdentifier("fansTotal");
  const std::string amount = _content.totalContribute.empty() ? std::string("0") : _content.totalContribute;
  graphics::AttributedString totalText(
      "总战力" + amount,
      graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansBlockColor("333333")));
  const std::size_t prefix = foundation::text::utf16Length("总战力");
  const graphics::AttributedString::Range amountRange{prefix, totalText.length() - prefix};
  totalText.setFont(amountRange, graphics::Font::boldSystemFont(12));
  totalText.setForegroundColor(amountRange, fansBlockColor("6c550c"));
  total->setAttributedText(totalText);
  total->setTextAlignment(graphics::TextAlignment::left);
  addSubview(total);

  const Value titleInfo{{"zhanliTitle", "粉丝贡献榜"}};
  auto onTap = [this](ui::GestureRecognizer& recognizer) {
    auto tapped = recognizer.view();
    if (onZhanliClick) onZhanliClick(tapped ? tapped->userInfo() : Value{{"zhanliTitle", "粉丝贡献榜"}});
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
  for (std::size_t i = 0; i < std::min(fans.size(), kFansShown); ++i) {
    auto avatar = ui::ImageView::create(ui::Rect{(side + 15) * static_cast<double>(i) + 15, 10, side, side});
    avatar->setAccessibilityIdentifier("fanAvatar");
    UIImageViewWebImageClip::setImageWithURLStr(*avatar, foundation::stringValue(fans[i], "head"),
                                                graphics::Image::named("icon_mine_avatar"), side, 0.5,
                                                fansBlockColor("d5d4d7"), {side, side});
    row->addSubview(avatar);
  }
  auto arrow = ui::Button::create(ui::Rect{width - 30, side / 2, 14, 20});
  arrow->setBackgroundImage(graphics::Image::named("icon_bookDetail_fansMore"));
  arrow->setEnabled(false);
  arrow->setUserInteractionEnabled(false);
  row->addSubview(arrow);
  auto line = UIViewLineView::createLineViewWithXYWidth(0, row->frame().height() - 1, width);
  line->setTag(kFansLineTag);
  row->addSubview(line);

  auto strip = ui::ScrollView::create({0, row->frame().maxY(), width, kStripHeight});
  strip->setAccessibilityIdentifier("announcementSV");
  strip->setBackgroundColor(graphics::Color::whiteColor());
  strip->setShowsHorizontalScrollIndicator(false);
  strip->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
    if (onAnnouncementClick) onAnnouncementClick();
  })));
  addSubview(strip);
  _announcementSV = strip;
  addAwardRows();

  const bool hasFans = !fans.empty();
  const bool hasAwards = !_content.awardListArray.empty();
  double height = 140;
  if (hasFans) {
    row->setFrame({0, 35, width, side + 45});
    height = hasAwards ? side + 160 : side + 50;
    if (!hasAwards) {
      if (auto hairline = row->viewWithTag(kFansLineTag)) hairline->removeFromSuperview();
      strip->setHidden(true);
    }
  } else {
    row->setHidden(true);
    strip->setFrame({0, 35, width, kStripHeight});
  }
  setFrame({frame().x(), frame().y(), width, height});
  CALayerShadow::createShadow(*layer());
}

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
  const double r = count == 1 ? s : s / 2;
  const std::size_t rows = count == 1 ? 2 : count + 2;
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

    const std::string text = foundation::StringFormat::format(
        "用户%@ 送了 %@x%@", {Value(nicknameText(award.nickname)), Value(award.goods_name), Value(award.goods_count)});
    graphics::AttributedString line(
        text,
        graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansBlockColor("666666")));
    const std::size_t nameLength = foundation::text::utf16Length(award.goods_name);
    const std::size_t countLength = foundation::text::utf16Length(award.goods_count);
    if (line.length() >= nameLength + countLength + 1) {
      line.setForegroundColor({line.length() - nameLength - countLength - 1, nameLength}, fansBlockColor("333333"));
    }
    auto label = ui::Label::create({icon->frame().maxX() + 10, y, width - 25 - p, 0.6 * p});
    label->setAttributedText(line);
    strip->addSubview(label);

    auto time = ui::Label::create({label->frame().x(), y + 0.6 * p, 100, 0.4 * p});
    time->setTextAlignment(graphics::TextAlignment::left);
    time->setTextColor(fansBlockColor("999999"));
    time->setFont(graphics::Font::systemFont(9));
    time->setText(ageText(foundation::integerValue(Value(award.createtime)), now));
    strip->addSubview(time);
    startAnnouceTimer();
  }
  strip->setContentSize({width, q + static_cast<double>(rows) * r});
}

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

void NVDetailFansView::startAnnouceAnimation() {
  const std::size_t count = _content.awardListArray.size();
  if (count == 0) return;
  auto strip = announcementSV();
  ++_annoucePage;
  if (_annoucePage > static_cast<long>(count)) {
    _annoucePage = 0;
    if (strip) strip->setContentOffset({0, 0}, false);
    startAnnouceAnimation();
    return;
  }
  if (!strip) return;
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
