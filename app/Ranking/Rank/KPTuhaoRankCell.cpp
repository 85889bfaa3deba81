/*
 * Builds, places and fills a row of the coin-spending rank. The factory creates the views once and
 * lays them out, and setModel later stores a reader, repeats the layout and fills the portrait,
 * level, name and reward. The ring picture and the place button are left to the table, which
 * reaches them through the accessors.
 */
#include "app/Ranking/Rank/KPTuhaoRankCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPTuhaoRankCell> KPTuhaoRankCell::create(std::string reuseIdentifier) {
  std::shared_ptr<KPTuhaoRankCell> cell(new KPTuhaoRankCell(std::move(reuseIdentifier)));
  // The views must exist before layout() runs, since it dereferences each of them.
  cell->instance();
  cell->layout();
  return cell;
}

KPTuhaoRankCell::KPTuhaoRankCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

// A 360 point wide screen gives 66 points; layout() uses the same 132 units for the row's height.
double KPTuhaoRankCell::rowHeight() { return RankingRows::screenWidth() * 132 / 720; }

std::string KPTuhaoRankCell::rewardText(const KPTuhaoRankModel& model) {
  // The "0" literal makes the whole expression a temporary string, whose life the const reference
  // extends to the end of the function. With rank_num empty and contribute "250" the text is
  // 累计打赏：250Zibb币.
  const std::string& value = !model.rank_num.empty() ? model.rank_num : !model.contribute.empty() ? model.contribute : "0";
  return "累计打赏：" + (value.empty() ? std::string("0") : value) + "Zibb币";
}

void KPTuhaoRankCell::instance() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  _avatarView = ui::ImageView::create(ui::Rect{});
  _avatarView->setContentMode(ui::ContentMode::scaleAspectFill);
  _avatarView->setClipsToBounds(true);
  _avatarView->setAccessibilityIdentifier("tuhaoRing");
  _avatarIV = ui::ImageView::create(ui::Rect{});
  _avatarIV->setContentMode(ui::ContentMode::scaleAspectFill);
  _avatarIV->setClipsToBounds(true);
  _levelIV = ui::ImageView::create(ui::Rect{});
  _levelIV->setContentMode(ui::ContentMode::scaleAspectFit);
  _nameLabel = RankingRows::label(14, "757575");
  _nameLabel->setAccessibilityIdentifier("tuhaoName");
  _dashangLabel = RankingRows::label(10, "ff6d6b");
  _dashangLabel->setAccessibilityIdentifier("tuhaoReward");
  _indexBtn = ui::Button::create();
  // The button only displays the place; without touch handling, a tap on it can still count as a
  // tap on the row.
  _indexBtn->setUserInteractionEnabled(false);
  _indexBtn->titleLabel()->setFont(graphics::Font::systemFont(16));
  _indexBtn->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  _indexBtn->setAccessibilityIdentifier("rankIndexButton");
  // The order sets what covers what: the portrait goes in before the ring, so the ring is drawn
  // over it, and the level badge lies above both.
  for (const auto& view : {_lineView, std::static_pointer_cast<ui::View>(_avatarIV),
                           std::static_pointer_cast<ui::View>(_avatarView),
                           std::static_pointer_cast<ui::View>(_levelIV),
                           std::static_pointer_cast<ui::View>(_nameLabel),
                           std::static_pointer_cast<ui::View>(_dashangLabel),
                           std::static_pointer_cast<ui::View>(_indexBtn)}) {
    contentView()->addSubview(view);
  }
}

void KPTuhaoRankCell::layout() {
  const double width = RankingRows::screenWidth();
  const double u = width / 720;
  _lineView->setFrame({0, 0, width, _lineView->frame().height()});
  _avatarView->setFrame({30 * u, 26 * u, 80 * u, 80 * u});
  // The portrait is inset 3 units on each side of the 80 unit ring, which leaves 74 units and
  // keeps the two concentric.
  _avatarIV->setFrame({33 * u, 29 * u, 74 * u, 74 * u});
  _levelIV->setFrame({_avatarView->frame().x() + 10 * u, _avatarView->frame().maxY() - 10 * u, 60 * u, 20 * u});
  const double nameLeft = _avatarView->frame().maxX() + 26 * u;
  _nameLabel->setFrame({nameLeft, 30 * u, 450 * u, 16});
  const double rewardTop = _nameLabel->frame().maxY() + 12 * u;
  // The reward line takes what is left above a 30 unit bottom margin, but at least 12 points. The
  // name's 16 points do not scale, so narrow screens run short: width 360 leaves 66 - 15 - 37 =
  // 14, while width 320 leaves about 10.7 and gets 12.
  _dashangLabel->setFrame({nameLeft, rewardTop, 450 * u, std::max(12.0, 132 * u - 30 * u - rewardTop)});
  const double badgeLeft = _nameLabel->frame().maxX();
  // The button fills the space from the name's right edge to 4 units before the screen edge: at
  // width 720 it starts at 586 and is 130 wide.
  _indexBtn->setFrame({badgeLeft, 30 * u, width - 4 * u - badgeLeft, 72 * u});
}

void KPTuhaoRankCell::setModel(std::shared_ptr<KPTuhaoRankModel> model) {
  _model = std::move(model);
  layout();
  // A null model is shown as a default-made one, so a reused cell does not keep the previous
  // reader's texts.
  const KPTuhaoRankModel empty;
  const KPTuhaoRankModel& shown = _model ? *_model : empty;
  const double side = rowHeight() - 48;
  UIImageViewWebImageClip::setImageWithURLStr(*_avatarIV, shown.head, graphics::Image::named("icon_mine_avatar"),
                                              side / 2, 0, UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              {side, side});
  // The level id is part of the picture's name, so "3" asks for icon_level_3; an empty id sets no
  // picture.
  const std::string level = foundation::stringValue(shown.user_lv_title, "exp_lv_id");
  _levelIV->setImage(level.empty() ? nullptr : graphics::Image::named("icon_level_" + level));
  _nameLabel->setText(shown.nickname);
  _dashangLabel->setText(rewardText(shown));
}
