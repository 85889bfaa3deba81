#include "app/NovelHome/NVRankHomeTableView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Home/HomeCover.h"
#include "app/NovelHome/NVHomeRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr long kRankBoardPictureTag = 31;
constexpr long kRankBoardNameTag = 32;
constexpr double kRankBoardMargin = 10;

// A row: the board's picture across the row, its name on a band at the bottom.
std::shared_ptr<ui::TableViewCell> makeRankBoardCell(double width, double height) {
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, NVRankHomeTableView::kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  auto picture = HomeCover::makeCoverView();
  picture->setTag(kRankBoardPictureTag);
  picture->setFrame({kRankBoardMargin, kRankBoardMargin / 2, width - 2 * kRankBoardMargin, height - kRankBoardMargin});
  auto name = ui::Label::create({0, picture->frame().height() - 30, picture->frame().width(), 30});
  name->setTag(kRankBoardNameTag);
  name->setFont(graphics::Font::boldSystemFont(15));
  name->setTextColor(graphics::Color::whiteColor());
  name->setTextAlignment(graphics::TextAlignment::center);
  name->setBackgroundColor(UIColorUtilitys::changeColorToRGB("000000", 0.35));
  picture->addSubview(name);
  cell->contentView()->addSubview(picture);
  return cell;
}

}  // namespace

std::shared_ptr<NVRankHomeTableView> NVRankHomeTableView::create(const ui::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<NVRankHomeTableView> board(new NVRankHomeTableView(frame, style));
  board->setDataSource(board);
  board->setDelegate(board);
  return board;
}

NVRankHomeTableView::NVRankHomeTableView(const ui::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {}

double NVRankHomeTableView::rowHeight(double screenWidth) { return screenWidth * 180 / 720; }

long NVRankHomeTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_rankTypeArray.size());
}

std::shared_ptr<ui::TableViewCell> NVRankHomeTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto cell = tableView.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = makeRankBoardCell(width, rowHeight(width));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _rankTypeArray.size()) return cell;
  const auto& board = _rankTypeArray[row];
  auto picture = std::static_pointer_cast<ui::ImageView>(cell->viewWithTag(kRankBoardPictureTag));
  HomeCover::load(picture, board->pictureURL());
  std::static_pointer_cast<ui::Label>(cell->viewWithTag(kRankBoardNameTag))->setText(board->rank_name);
  return cell;
}

double NVRankHomeTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return rowHeight(ui::Screen::mainScreen().bounds().width());
}

void NVRankHomeTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _rankTypeArray.size()) return;
  auto protector = sharedView();
  if (didSelectBlock) didSelectBlock(_rankTypeArray[row]);
}
