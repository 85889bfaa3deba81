/*
 * Builds the comic rank row once and refills it for each book. Creation makes the views and then
 * places them by fixed proportions of the screen width, so later fills change only content.
 * setRankModel stores the model, lets fillBook write the shared parts and then adds the value
 * line; the place number is left to the caller.
 */
#include "app/Ranking/Rank/KPRankCell.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPRankCell> KPRankCell::create(std::string reuseIdentifier) {
  std::shared_ptr<KPRankCell> cell(new KPRankCell(std::move(reuseIdentifier)));
  // The views must exist before setSubViewsFrame, which dereferences them without a check.
  cell->instance();
  cell->setSubViewsFrame();
  return cell;
}

KPRankCell::KPRankCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

// A width of 360 gives a height of 102, which makes the layout unit u exactly 1.
double KPRankCell::rowHeight() { return RankingRows::screenWidth() / 3.5294117647058822; }

void KPRankCell::instance() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  _thumbIV = ui::ImageView::create(ui::Rect{});
  _thumbIV->setContentMode(ui::ContentMode::scaleAspectFill);
  _thumbIV->setClipsToBounds(true);
  _titleLabel = RankingRows::label(15, "3e3e3e", "名称:");
  _titleLabel->setAccessibilityIdentifier("rankTitle");
  _authorLabel = RankingRows::label(12, "939393", "作者:");
  _hotLabel = RankingRows::label(12, "fd9330", "0 人气");
  _hotLabel->setAccessibilityIdentifier("rankValue");
  _status_bzIV = ui::ImageView::create(ui::Rect{});
  _status_bzIV->setAccessibilityIdentifier("rankBadge");
  _indexLabel = RankingRows::label(20, "cbcbcb", " ");
  _indexLabel->setFont(graphics::Font::boldSystemFont(20));
  _indexLabel->setTextAlignment(graphics::TextAlignment::right);
  _indexLabel->setAccessibilityIdentifier("rankIndex");
  // The casts give the braced list a single element type, without which the loop would not
  // compile. The order is also the stacking order, with the index label on top.
  for (const auto& view : {_lineView, std::static_pointer_cast<ui::View>(_thumbIV),
                           std::static_pointer_cast<ui::View>(_titleLabel),
                           std::static_pointer_cast<ui::View>(_authorLabel),
                           std::static_pointer_cast<ui::View>(_hotLabel),
                           std::static_pointer_cast<ui::View>(_status_bzIV),
                           std::static_pointer_cast<ui::View>(_indexLabel)}) {
    contentView()->addSubview(view);
  }
}

void KPRankCell::setSubViewsFrame() {
  const double width = RankingRows::screenWidth();
  const double height = rowHeight();
  const double u = height / 102;
  _lineView->setFrame({10 * u, 0, width - 20 * u, _lineView->frame().height()});
  // At width 360 the cover is 360 - 21 - 273 = 66 wide and 88 high, so it ends at 87 and the texts
  // begin at 99.5.
  _thumbIV->setFrame({21 * u, 7 * u, width - 21 * u - 273 * u, height - 14 * u});
  const double left = _thumbIV->frame().maxX() + 12.5 * u;
  const double textWidth = width - 21 * u - left;
  // The space left by the four lines is split into three gaps: at height 102 it is (102 - 79 - 9 -
  // 7) / 3 = 7. The title then spans 9 to 29, the author 36 to 50, the value 57 to 71 and the
  // badge 79 to 96.
  const double gap = (height - 20 - 14 - 14 - 17 - 9 * u - 7 * u) / 3;
  _titleLabel->setFrame({left, 9 * u, textWidth, 20});
  _authorLabel->setFrame({left, _titleLabel->frame().maxY() + gap, textWidth, 14});
  _hotLabel->setFrame({left, _authorLabel->frame().maxY() + gap, textWidth, 14});
  _status_bzIV->setFrame({left, _hotLabel->frame().maxY() + gap + 1, 69, 17});
  const double margin = width / 32.72727272727273;
  _indexLabel->setFrame({width - margin - 50, margin, 50, 24});
}

const KPRankModel& KPRankCell::fillBook() {
  // Static because the function returns a reference to it; a local would be gone by the time
  // setRankModel reads the result.
  static const KPRankModel empty;
  const KPRankModel& shown = _rankModel ? *_rankModel : empty;
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbIV, shown.thumb, graphics::Image::named("icon_cover"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), _thumbIV->frame().size);
  _titleLabel->setText(shown.title);
  _authorLabel->setText(shown.author);
  _status_bzIV->setImage(RankingRows::badgeImage(shown.status_bz, shown.gx_type, shown.hasStatus));
  return shown;
}

void KPRankCell::setRankModel(std::shared_ptr<KPRankModel> model) {
  _rankModel = std::move(model);
  const KPRankModel& shown = fillBook();
  // Missing views stay an empty text and skip the unit conversion.
  const std::string views = shown.views.empty() ? "" : NSStringHelper::unitConversionWithStr(shown.views);
  // The click flag is read only here, so set it before the model; changing it later leaves the old
  // wording until the next model arrives.
  _hotLabel->setAttributedText(RankingRows::valueLine(views, _isDianJiRankCell ? "点击" : "人气",
                                                      graphics::Font::systemFont(12), "fd9330"));
}
