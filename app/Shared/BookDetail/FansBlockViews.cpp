/*
 * Builds the pieces of a fans block from plain values and leaves their arrangement to the caller.
 * The title, avatars, arrow and award texts are added to the view passed in, while the strip is
 * returned without a parent for the caller to place. Text ranges are counted in UTF-16 units, as
 * the attributed strings are, and award names and ages are worded by BookDetailLayout.
 */
#include "app/Shared/BookDetail/FansBlockViews.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/Props/AwardListModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

namespace {

graphics::Color fansViewsColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

}  // namespace

std::shared_ptr<ui::Label> FansBlockViews::addTitle(ui::View& block, const std::string& totalContribute) {
  auto title = ui::Label::create({15, 15, 80, 18});
  title->setText(kTitle);
  title->setTextColor(fansViewsColor("1e1e1e"));
  title->setFont(graphics::Font::systemFont(15));
  block.addSubview(title);
  // The title ends at x 95 (15 + 80), so the total starts at 105.
  auto total = ui::Label::create({title->frame().maxX() + 10, 15, 150, 18});
  const std::string amount = totalContribute.empty() ? std::string("0") : totalContribute;
  graphics::AttributedString totalText(
      "总战力" + amount,
      graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansViewsColor("333333")));
  // The range is in UTF-16 units, not bytes: the prefix is 3 units though 9 bytes in UTF-8. With
  // the amount "120" the text has 6 units and the bold range is {3, 3}.
  const std::size_t prefix = foundation::text::utf16Length("总战力");
  const graphics::AttributedString::Range amountRange{prefix, totalText.length() - prefix};
  totalText.setFont(amountRange, graphics::Font::boldSystemFont(12));
  totalText.setForegroundColor(amountRange, fansViewsColor("6c550c"));
  total->setAttributedText(totalText);
  total->setTextAlignment(graphics::TextAlignment::left);
  block.addSubview(total);
  return total;
}

std::vector<std::shared_ptr<ui::ImageView>> FansBlockViews::addAvatars(ui::View& row, const std::vector<Value>& fans,
                                                                       double side) {
  std::vector<std::shared_ptr<ui::ImageView>> avatars;
  for (std::size_t i = 0; i < std::min(fans.size(), kFansShown); ++i) {
    // Steps of side + 15 from x 15. On a screen 375 wide fansAvatarSide gives 40, so the six stand
    // at 15, 70 and so on to 290; the last ends at 330, before the arrow at 345.
    auto avatar = ui::ImageView::create(ui::Rect{(side + 15) * static_cast<double>(i) + 15, 10, side, side});
    UIImageViewWebImageClip::setImageWithURLStr(*avatar, foundation::stringValue(fans[i], "head"),
                                                graphics::Image::named("icon_mine_avatar"), side, 0.5,
                                                fansViewsColor("d5d4d7"), {side, side});
    row.addSubview(avatar);
    avatars.push_back(avatar);
  }
  return avatars;
}

// The row must have its final height before this call, as the hairline is placed once, 1 point
// above the bottom. The tag lets the caller find the line again later.
void FansBlockViews::addArrowAndLine(ui::View& row, double width, double arrowY, long lineTag) {
  auto arrow = ui::Button::create(ui::Rect{width - 30, arrowY, 14, 20});
  arrow->setBackgroundImage(graphics::Image::named("icon_bookDetail_fansMore"));
  arrow->setEnabled(false);
  arrow->setUserInteractionEnabled(false);
  row.addSubview(arrow);
  auto line = UIViewLineView::createLineViewWithXYWidth(0, row.frame().height() - 1, width);
  line->setTag(lineTag);
  row.addSubview(line);
}

std::shared_ptr<ui::ScrollView> FansBlockViews::makeStrip(const foundation::Rect& frame) {
  auto strip = ui::ScrollView::create(frame);
  strip->setAccessibilityIdentifier("announcementSV");
  strip->setBackgroundColor(graphics::Color::whiteColor());
  strip->setShowsHorizontalScrollIndicator(false);
  return strip;
}

void FansBlockViews::addAwardText(ui::View& strip, const AwardListModel& award, double pictureMaxX, double y,
                                  double width, double side, std::int64_t now) {
  const std::string text = foundation::StringFormat::format(
      "用户%@ 送了 %@x%@",
      {Value(BookDetailLayout::rewardNickname(award.nickname)), Value(award.goods_name), Value(award.goods_count)});
  graphics::AttributedString line(
      text,
      graphics::TextAttributes().withFont(graphics::Font::systemFont(12)).withForegroundColor(fansViewsColor("666666")));
  // The goods name is found from the end of the text, so the nickname's length does not matter;
  // the extra 1 is the "x". For "用户小明 送了 玫瑰x3", 12 units long, the name starts at 12 - 2 - 1 - 1 =
  // 8.
  const std::size_t nameLength = foundation::text::utf16Length(award.goods_name);
  const std::size_t countLength = foundation::text::utf16Length(award.goods_count);
  // Keeps the unsigned subtraction below from wrapping round to a huge start.
  if (line.length() >= nameLength + countLength + 1) {
    line.setForegroundColor({line.length() - nameLength - countLength - 1, nameLength}, fansViewsColor("333333"));
  }
  // The text takes 0.6 of the picture's height and the age the other 0.4: 24 and 16 points for a
  // side of 40.
  auto label = ui::Label::create({pictureMaxX + 10, y, width - 25 - side, 0.6 * side});
  label->setAttributedText(line);
  strip.addSubview(label);

  auto time = ui::Label::create({label->frame().x(), y + 0.6 * side, 100, 0.4 * side});
  time->setTextColor(fansViewsColor("999999"));
  time->setFont(graphics::Font::systemFont(9));
  time->setTextAlignment(graphics::TextAlignment::left);
  time->setText(BookDetailLayout::rewardTimeText(foundation::integerValue(Value(award.createtime)), now));
  strip.addSubview(time);
}
