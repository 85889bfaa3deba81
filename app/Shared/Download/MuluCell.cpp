/*
 * A chapter row with a name and a tick for downloaded chapters. Setting the model writes the name
 * at once, while the tick is decided in the layout pass that the setter requests.
 */
#include "app/Shared/Download/MuluCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Download/DownloadHeaderModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MuluCell> MuluCell::create(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<MuluCell>(new MuluCell(style, reuseIdentifier));
  cell->createUI();
  return cell;
}

MuluCell::MuluCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void MuluCell::createUI() {
  auto content = contentView();
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // The label ends where the tick begins: at a width of 375 it spans 27 to 336, and the tick 336
  // to 359.
  auto name = ui::Label::create({27, 0, width - 66, 41});
  name->setFont(graphics::Font::systemFont(14));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("8a8583"));
  content->addSubview(name);
  _nameLabel = name;
  auto finished = ui::ImageView::create(ui::Rect{width - 39, 9, 23, 23});
  finished->setImage(graphics::Image::named("nv_icon_shuqian_gou"));
  finished->setContentMode(ui::ContentMode::scaleAspectFit);
  finished->setHidden(true);
  content->addSubview(finished);
  _finishedView = finished;
}

void MuluCell::setCellModel(std::shared_ptr<DownloadCellModel> model) {
  _cellModel = std::move(model);
  if (auto name = nameLabel()) {
    // A missing model or chapter clears the text, so a reused cell does not keep its previous
    // name.
    name->setText(_cellModel && _cellModel->chapterModel ? _cellModel->chapterModel->chapterName : "");
  }
  setNeedsLayout();
}

void MuluCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The state is read at layout time, so a chapter that reaches state 4 later shows its tick only
  // after another layout pass.
  const bool downloaded = _cellModel && _cellModel->chapterModel && _cellModel->chapterModel->state == 4;
  if (auto finished = finishedView()) finished->setHidden(!downloaded);
}
