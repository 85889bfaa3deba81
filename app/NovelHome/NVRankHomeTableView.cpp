/*
 * Builds the rank board's rows from _rankTypeArray, which the count, cell and tap callbacks read
 * by row index. create() wires the table to itself, and the table then asks for counts, heights
 * and cells. Sizes derive from the screen width, and rowHeight() serves both the height callback
 * and the card drawn in a cell, so the two agree. A reused cell is just a container: each request
 * empties it and adds a new card.
 */
#include "app/NovelHome/NVRankHomeTableView.h"

#include <map>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Affects the font sizes only; the positions scale with the screen width on both kinds of device.
bool rankBoardOnPad() { return foundation::Device::current().model() == "iPad"; }

}  // namespace

// The table becomes its own data source and delegate here, not in the constructor, because the
// shared_ptr passed on does not exist until construction is over.
std::shared_ptr<NVRankHomeTableView> NVRankHomeTableView::create(const ui::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<NVRankHomeTableView> board(new NVRankHomeTableView(frame, style));
  board->setDataSource(board);
  board->setDelegate(board);
  board->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto header = ui::View::create({0, 0, ui::Screen::mainScreen().bounds().width(), 4});
  header->setBackgroundColor(graphics::Color::clear());
  board->setTableHeaderView(header);
  return board;
}

NVRankHomeTableView::NVRankHomeTableView(const ui::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {}

// A screen 360 wide gives rows 120 high.
double NVRankHomeTableView::rowHeight(double screenWidth) { return screenWidth * 240 / 720; }

std::string NVRankHomeTableView::tagline(const std::string& rank_id) {
  static const std::map<std::string, std::string> kTaglines{
      {"0", "全是突破天际的神作~天际好可怜 (´・ω・｀)"},
      {"1", "大大们请务必收下我的膝盖~(シ_ _)シ"},
      {"2", "入坑是件幸福又痛苦的事啊!ㄟ(▔,▔)ㄏ"},
      {"3", "少女心收割机运作开始!嗡~嗡~嗡٩( º﹃º٩ )"},
      {"4", "请不要戴着战斗力探测器查看，会炸的！ヾ(●﹏●)ノ"},
      {"5", "土豪，你还缺手下吗？会卖萌的那种！|･ω･｀)"},
  };
  // Ids match as whole strings, so "1" finds a line while "01" gives an empty one.
  const auto found = kTaglines.find(rank_id);
  return found == kTaglines.end() ? "" : found->second;
}

long NVRankHomeTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_rankTypeArray.size());
}

std::shared_ptr<ui::TableViewCell> NVRankHomeTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto cell = tableView.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kCellIdentifier);
  // The row is built anew each time: nothing of an earlier board stays.
  for (const auto& subview : std::vector(cell->contentView()->subviews())) subview->removeFromSuperview();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  // The cast turns a negative row into a huge number, so one comparison rejects both ends; such a
  // row gets a bare cell.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _rankTypeArray.size()) return cell;
  const auto& board = _rankTypeArray[row];
  const double height = rowHeight(width);
  const double unit = width / 36;
  auto card = ui::View::create({0, 0, tableView.bounds().width(), height});
  card->setBackgroundColor(graphics::Color::whiteColor());
  // At width 360 the picture is 164 by about 97, placed at x 12.5 and y 10, which leaves about 13
  // of the 120-high row below it.
  const double pictureWidth = width / 2.1951219512195124;
  auto picture = ui::ImageView::create({width / 28.8, unit, pictureWidth, pictureWidth / 1.6903553299492386});
  picture->setClipsToBounds(true);
  UIImageViewWebImageClip::setImageWithURLStr(*picture, board->pictureURL(), graphics::Image::named("icon_cover_home01"),
                                              4, 0.5, UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              picture->frame().size);
  card->addSubview(picture);
  const bool pad = rankBoardOnPad();
  auto name = ui::Label::create(
      {picture->frame().maxX() + 0.75 * unit, unit + 10, 100, picture->frame().height() / 3});
  name->setText(board->rank_name);
  name->setFont(graphics::Font::systemFont(pad ? 22 : 16));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("434343"));
  card->addSubview(name);
  // The 10 taken off here cancels the 10 added to the name's top. The name takes a third of the
  // picture's height and the tagline two thirds, so the tagline's frame ends level with the
  // picture's bottom edge.
  auto words = ui::Label::create({name->frame().x(), name->frame().maxY() - 10,
                                  card->frame().width() - pictureWidth - 3 * unit, picture->frame().height() * 2 / 3});
  words->setText(tagline(board->rank_id));
  words->setNumberOfLines(0);
  words->setFont(graphics::Font::systemFont(pad ? 17 : 13));
  words->setTextColor(UIColorUtilitys::changeColorToRGB("656565"));
  words->setAccessibilityIdentifier("rankBoardTagline");
  card->addSubview(words);
  // Replaces the separators switched off in create(). At width 360 it runs from x 7.5 for 352.5,
  // up to the right edge.
  card->addSubview(UIViewLineView::createLineViewWithXYWidth(width / 28.8 - 5, height - 1, width - width / 28.8 + 5));
  cell->contentView()->addSubview(card);
  return cell;
}

double NVRankHomeTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return rowHeight(ui::Screen::mainScreen().bounds().width());
}

void NVRankHomeTableView::didSelectRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _rankTypeArray.size()) return;
  // Keeps the table alive until the block returns, even if the block drops its last other owner.
  auto protector = sharedView();
  // Calling an empty std::function would throw, so a table without a block ignores taps.
  if (didSelectBlock) didSelectBlock(_rankTypeArray[row], indexPath.row);
}
