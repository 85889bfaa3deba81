/*
 * Provides the avatar, name and separator shared by the person rows. Derived factories call
 * initializeUI once the cell is constructed, layout then places the views, and fill puts a person
 * into them. Subclasses change the layout through two virtual hooks: makeConstraints for views of
 * their own, and nameRightEdge for how far the name may reach.
 */
#include "app/Circle/CircleManage/MemberManagePersonCell.h"

#include <algorithm>

#include "app/Circle/CircleManage/MemberManageLine.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kAvatarInset = 12;
constexpr double kAvatarSide = 30;

}  // namespace

MemberManagePersonCell::MemberManagePersonCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MemberManagePersonCell::initializeUI() {
  _thumbImageView = ui::ImageView::create();
  contentView()->addSubview(_thumbImageView);
  _nameLabel = ui::Label::create();
  _nameLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _nameLabel->setFont(graphics::Font::systemFont(13));
  _nameLabel->setNumberOfLines(1);
  _nameLabel->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  contentView()->addSubview(_nameLabel);
  _lineView = MemberManageLine::create();
  contentView()->addSubview(_lineView);
}

void MemberManagePersonCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  makeConstraints();
}

void MemberManagePersonCell::makeConstraints() {
  const ui::Rect bounds = contentView()->bounds();
  // A square as high as the row less the insets above and below.
  const double side = std::max(0.0, bounds.height() - 2 * kAvatarInset);
  // A row 54 high gives a side of 54 - 24 = 30, and the name then starts at 12 + 30 + 12 = 54.
  _thumbImageView->setFrame({kAvatarInset, kAvatarInset, side, side});
  const double nameX = kAvatarInset + side + 12;
  // The right edge comes from the subclass. With the default edge, a row 320 wide leaves 308 - 54
  // = 254 for the name; the clamp keeps the width from going negative in a very narrow row.
  _nameLabel->setFrame({nameX, 0, std::max(0.0, nameRightEdge(bounds) - nameX), bounds.height()});
  MemberManageLine::place(*_lineView, bounds);
}

double MemberManagePersonCell::nameRightEdge(const foundation::Rect& contentBounds) const {
  return contentBounds.width() - 12;
}

void MemberManagePersonCell::fill(const std::shared_ptr<MemberManageModel>& model) {
  _model = model;
  // A null model clears the name, so a reused row does not go on showing the previous person.
  _nameLabel->setText(model ? model->nickname : std::string());
  // The clip works from the fixed side of 30 and its half, 15, while the frame's side follows the
  // row height; the two agree at a row height of 54.
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, model ? model->headpic : std::string(),
                                              graphics::Image::named("icon_mine_avatar"), kAvatarSide / 2, 0,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), {kAvatarSide, kAvatarSide});
}
