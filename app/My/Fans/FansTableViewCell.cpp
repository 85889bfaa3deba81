/*
 * Builds one row of the fans list and fills it from a model. create() constructs the cell and then
 * adds the subviews once; setModel may follow any number of times as the table reuses the cell.
 * Sizes scale with the screen's width.
 */
#include "app/My/Fans/FansTableViewCell.h"

#include <utility>

#include "app/General/Categorys/UIViewLineView.h"
#include "app/My/Fans/UserRowViews.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<FansTableViewCell> FansTableViewCell::create(ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier) {
  std::shared_ptr<FansTableViewCell> cell(new FansTableViewCell(style, reuseIdentifier));
  cell->build();
  return cell;
}

FansTableViewCell::FansTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void FansTableViewCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // Measures are given on a 720-wide scale. On a 360-point screen the unit is 0.5, so the avatar
  // is 55 points wide and starts at 10.
  const double unit = width / 720;
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::whiteColor());
  const auto content = contentView();
  _leftImageView = UserRowViews::makeAvatar({20 * unit, 20 * unit, 110 * unit, 110 * unit});
  content->addSubview(_leftImageView);
  // The avatar ends at 130 units and 28 more are left free; at 360 points the text starts at 79.
  const double textLeft = 130 * unit + 28 * unit;
  _nameLabel = UserRowViews::makeNameLabel({textLeft, 20 * unit, width - textLeft, 55 * unit});
  content->addSubview(_nameLabel);
  _postNumLabel = ui::Label::create({textLeft, 75 * unit, width - textLeft, 55 * unit});
  _postNumLabel->setFont(graphics::Font::systemFont(11));
  _postNumLabel->setTextColor(graphics::Color::hex(0x757575));
  content->addSubview(_postNumLabel);
  // At the row's own bottom, where it can be seen.
  content->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 146 * unit - 1, width));
}

void FansTableViewCell::setModel(const FansModel& model) {
  // Each view is set on every call, so a reused cell keeps nothing of the fan it showed before.
  UserRowViews::loadAvatar(_leftImageView, model.picURL, "icon_mine_avatar");
  _nameLabel->setText(model.nameString);
  _postNumLabel->setText("总发帖子数：" + model.postNum);
}
