/*
 * Shows one star user in a reusable table row. The views are built once, and each new model then
 * refills the same views and places them again. All positions are fractions of the screen width,
 * so the row scales with the device and not with its own bounds. The badges are the only part
 * whose number varies: they wait hidden and are shown as the model's attribute JSON supplies
 * values.
 */
#include "app/ComicSquare/View/PlazaStarListCell.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {


}  // namespace

std::shared_ptr<PlazaStarListCell> PlazaStarListCell::create(ui::TableViewCellStyle style,
                                                             std::string reuseIdentifier) {
  // createCellUI has to run before a model is set, because setDashenListModel and setUIframe lock
  // the weak view references and use them without a null check.
  std::shared_ptr<PlazaStarListCell> cell(new PlazaStarListCell(style, std::move(reuseIdentifier)));
  cell->createCellUI();
  return cell;
}

PlazaStarListCell::PlazaStarListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void PlazaStarListCell::createCellUI() {
  const double width = plazaScreenWidth();
  contentView()->setBackgroundColor(graphics::Color::whiteColor());
  // The y of 0 is provisional: setUIframe centres the picture in the row later. The size given
  // here is final, and setDashenListModel reads it back as the avatar's side.
  auto thumb = ui::ImageView::create(ui::Rect{width * 23 / 360, 0, plazaPictureSide(), plazaPictureSide()});
  thumb->setImage(graphics::Image::named("icon_mine_avatar"));
  contentView()->addSubview(thumb);
  // Only a weak reference is kept. The content view owns the picture after addSubview, so adding
  // it must come before the local pointer goes out of scope. The labels and badges follow the same
  // pattern.
  _thumbImageView = thumb;
  auto title = ui::Label::create(ui::Rect{});
  title->setTextColor(UIColorUtilitys::changeColorToRGB("6c6b6b"));
  title->setFont(graphics::Font::systemFont(14));
  contentView()->addSubview(title);
  _titleLabel = title;
  auto count = ui::Label::create(ui::Rect{});
  count->setTextColor(UIColorUtilitys::changeColorToRGB("a6a6a6"));
  count->setFont(graphics::Font::systemFont(11));
  contentView()->addSubview(count);
  _contentLabel = count;
  for (auto& slot : _attributeButtons) {
    auto badge = ui::Button::create();
    badge->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
    badge->titleLabel()->setFont(graphics::Font::systemFont(11));
    badge->setHidden(true);
    // Badges are buttons used purely for display; with interaction off they do not take touches
    // meant for the row.
    badge->setUserInteractionEnabled(false);
    contentView()->addSubview(badge);
    slot = badge;
  }
  contentView()->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, width));
}

// Places the views for a row of width / 4.8, which is 75 points at a width of 360. The text column
// is width / 2 - picture.maxX() wide and starts width / 30 after the picture, so it ends at 192
// there, left of the first badge at 203.5.
void PlazaStarListCell::setUIframe() {
  const double width = plazaScreenWidth();
  auto thumb = thumbImageView();
  ui::Rect picture = thumb->frame();
  thumb->setFrame({picture.x(), width / 4.8 / 2 - picture.height() / 2, picture.width(), picture.height()});
  // The labels hang off the picture's top and height, so the frame is read again after the move.
  picture = thumb->frame();
  const double textX = width / 30 + picture.maxX();
  titleLabel()->setFrame({textX, picture.y(), width / 2 - picture.maxX(), picture.height() / 2});
  contentLabel()->setFrame({textX, titleLabel()->frame().maxY(), width / 2 - picture.maxX(), picture.height() / 2});
  const double badgeWidth = width * 17 / 144;
  const double badgeHeight = width / 24;
  const double top = width * 53 / 720;
  const double margin = width * 13 / 360;
  const double gap = width / 45;
  // Slots are worked out from the right edge. At a width of 360 a badge is 42.5 wide, the gap 8
  // and the margin 13, giving x values of 203.5, 254 and 304.5, with the last badge ending at 347.
  const std::array<double, 3> xs = {width - 3 * badgeWidth - 2 * gap - margin, width - 2 * badgeWidth - margin - gap,
                                    width - margin - badgeWidth};
  for (std::size_t index = 0; index < xs.size(); ++index) {
    attributeButton(index)->setFrame({xs[index], top, badgeWidth, badgeHeight});
  }
}

// Refills the row for a new user. A null model is stored but leaves the views as they were.
void PlazaStarListCell::setDashenListModel(std::shared_ptr<PlazaModelDashenList> model) {
  _dashenListModel = std::move(model);
  if (!_dashenListModel) return;
  auto thumb = thumbImageView();
  const double side = thumb->frame().width();
  UIImageViewWebImageClip::setImageWithURLStr(*thumb, _dashenListModel->head, graphics::Image::named("icon_mine_avatar"),
                                              side / 2, 3, UIColorUtilitys::changeColorToRGB("51bef7"), {side, side});
  titleLabel()->setText(_dashenListModel->nickname);
  contentLabel()->setText("当前总帖数：" + _dashenListModel->work_num);
  // A reused row may still show the badges of its previous user, so all are hidden before the new
  // ones appear. Without this, a star with one attribute could follow one with three and keep two
  // old badges.
  for (const auto& slot : _attributeButtons) slot.lock()->setHidden(true);
  // attr is JSON held in a string. Text that is empty, does not parse or is not an object simply
  // gives no badges.
  if (!_dashenListModel->attr.empty()) {
    const auto attributes = foundation::parseJSON(_dashenListModel->attr);
    if (attributes && attributes->is_object()) {
      std::size_t index = 0;
      for (const auto& [key, value] : attributes->items()) {
        // There are three slots, so further attributes are dropped. Slots fill from the left: a
        // single badge sits in the leftmost slot, not at the right edge. The badge shows the
        // attribute's value; its key is not used.
        if (index >= _attributeButtons.size()) break;
        auto badge = attributeButton(index++);
        badge->setTitle(foundation::stringValue(value));
        badge->setHidden(false);
      }
    }
  }
  setUIframe();
}
