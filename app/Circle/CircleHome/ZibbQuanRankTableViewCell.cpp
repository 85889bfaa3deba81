/*
 * Builds a circle's row and fills it for one of two uses: with a line about the gap to the next
 * place, or without it. The subviews are made once, and refreshUIByisShowZibbPiaoCha sets frames,
 * texts and the visibility of medal, number and gap line again on each use, since a reused cell
 * may come from the other kind of row. Whether the bottom line shows is left to the caller.
 */
#include "app/Circle/CircleHome/ZibbQuanRankTableViewCell.h"

#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<ui::Label> rankRowLabel(double fontSize, std::string_view color, graphics::TextAlignment alignment) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::shared_ptr<ZibbQuanRankTableViewCell> ZibbQuanRankTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<ZibbQuanRankTableViewCell>(new ZibbQuanRankTableViewCell(reuseIdentifier));
  cell->showUIHUD();
  return cell;
}

ZibbQuanRankTableViewCell::ZibbQuanRankTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

void ZibbQuanRankTableViewCell::showUIHUD() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _headImageView = ui::ImageView::create();
  _headImageView->setClipsToBounds(true);
  _cricleName = rankRowLabel(13, "333333", graphics::TextAlignment::left);
  _zibbPiaoNumLabel = rankRowLabel(12, "ffc107", graphics::TextAlignment::center);
  _zibbPiaoLabel = rankRowLabel(12, "999999", graphics::TextAlignment::center);
  _underlineView = ui::View::create();
  _underlineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _rankImageView = ui::ImageView::create();
  _rankLabel = rankRowLabel(12, "999999", graphics::TextAlignment::center);
  _zibbPiaoChaLabel = rankRowLabel(12, "999999", graphics::TextAlignment::left);
  // The element type is spelled out because the list mixes image views, labels and a plain view,
  // which have only the base type in common.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _rankImageView, _rankLabel, _headImageView, _cricleName, _zibbPiaoChaLabel, _zibbPiaoNumLabel,
           _zibbPiaoLabel, _underlineView}) {
    contentView()->addSubview(view);
  }
}

void ZibbQuanRankTableViewCell::refreshUIByisShowZibbPiaoCha(bool isShowZibbPiaoCha, const foundation::Value& dic,
                                                           const std::string& cdn) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // Medal and number share one place: both are 18 wide at x 12 and centred at y 42, the middle of
  // the 84-high row. Only one of them is visible at a time.
  _rankImageView->setFrame({12, 30, 18, 24});
  _rankLabel->setFrame({12, 32, 18, 20});
  _headImageView->setFrame({40, 12, 60, 60});

  std::string url = cdn + foundation::stringValue(dic, "head_url");
  // Only rows with the gap line ask for the picture through the 30 by 30 address; the others load
  // it as it is.
  if (isShowZibbPiaoCha) url = NSStringUtilitys::mannagerOSSImageUrlWithUrl(url, 30, 30);
  // Reads the frame set above, so that has to come first: 60 by 60 gives a radius of 30, a full
  // circle.
  const foundation::Size size = _headImageView->frame().size;
  UIImageViewWebImageClip::setImageWithURLStr(*_headImageView, url, graphics::Image::named("icon_mine_avatar"),
                                              size.width / 2, 0.5, UIColorUtilitys::changeColorToRGB("dfdfdf"), size);
  _cricleName->setText(foundation::stringValue(dic, "circle_name"));

  // The number is parsed only to choose the medal. "2" shows the image "rank2" and hides the
  // label; "7" shows the text "7" and hides the image.
  const std::string placeText = foundation::stringValue(dic, isShowZibbPiaoCha ? "rank_num" : "id");
  const long long place = foundation::integerValue(foundation::Value(placeText));
  const bool medal = place >= 1 && place <= 3;
  _rankImageView->setHidden(!medal);
  _rankLabel->setHidden(medal);
  if (medal) {
    _rankImageView->setImage(graphics::Image::named("rank" + std::to_string(place)));
  } else {
    _rankLabel->setText(placeText);
  }

  const double nameX = _headImageView->frame().maxX() + 12;
  _zibbPiaoChaLabel->setHidden(!isShowZibbPiaoCha);
  if (isShowZibbPiaoCha) {
    const std::string count = foundation::stringValue(dic, "count");
    // The comparison is with the text "0", which stands for having no gap, so first place. A count
    // of "15" reads "离上一名差15Zibb票".
    _zibbPiaoChaLabel->setText(count == "0" ? "暂为本周第一" : "离上一名差" + count + "Zibb票");
    // The name starts at 112 (40 + 60 + 12) and is width - 164 wide, so it ends exactly where the
    // ticket column begins: on a 375-wide screen both are at 323.
    _cricleName->setFrame({nameX, 26, width - 164, 15});
    _zibbPiaoChaLabel->setFrame({nameX, _cricleName->frame().maxY() + 8, 200, 10});
  } else {
    // Without a gap line the name takes the whole height above the bottom line.
    _cricleName->setFrame({nameX, 0, width - 164, 83.5});
  }

  _zibbPiaoLabel->setText("Zibb票");
  _zibbPiaoNumLabel->setText(foundation::stringValue(dic, "ticket_num"));
  _zibbPiaoNumLabel->setFrame({width - 52, 28, 40, 10});
  _zibbPiaoLabel->setFrame({width - 52, _zibbPiaoNumLabel->frame().maxY() + 8, 40, 10});
  // 83.5 plus 0.5 ends at 84, which is kRowHeight; a change of the row height has to be made here
  // too.
  _underlineView->setFrame({0, 83.5, width, 0.5});
}
