/*
 * Draws one coin pack as a tile, with the coin line above the price line and a border when it is
 * chosen. build makes the views with sample texts, setModel replaces the texts, and layoutSubviews
 * sets both the frames and the colours of the selection. The model is shared and sends no notice,
 * so after a change of isSelect the tile must be laid out again. The parent views own the
 * subviews; the tile keeps weak pointers to them.
 */
#include "app/My/Recharge/RechargeCollectionViewCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/Recharge/RechargeCollectionViewModel.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kSelectedColor = "ffc107";

}  // namespace

std::shared_ptr<RechargeCollectionViewCell> RechargeCollectionViewCell::create(const ui::Rect& frame) {
  std::shared_ptr<RechargeCollectionViewCell> cell(new RechargeCollectionViewCell(frame));
  cell->build();
  return cell;
}

RechargeCollectionViewCell::RechargeCollectionViewCell(const ui::Rect& frame)
    : ui::View(frame), _isPad(foundation::Device::current().model() == "iPad") {}

void RechargeCollectionViewCell::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  auto bgView = ui::View::create();
  bgView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(bgView);
  _bgView = bgView;
  auto rmb = ui::Label::create();
  rmb->setTextAlignment(graphics::TextAlignment::center);
  // On an iPad the price is the larger line, 20 against 18; elsewhere the coins are, 16 against
  // 14.
  rmb->setFont(graphics::Font::systemFont(_isPad ? 20 : 14));
  rmb->setText("¥30元");
  bgView->addSubview(rmb);
  _rmbLabel = rmb;
  auto daibi = ui::Label::create();
  daibi->setTextAlignment(graphics::TextAlignment::center);
  daibi->setFont(graphics::Font::systemFont(_isPad ? 18 : 16));
  daibi->setText("3000Zibb币");
  bgView->addSubview(daibi);
  _daibiLabel = daibi;
  layoutSubviews();
}

// A null model is allowed: it empties both lines and shows the tile as not selected.
void RechargeCollectionViewCell::setModel(std::shared_ptr<RechargeCollectionViewModel> model) {
  _model = std::move(model);
  if (auto rmb = _rmbLabel.lock()) rmb->setText(_model ? _model->second_descriptionStr : std::string());
  if (auto daibi = _daibiLabel.lock()) daibi->setText(_model ? _model->coin + "Zibb币" : std::string());
  setNeedsLayout();
  // Laying out at once makes frames and colours right on return, without waiting for the next
  // pass.
  layoutSubviews();
}

void RechargeCollectionViewCell::layoutSubviews() {
  ui::View::layoutSubviews();
  auto bgView = _bgView.lock();
  auto rmb = _rmbLabel.lock();
  auto daibi = _daibiLabel.lock();
  // A layout that comes before build has made the three views has nothing to place.
  if (!bgView || !rmb || !daibi) return;
  const ui::Rect bounds = this->bounds();
  bgView->setFrame({0.5, 0.5, bounds.width() - 1, bounds.height() - 1});
  const bool selected = _model && _model->isSelect;
  bgView->layer()->setBorderWidth(selected ? 2 : 0);
  bgView->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB(kSelectedColor));
  rmb->setTextColor(UIColorUtilitys::changeColorToRGB(selected ? kSelectedColor : "999999"));
  daibi->setTextColor(UIColorUtilitys::changeColorToRGB(selected ? kSelectedColor : "333333"));
  const double innerWidth = bgView->frame().width();
  const double innerHeight = bgView->frame().height();
  rmb->sizeToFit();
  rmb->setFrame({(innerWidth - rmb->frame().width()) / 2, innerHeight / 2 + 7, rmb->frame().width(),
                 rmb->frame().height()});
  daibi->sizeToFit();
  daibi->setFrame({(innerWidth - daibi->frame().width()) / 2, innerHeight / 2 - 7 - daibi->frame().height(),
                   daibi->frame().width(), daibi->frame().height()});
}
