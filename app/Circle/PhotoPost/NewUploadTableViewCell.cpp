/*
 * Shows one failed post as a card that sizes itself to its content. The subviews are made once and
 * then filled and placed by setDataModel, which works from top to bottom, so a frame can only be
 * computed after the one above it. The pictures come straight from the post's folder on disk and
 * are decoded at the size their place in the grid needs. The same height rule serves the decoding
 * and the layout. Button taps leave through the two public blocks, so the owner of the card
 * decides what sending again and deleting mean.
 */
#include "app/Circle/PhotoPost/NewUploadTableViewCell.h"

#include <cmath>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SafePath.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// The post's time as the plaza will show it once it is up.
std::string uploadCardTime() {
  return NSDateUility::serverTimeString(foundation::RunLoop::main().now(), "yyyy-MM-dd HH:mm");
}

}  // namespace

// Construction takes two steps because build calls shared_from_this, which needs a shared_ptr that
// already owns the cell; called from the constructor it would throw. The height of 100 only lasts
// until setDataModel computes the real one.
std::shared_ptr<NewUploadTableViewCell> NewUploadTableViewCell::create(double width) {
  auto cell = std::shared_ptr<NewUploadTableViewCell>(new NewUploadTableViewCell(ui::Rect{0, 0, width, 100}));
  cell->build();
  return cell;
}

void NewUploadTableViewCell::build() {
  setBackgroundColor(graphics::Color::rgb255(246, 246, 246));
  _bigView = ui::View::create(bounds());
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);
  _headImageView = ui::ImageView::create(ui::Rect{});
  _bigView->addSubview(_headImageView);
  _nikeNameLabel = ui::Label::create();
  _nikeNameLabel->setFont(graphics::Font::systemFont(13));
  _bigView->addSubview(_nikeNameLabel);
  // The cell owns its buttons and the buttons own their closures, so a strong pointer in a closure
  // would form a cycle and the cell would never be freed.
  auto weak = std::weak_ptr<NewUploadTableViewCell>(std::static_pointer_cast<NewUploadTableViewCell>(shared_from_this()));
  _refreshButton = ui::Button::create();
  if (auto image = graphics::Image::named("icon_upload_again")) _refreshButton->setImage(image);
  _refreshButton->setTitle(std::string("重发"));
  _refreshButton->setTitleColor(graphics::Color::hex(0x51bef7));
  _refreshButton->onClick = [weak](ui::Control& sender) {
    auto self = weak.lock();
    // The block is looked up at the tap, not at build time, so the owner may set or replace it
    // after create; while it is unset the tap does nothing.
    if (self && self->refreshButtonBlock) self->refreshButtonBlock(static_cast<ui::Button&>(sender));
  };
  _bigView->addSubview(_refreshButton);
  _deleteButton = ui::Button::create();
  if (auto image = graphics::Image::named("icon_square_delete")) _deleteButton->setImage(image);
  _deleteButton->setTitle(std::string("删除"));
  _deleteButton->setTitleColor(graphics::Color::hex(0x999999));
  _deleteButton->onClick = [weak](ui::Control& sender) {
    auto self = weak.lock();
    if (self && self->deleteButtonBlock) self->deleteButtonBlock(static_cast<ui::Button&>(sender));
  };
  _bigView->addSubview(_deleteButton);
  _timeLabel = ui::Label::create();
  _timeLabel->setFont(graphics::Font::systemFont(10));
  _timeLabel->setTextColor(graphics::Color::hex(0x5c5c5c));
  _bigView->addSubview(_timeLabel);
  _uploadContentLabel = ui::Label::create();
  _uploadContentLabel->setNumberOfLines(0);
  _uploadContentLabel->setFont(graphics::Font::systemFont(13));
  _uploadContentLabel->setTextColor(graphics::Color::hex(0x757575));
  _bigView->addSubview(_uploadContentLabel);
  _thumbImageView = ui::View::create(ui::Rect{});
  _bigView->addSubview(_thumbImageView);
}

// Returns an empty list when the folder is refused or cannot be listed, and leaves out files that
// do not decode. The pictures keep the order of the directory listing.
std::vector<std::shared_ptr<const graphics::Image>> NewUploadTableViewCell::picturesOf(const std::string& imagePathsStr,
                                                                                       double gridWidth) {
  std::vector<std::shared_ptr<const graphics::Image>> pictures;
  const auto documents = foundation::Sandbox::documentsDirectory();
  const auto folder = foundation::SafePath::join(documents, imagePathsStr);
  // Only the publish screen's picture folders are read.
  if (!folder || !foundation::SafePath::isInside(documents / "test", *folder)) return pictures;
  const auto names = foundation::FileManager::contentsOfDirectory(*folder);
  if (!names) return pictures;
  // One picture fills the grid's width; more take a third of it each.
  const double scale = ui::Screen::mainScreen().scale();
  const double width = names->size() == 1 ? gridWidth : gridWidth / 3;
  const double height = names->size() == 1 ? gridHeight(1, gridWidth) : gridWidth / 3;
  // The decode box is in pixels and rounded up, so the picture is not a fraction of a pixel short
  // of its place. With a grid of 353 points at scale 2 and several pictures, 353 / 3 * 2 = 235.3
  // becomes 236.
  const int boxWidth = static_cast<int>(std::ceil(width * scale));
  const int boxHeight = static_cast<int>(std::ceil(height * scale));
  for (const auto& name : *names) {
    if (auto image = graphics::Image::fromFile(*folder / name, boxWidth, boxHeight)) pictures.push_back(image);
  }
  return pictures;
}

