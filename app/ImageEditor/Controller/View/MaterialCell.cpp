/*
 * Fills a table row with a comic's cover on the left and four lines of text beside it. The
 * subviews are made once in build(); each new model then sets both their contents and their
 * frames, so a reused cell needs nothing but setMySqareModel(). Sizes derive from the screen's
 * width.
 */
#include "app/ImageEditor/Controller/View/MaterialCell.h"

#include <cstdlib>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
std::shared_ptr<ui::Label> makeMaterialLabel(std::uint32_t color, double size) {
  auto label = ui::Label::create();
  label->setTextColor(UIColorHelp::colorWithHex(color));
  label->setFont(graphics::Font::systemFont(size));
  return label;
}
}  // namespace

// build() runs after construction, when the cell is already owned by a shared_ptr.
std::shared_ptr<MaterialCell> MaterialCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  auto cell = std::shared_ptr<MaterialCell>(new MaterialCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

MaterialCell::MaterialCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// The cover takes 210/750 of the width at a 3:4 shape, plus 15 above, 15 below and a gap of 10. A
// width of 375 gives a cover of 105 by 140 and a row of 180. Must agree with _cellHeight in
// setCellFrameWithModel().
double MaterialCell::rowHeight(double width) { return width * 210 / 750 / 0.75 + 10 + 15 + 15; }

// Expects seconds as decimal text; strtod turns text that does not start with a number into 0.
std::string MaterialCell::getUpdateTimeWithStr(const std::string& seconds) {
  return "最近更新时间：" + NSDateUility::normalStringWithDate(std::strtod(seconds.c_str(), nullptr));
}

void MaterialCell::build() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _myContentView = ui::View::create();
  _myContentView->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(_myContentView);
  _thumbImageView = ui::ImageView::create(foundation::Rect{});
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _thumbImageView->setClipsToBounds(true);
  _myContentView->addSubview(_thumbImageView);
  _titleLabel = makeMaterialLabel(0x1e1e1e, 14);
  _authorLabel = makeMaterialLabel(0x5c5c5c, 12);
  _updateTimeLabel = makeMaterialLabel(0x5c5c5c, 12);
  for (const auto& label : {_titleLabel, _authorLabel, _updateTimeLabel}) _myContentView->addSubview(label);
  _hotButton = ui::Button::create(ui::ButtonType::custom);
  _hotButton->setImage(graphics::Image::named("icon_plaza_hot"));
  _hotButton->setTitleColor(UIColorHelp::colorWithHex(0x222222));
  _hotButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _hotButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  _hotButton->setContentVerticalAlignment(ui::ContentVerticalAlignment::bottom);
  _hotButton->setImageEdgeInsets({5, -6, 2, 0});
  _hotButton->setTitleEdgeInsets({0, -6, 0, 0});
  // The button only serves to show an icon next to a number, so it takes no touches of its own.
  _hotButton->setUserInteractionEnabled(false);
  _myContentView->addSubview(_hotButton);
}

// Shares the model with the caller. Null replaces the stored model but leaves the row's contents
// as they are.
void MaterialCell::setMySqareModel(std::shared_ptr<SquareModel> model) {
  _mySqareModel = std::move(model);
  setCellFrameWithModel();
}

void MaterialCell::setCellFrameWithModel() {
  if (!_mySqareModel) return;
  // Uses the screen's width, not the cell's, so rowHeight() matches only when it is given that
  // same width.
  const double W = ui::Screen::mainScreen().bounds().width();
  const double coverWidth = W * 210 / 750;
  const double coverHeight = coverWidth / 0.75;
  _thumbImageView->setFrame({10, 15, coverWidth, coverHeight});
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, _mySqareModel->thumb,
                                              graphics::Image::named("icon_cover"), 0, 0, std::nullopt,
                                              {coverWidth, coverHeight});
  const double x = 10 + coverWidth + 10;
  const double lineWidth = W - coverWidth - 20;
  // A sixth of the cover's height per line, so the four lines fill its upper two thirds.
  const double lineHeight = coverHeight / 6;
  _titleLabel->setFrame({x, 15, lineWidth, lineHeight});
  _titleLabel->setText(_mySqareModel->title);
  _authorLabel->setFrame({x, 15 + lineHeight, lineWidth, lineHeight});
  _authorLabel->setText("作者：" + _mySqareModel->author);
  _updateTimeLabel->setFrame({x, 15 + 2 * lineHeight, lineWidth, lineHeight});
  _updateTimeLabel->setText(getUpdateTimeWithStr(_mySqareModel->updatetime));
  _hotButton->setFrame({x, 15 + 3 * lineHeight, lineWidth, lineHeight});
  _hotButton->setTitle(_mySqareModel->views);
  // The row is 10 points taller than the white card, and the clear background shows there as a gap
  // between rows.
  _cellHeight = 15 + coverHeight + 15 + 10;
  _myContentView->setFrame({0, 0, W, 15 + coverHeight + 15});
}
