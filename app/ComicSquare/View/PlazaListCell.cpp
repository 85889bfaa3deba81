/*
 * Shows one theme as a round picture beside a title, a post count and an introduction of any
 * length, and tells how high its row must be. Filling sets the texts, and placing then measures
 * those texts, so a height is right only when the model has been set first. The height query does
 * both steps in that order on the cell itself, while ordinary layout passes repeat just the
 * placing.
 */
#include "app/ComicSquare/View/PlazaListCell.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {


std::shared_ptr<ui::Label> makeThemeRowLabel(const char* colour, double size) {
  auto label = ui::Label::create(ui::Rect{});
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  label->setFont(graphics::Font::systemFont(size));
  label->setTextAlignment(graphics::TextAlignment::left);
  return label;
}

}  // namespace

std::shared_ptr<PlazaListCell> PlazaListCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<PlazaListCell> cell(new PlazaListCell(style, std::move(reuseIdentifier)));
  cell->createCellUI();
  return cell;
}

PlazaListCell::PlazaListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void PlazaListCell::createCellUI() {
  contentView()->setBackgroundColor(graphics::Color::whiteColor());
  auto thumb = ui::ImageView::create(ui::Rect{});
  thumb->setContentMode(ui::ContentMode::scaleAspectFill);
  thumb->setImage(graphics::Image::named("icon_mine_avatar"));
  contentView()->addSubview(thumb);
  _thumbImageView = thumb;
  auto title = makeThemeRowLabel("6c6b6b", 14);
  contentView()->addSubview(title);
  _titleLabel = title;
  auto count = makeThemeRowLabel("757575", 11);
  contentView()->addSubview(count);
  _contentLabel = count;
  auto detail = makeThemeRowLabel("757575", 11);
  // 0 lifts the limit on lines, matching the 0 that setUIframe() passes when it measures this
  // text.
  detail->setNumberOfLines(0);
  contentView()->addSubview(detail);
  _detailLabel = detail;
  auto line = UIViewLineView::createLineViewWithXYWidth(0, 0, plazaScreenWidth());
  contentView()->addSubview(line);
  _lineView = line;
}

// Returns the lower edge of the introduction. At a width of 360 the title spans 16 to 31 and the
// count starts at 35; if that is 14 high, the introduction starts at 53. The row's present height
// moves only the picture, so the result is valid before the row has its final height.
double PlazaListCell::setUIframe() {
  const double width = plazaScreenWidth();
  const double side = plazaPictureSide();
  const double rowHeight = contentView()->bounds().height();
  auto thumb = thumbImageView();
  thumb->setFrame({width * 13 / 360, (rowHeight - side) / 2, side, side});
  const double textX = thumb->frame().maxX() + width / 45;
  // Keeps the same margin at the right edge as between picture and text, 8 points at a width of
  // 360.
  const double textWidth = width - width / 45 - textX;
  titleLabel()->setFrame({textX, width / 22.5, textWidth, 15});
  auto count = contentLabel();
  const double countHeight =
      graphics::TextMeasure::labelSize(count->text(), count->font(), textWidth, 1).height;
  count->setFrame({textX, titleLabel()->frame().maxY() + width / 90, textWidth, countHeight});
  auto detail = detailLabel();
  const double detailHeight = graphics::TextMeasure::labelSize(detail->text(), detail->font(), textWidth, 0).height;
  detail->setFrame({textX, count->frame().maxY() + width / 90, textWidth, detailHeight});
  return detail->frame().maxY();
}

void PlazaListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  setUIframe();
}

// A null model is stored and the shown content stays as it is.
void PlazaListCell::setThemeListModel(std::shared_ptr<PlazaModelThemeList> model) {
  _themeListModel = std::move(model);
  if (!_themeListModel) return;
  // Taken from the shared measure and not from the picture's frame, so a cell can be filled before
  // its first layout.
  const double side = plazaPictureSide();
  UIImageViewWebImageClip::setImageWithURLStr(*thumbImageView(), _themeListModel->cdn + _themeListModel->thumb,
                                              graphics::Image::named("icon_mine_avatar"), side / 2, 3,
                                              UIColorUtilitys::changeColorToRGB("51bef7"), {side, side});
  titleLabel()->setText(_themeListModel->title);
  contentLabel()->setText("当前总帖数：" + _themeListModel->work_num);
  detailLabel()->setText("圈子简介：" + _themeListModel->introduction);
}

// Not a mere query: it replaces the cell's model and texts and sets its picture too. The margin
// added below equals the one above the title, so an introduction ending at 81 gives a row of 97 at
// a width of 360.
double PlazaListCell::heightForCellWithModel(std::shared_ptr<PlazaModelThemeList> model) {
  setThemeListModel(std::move(model));
  return setUIframe() + plazaScreenWidth() / 22.5;
}
