/*
 * Lays out one reward row once and refills it from a model each time the row is shown. build()
 * fixes the positions and styles; setModel() then loads the avatar, joins name, prop and count
 * into one line with two greys, and writes the reward's age. The two static helpers shorten the
 * name and word the age without touching the cell.
 */
#include "app/Rewards/AwardListCell.h"

#include <cmath>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/Props/AwardListModel.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<AwardListCell> AwardListCell::create() {
  std::shared_ptr<AwardListCell> cell(new AwardListCell());
  cell->build();
  return cell;
}

AwardListCell::AwardListCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

void AwardListCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  setBackgroundColor(graphics::Color::whiteColor());
  _avatar = ui::ImageView::create(ui::Rect{12, 9, 41, 41});
  // Half of the 41 side, which together with the clipping makes the avatar a circle.
  _avatar->layer()->setCornerRadius(20.5);
  _avatar->setClipsToBounds(true);
  _avatar->layer()->setBorderWidth(3);
  _avatar->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  contentView()->addSubview(_avatar);
  // Starts at 12 + 41 + 10 = 63, so a width of the screen less 67 leaves a margin of 4 at the
  // right.
  _titleLabel = ui::Label::create(ui::Rect{_avatar->frame().maxX() + 10, 7, width - 67, 25});
  _titleLabel->setFont(graphics::Font::systemFont(12));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _titleLabel->setAccessibilityIdentifier("awardTitle");
  contentView()->addSubview(_titleLabel);
  _timeLabel = ui::Label::create(ui::Rect{_titleLabel->frame().x(), _titleLabel->frame().maxY(), 100, 20});
  _timeLabel->setFont(graphics::Font::systemFont(9));
  _timeLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  _timeLabel->setAccessibilityIdentifier("awardTime");
  contentView()->addSubview(_timeLabel);
  // The line at 58 falls in the last point of the row, whose height kHeight is 59.
  contentView()->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 58, width));
}

// Counts UTF-16 units: a common Chinese character is one, most emoji are two. Nine units come back
// whole; from ten on the first ten get the dots.
std::string AwardListCell::shortName(const std::string& nickname) {
  if (foundation::text::utf16Length(nickname) < 10) return nickname;
  return foundation::text::prefix(nickname, 10) + "...";
}

std::string AwardListCell::elapsedText(const std::string& createtime, double now) {
  const long long created = foundation::integerValue(foundation::Value(createtime));
  const long long elapsed = static_cast<long long>(std::floor(now)) - created;
  // Also catches a createtime ahead of the device's clock, where elapsed is negative.
  if (elapsed < 300) return "刚刚";
  if (elapsed < 3600) return std::to_string(elapsed / 60) + "分钟前";
  // Minutes are cut off but hours are rounded: 5400 s is 90 minutes, 1.5 hours, shown as 2, and
  // 86399 s is shown as 24.
  if (elapsed < 86400) return std::to_string(std::lround(static_cast<double>(elapsed / 60) / 60)) + "小时前";
  // The calendar year: a week-based year would mislabel the last days of December.
  return NSDateUility::serverTimeString(static_cast<double>(created), "yy-MM-dd");
}

void AwardListCell::setModel(const AwardListModel& model, double now) {
  net::ImageViewLoader::setImageWithURL(_avatar, model.head, graphics::Image::named("icon_mine_avatar"));
  const std::string name = shortName(model.nickname);
  const std::string tail = model.goods_name + "x" + model.goods_count;
  const std::string line = name + " 送了 " + tail;
  graphics::AttributedString text(line, graphics::TextAttributes()
                                            .withFont(graphics::Font::systemFont(12))
                                            .withForegroundColor(UIColorUtilitys::changeColorToRGB("666666")));
  // The darker range is counted back from the end, so a name that contains the prop's text can't
  // mislead it. With the name "abc" and the tail "花x2" the line has 10 units and the range is {7,
  // 3}.
  text.setForegroundColor({foundation::text::utf16Length(line) - foundation::text::utf16Length(tail),
                           foundation::text::utf16Length(tail)},
                          UIColorUtilitys::changeColorToRGB("333333"));
  _titleLabel->setAttributedText(text);
  _timeLabel->setText(elapsedText(model.createtime, now));
}