// One picture takes a 674 to 470 shape; more form rows of three squares, each a third of the
// width. For a width of 300 this gives about 209 for one picture, 100 for three, 200 for five and
// 300 for nine. No pictures give 0, which collapses the grid.
double NewUploadTableViewCell::gridHeight(std::size_t count, double width) {
  if (count == 1) return width * 470 / 674;
  if (count == 2 || count == 3) return width / 3;
  if (count >= 4 && count <= 6) return 2 * width / 3;
  if (count >= 7 && count <= 9) return width;
  return 0;
}

// May be called again on the same card: texts and frames are overwritten and the old pictures are
// removed first. The width is taken from the current bounds and kept; only the height follows the
// content.
void NewUploadTableViewCell::setDataModel(const SendDataModel& model) {
  _dataModel = model;
  const double width = bounds().width();
  // The avatar scales with the card: a width of 375 gives a side of about 36.5, and half of that
  // as corner radius makes it a circle.
  const double side = width / 10.28;
  _headImageView->setFrame({8, 8, side, side});
  _headImageView->layer()->setCornerRadius(side / 2);
  _headImageView->setClipsToBounds(true);
  const auto user = UserManager::sharedManager().userModel();
  if (user && !user->head().empty()) net::ImageViewLoader::setImageWithURL(_headImageView, user->head());
  const double nameY = 8 + side / 7;
  _nikeNameLabel->setFrame({8 + side + 10, nameY, 120, 13});
  _nikeNameLabel->setText(user ? user->username() : "");
  _deleteButton->setFrame({width - 11 - 30, nameY, 30, 30});
  _refreshButton->setFrame({_deleteButton->frame().x() - 35, nameY, 30, 30});
  _timeLabel->setFrame({_nikeNameLabel->frame().x(), _nikeNameLabel->frame().maxY() + 5, 120, 11});
  _timeLabel->setText(uploadCardTime());
  _uploadContentLabel->setText(model.contentStr);
  const double textWidth = width - 20;
  // Empty text is given height 0 outright instead of being measured, so the pictures move up under
  // the time. Other text is measured within a height of 3000.
  const double textHeight = model.contentStr.empty() ? 0 : _uploadContentLabel->sizeThatFits({textWidth, 3000}).height;
  _uploadContentLabel->setFrame({15, _timeLabel->frame().maxY() + 8, textWidth, textHeight});

  // The loop runs over a copy of the list, because removing a view from its parent changes the
  // list that subviews returns.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(_thumbImageView->subviews())) old->removeFromSuperview();
  const double grid = width - 22;
  const auto pictures = picturesOf(model.imagePathsStr, grid);
  const double height = gridHeight(pictures.size(), grid);
  // The frame is set even when there are no pictures, since the card's own height is computed from
  // the bottom of this view.
  _thumbImageView->setFrame({11, _uploadContentLabel->frame().maxY() + 8, grid, height});
  if (pictures.size() == 1) {
    auto single = ui::ImageView::create(ui::Rect{0, 0, grid, height});
    single->setContentMode(ui::ContentMode::scaleAspectFill);
    single->setClipsToBounds(true);
    single->setImage(pictures.front());
    _thumbImageView->addSubview(single);
  } else {
    const double cell = grid / 3;
    // The index gives column and row by remainder and quotient of three: picture 4 lands in column
    // 1, row 1. Taking 2 points off each side leaves the gap between neighbours.
    for (std::size_t index = 0; index < pictures.size() && index < 9; ++index) {
      auto picture = ui::ImageView::create(
          ui::Rect{static_cast<double>(index % 3) * cell, static_cast<double>(index / 3) * cell, cell - 2, cell - 2});
      picture->setContentMode(ui::ContentMode::scaleAspectFill);
      picture->setClipsToBounds(true);
      picture->setImage(pictures[index]);
      _thumbImageView->addSubview(picture);
    }
  }
  _bigView->setFrame({0, 0, width, _thumbImageView->frame().maxY() + 5});
  // The origin is left alone and only the size changes, so a container that stacks cards has to
  // read the height after this call.
  setFrame({frame().x(), frame().y(), width, _bigView->frame().height()});
}
