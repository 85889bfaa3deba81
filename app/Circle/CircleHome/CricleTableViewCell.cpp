#include "app/Circle/CircleHome/CricleTableViewCell.h"

#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CricleTableViewCell> CricleTableViewCell::create() {
  auto cell = std::shared_ptr<CricleTableViewCell>(new CricleTableViewCell());
  cell->showUIHUD();
  return cell;
}

CricleTableViewCell::CricleTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void CricleTableViewCell::showUIHUD() {
  const double width = ui::Screen::mainScreen().bounds().width();
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _headImageView = ui::ImageView::create({16, 12, 50, 50});
  _headImageView->setClipsToBounds(true);
  _headImageView->layer()->setCornerRadius(25);
  _headImageView->layer()->setBorderWidth(0.5);
  _headImageView->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _headImageView->setBackgroundColor(graphics::Color::white(0.9));
  contentView()->addSubview(_headImageView);
  _cricleName = ui::Label::create({_headImageView->frame().maxX() + 16, 0, 200, 73.5});
  _cricleName->setFont(graphics::Font::systemFont(16));
  _cricleName->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  contentView()->addSubview(_cricleName);
  _messageLabel = ui::Label::create();
  _messageLabel->setAccessibilityIdentifier("circleNewPosts");
  _messageLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("a6e4fb"));
  _messageLabel->setTextColor(graphics::Color::whiteColor());
  _messageLabel->setFont(graphics::Font::systemFont(12));
  _messageLabel->setTextAlignment(graphics::TextAlignment::center);
  _messageLabel->layer()->setCornerRadius(10);
  _messageLabel->setClipsToBounds(true);
  contentView()->addSubview(_messageLabel);
  _underlineView = ui::View::create({0, 73.5, width, 0.5});
  _underlineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  contentView()->addSubview(_underlineView);
}

void CricleTableViewCell::refreshUIByCdn(const std::string& cdn, const foundation::Value& dataDic) {
  const double width = ui::Screen::mainScreen().bounds().width();
  net::ImageViewLoader::setImageWithURL(
      _headImageView,
      NSStringUtilitys::mannagerOSSImageUrlWithUrl(cdn + foundation::stringValue(dataDic, "head"), 50, 50),
      graphics::Image::named("icon_mine_avatar"));
  const std::string upNum = foundation::stringValue(dataDic, "up_num");
  const std::int64_t count = foundation::integerValue(foundation::Value(upNum));
  if (upNum == "99+" || count >= 10) {
    _messageLabel->setFrame({width - 56, 26.5, 40, 20});
  } else {
    _messageLabel->setFrame({width - 46, 26.5, 20, 20});
  }
  _messageLabel->setHidden(upNum != "99+" && count == 0);
  _messageLabel->setText(upNum);
  const double nameX = _headImageView->frame().maxX() + 16;
  _cricleName->setFrame({nameX, 0, _messageLabel->frame().x() - 16 - nameX, 73.5});
  _cricleName->setText(foundation::stringValue(dataDic, "name"));
}
