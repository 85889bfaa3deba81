#include "app/My/Fans/MyattentionGodListCell.h"

#include <utility>

#include "app/My/Fans/UserRowViews.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MyattentionGodListCell> MyattentionGodListCell::create(ui::TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier) {
  std::shared_ptr<MyattentionGodListCell> cell(new MyattentionGodListCell(style, reuseIdentifier));
  cell->build();
  return cell;
}

MyattentionGodListCell::MyattentionGodListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MyattentionGodListCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double unit = width / 720;
  const double rowHeight = width / 4.8;
  setBackgroundColor(graphics::Color::whiteColor());
  const auto content = contentView();
  const double side = 110 * unit;
  _thumbImageView = UserRowViews::makeAvatar({20 * unit, (rowHeight - side) / 2, side, side});
  content->addSubview(_thumbImageView);
  const double nameLeft = 20 * unit + side + 24 * unit;
  _titleLabel = UserRowViews::makeNameLabel({nameLeft, (rowHeight - side) / 2, width / 2 - (20 * unit + side), side});
  content->addSubview(_titleLabel);
  _cancelAttention = ui::Button::create(ui::Rect{550 * unit, 52 * unit, 147 * unit, 47 * unit});
  _cancelAttention->setBackgroundColor(graphics::Color::hex(0xf96969));
  _cancelAttention->setTitle(std::string("取消关注"));
  _cancelAttention->setTitleColor(graphics::Color::whiteColor());
  _cancelAttention->titleLabel()->setFont(graphics::Font::systemFont(12));
  _cancelAttention->layer()->setCornerRadius(3);
  _cancelAttention->setHidden(true);
  _cancelAttention->onClick = [this](ui::Control&) {
    if (onCancel) onCancel(tag());
  };
  content->addSubview(_cancelAttention);
}

void MyattentionGodListCell::setMySquare(const AttentionDashenModel& model) {
  UserRowViews::loadAvatar(_thumbImageView, model.head, nullptr);
  _titleLabel->setText(model.nickname);
  _cancelAttention->setAccessibilityIdentifier("attention.cancel." + model.userid);
}

void MyattentionGodListCell::showCancelAttention(bool shown) { _cancelAttention->setHidden(!shown); }
