/*
 * Shows one pay app in a table row, with the icon on the left and two lines of text beside it.
 * create builds the subviews once, setPayApp fills them, and layoutSubviews places them by their
 * measured sizes, so new texts need a new layout pass.
 */
#include "app/My/Recharge/ExtraPurchaseCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kEPCIconLeft = 40;
constexpr double kEPCIconSize = 44;

}  // namespace

std::shared_ptr<ExtraPurchaseCell> ExtraPurchaseCell::create() {
  std::shared_ptr<ExtraPurchaseCell> cell(new ExtraPurchaseCell());
  cell->build();
  return cell;
}

ExtraPurchaseCell::ExtraPurchaseCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

void ExtraPurchaseCell::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  _iconView = ui::ImageView::create(ui::Rect{0, 0, kEPCIconSize, kEPCIconSize});
  _nameLabel = ui::Label::create();
  _nameLabel->setFont(graphics::Font::systemFont(15));
  _nameLabel->setTextColor(UIColorUtilitys::changeColorToRGB("0d0d0d"));
  _hintLabel = ui::Label::create();
  _hintLabel->setFont(graphics::Font::systemFont(12));
  _hintLabel->setTextColor(UIColorUtilitys::changeColorToRGB("656565"));
  contentView()->addSubview(_iconView);
  contentView()->addSubview(_nameLabel);
  contentView()->addSubview(_hintLabel);
}

// Overwrites the icon and both texts, so a reused cell keeps nothing of its former row.
void ExtraPurchaseCell::setPayApp(const std::string& iconName, const std::string& name, const std::string& hint) {
  _iconView->setImage(graphics::Image::named(iconName));
  _nameLabel->setText(name);
  _hintLabel->setText(hint);
  setNeedsLayout();
}

void ExtraPurchaseCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double height = bounds().height();
  // Centred in the height: in a row 62 high the icon starts at (62 - 44) / 2 = 9.
  _iconView->setFrame({kEPCIconLeft, (height - kEPCIconSize) / 2, kEPCIconSize, kEPCIconSize});
  // Both labels must be fitted before their heights are added up below.
  _nameLabel->sizeToFit();
  _hintLabel->sizeToFit();
  const double textX = _iconView->frame().maxX() + 20;
  // The two lines and the 3 between them are centred as one block. With labels 18 and 14 high in a
  // row of 62, the block is 35, the name starts at 13.5 and the hint at 34.5.
  const double textHeight = _nameLabel->frame().height() + 3 + _hintLabel->frame().height();
  const double top = (height - textHeight) / 2;
  _nameLabel->setFrame({textX, top, _nameLabel->frame().width(), _nameLabel->frame().height()});
  _hintLabel->setFrame(
      {textX, _nameLabel->frame().maxY() + 3, _hintLabel->frame().width(), _hintLabel->frame().height()});
}
