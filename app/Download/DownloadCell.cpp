/*
 * Builds a chapter row once and repaints it from whatever model it is given later. The check box,
 * the downloaded mark and the activity indicator share one rectangle, so the layout pass hides the
 * ones that don't apply. Setting a model writes the name at once but only requests a layout pass,
 * and that pass is where the chapter's state and the model's edit state are read. A later change
 * to either state therefore needs another layout pass before it shows.
 */
#include "app/Download/DownloadCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Download/DownloadHeaderModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<DownloadCell> DownloadCell::create(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<DownloadCell>(new DownloadCell(style, reuseIdentifier));
  cell->createUI();
  return cell;
}

DownloadCell::DownloadCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void DownloadCell::createUI() {
  setBackgroundColor(graphics::Color::whiteColor());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto content = contentView();
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // The label ends where the box begins: on a 320 wide screen it runs from 27 to 281, and the box
  // starts at 320 - 39 = 281.
  auto name = ui::Label::create({27, 0, width - 66, kRowHeight});
  name->setFont(graphics::Font::systemFont(14));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("8a8583"));
  content->addSubview(name);
  _nameLabel = name;

  // With a height of 23, the top at 9 leaves 9 below as well in the 41 high row.
  const ui::Rect box{width - 39, 9, 23, 23};
  auto check = ui::Button::create(box);
  check->setAccessibilityIdentifier("novelChapterCheck");
  // The button only displays the tick. With interaction off, a tap on it goes to the row instead.
  check->setUserInteractionEnabled(false);
  check->setImage(graphics::Image::named("nv_icon_shuqian_kuang1"));
  check->setImage(graphics::Image::named("nv_icon_shuqian_kuang2"), ui::ControlState::selected);
  content->addSubview(check);
  _downloadBtn = check;

  auto finished = ui::ImageView::create(box);
  finished->setAccessibilityIdentifier("novelChapterDownloaded");
  finished->setImage(graphics::Image::named("nv_icon_shuqian_gou"));
  finished->setContentMode(ui::ContentMode::scaleAspectFit);
  finished->setHidden(true);
  content->addSubview(finished);
  _finishedView = finished;

  auto indicator = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::gray);
  indicator->setFrame(box);
  indicator->setHidden(true);
  content->addSubview(indicator);
  _indicator = indicator;
}

void DownloadCell::setCellModel(std::shared_ptr<DownloadCellModel> model) {
  _cellModel = std::move(model);
  if (auto name = nameLabel()) {
    // A missing model or chapter gives an empty text, so a reused row does not keep the previous
    // chapter's name.
    name->setText(_cellModel && _cellModel->chapterModel ? _cellModel->chapterModel->chapterName : "");
  }
  setNeedsLayout();
}

void DownloadCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!_cellModel || !_cellModel->chapterModel) return;
  auto check = downloadBtn();
  auto finished = finishedView();
  auto spinner = indicator();
  // The chapter's own state comes first, and the edit state counts only in the default branch.
  // States 1 and 2 differ in whether the indicator is animated.
  switch (_cellModel->chapterModel->state) {
    case 1:
      spinner->setHidden(false);
      spinner->stopAnimating();
      finished->setHidden(true);
      check->setHidden(true);
      break;
    case 2:
      spinner->setHidden(false);
      spinner->startAnimating();
      finished->setHidden(true);
      check->setHidden(true);
      break;
    case 4:
      finished->setHidden(false);
      spinner->stopAnimating();
      spinner->setHidden(true);
      check->setHidden(true);
      break;
    default:
      spinner->stopAnimating();
      spinner->setHidden(true);
      finished->setHidden(true);
      // Edit state 2 shows a ticked box, 1 an empty one and 0 none. A chapter in state 0 with edit
      // state 1 thus gets an empty box, while one in state 4 keeps its mark whatever the edit
      // state is.
      if (_cellModel->editState == 2) {
        check->setHidden(false);
        check->setSelected(true);
      } else if (_cellModel->editState == 1) {
        check->setHidden(false);
        check->setSelected(false);
      } else if (_cellModel->editState == 0) {
        check->setHidden(true);
      }
      break;
  }
}
