/*
 * Builds the views of a book row with their fonts and colours but with empty frames. create makes
 * the cell and runs createUI once, which fills the view members and adds them to the content view;
 * the table reaches them through the getters. Only the bottom line is placed here, from rowHeight,
 * so the table has to use that same height for the line to sit on the row's edge.
 */
#include "app/Ranking/Search/LIstCell.h"

#include "app/General/Categorys/UIViewLineView.h"
#include "app/Ranking/RankingRows.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<LIstCell> LIstCell::create(std::string reuseIdentifier) {
  std::shared_ptr<LIstCell> cell(new LIstCell(std::move(reuseIdentifier)));
  cell->createUI();
  return cell;
}

LIstCell::LIstCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

// The width is a double and comes first, so no whole numbers divide each other. At 375 wide: 105 /
// 0.75 = 140, plus 24 is 164, times 0.63 is 103.32.
double LIstCell::rowHeight() { return (RankingRows::screenWidth() * 210 / 750 / 0.75 + 24) * 0.63; }

void LIstCell::createUI() {
  const bool pad = foundation::Device::current().model() == "iPad";
  const double big = pad ? 20 : 15;
  const double small = pad ? 15 : 12;
  _myImageView = ui::ImageView::create(ui::Rect{});
  // Aspect fill can draw beyond the frame, so the cover needs the clipping set next.
  _myImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _myImageView->setClipsToBounds(true);
  _rightTipView = ui::ImageView::create(ui::Rect{});
  _rightTipView->setAccessibilityIdentifier("listBadge");
  _myTitleLabel = RankingRows::label(big, "3e3e3e");
  _myTitleLabel->setAccessibilityIdentifier("listTitle");
  _myAuthorLabel = RankingRows::label(small, "969595");
  _myRenqiNumberLabel = RankingRows::label(small, "ff8711");
  _myChapterCountLabel = RankingRows::label(small, "969595");
  _myUpdateTimeLabel = RankingRows::label(small, "969595");
  // Overrides the left alignment that RankingRows::label gives.
  _myUpdateTimeLabel->setTextAlignment(graphics::TextAlignment::right);
  _myUpdateTimeLabel->setAccessibilityIdentifier("listUpdateTime");
  _myDetailLabel = RankingRows::label(small, "969595");
  _myDetailLabel->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  const double width = RankingRows::screenWidth();
  // Inset by 10 at both sides: at 375 wide it is 355 long and lies at 103.07.
  _lineView = UIViewLineView::createLineViewWithXYWidth(10, rowHeight() - 0.25, width - 20);
  // The casts give the braced list one element type. Its order is the stacking order, so the badge
  // lies over the cover.
  for (const auto& view : {std::static_pointer_cast<ui::View>(_myImageView),
                           std::static_pointer_cast<ui::View>(_rightTipView),
                           std::static_pointer_cast<ui::View>(_myTitleLabel),
                           std::static_pointer_cast<ui::View>(_myAuthorLabel),
                           std::static_pointer_cast<ui::View>(_myRenqiNumberLabel),
                           std::static_pointer_cast<ui::View>(_myChapterCountLabel),
                           std::static_pointer_cast<ui::View>(_myUpdateTimeLabel),
                           std::static_pointer_cast<ui::View>(_myDetailLabel), _lineView}) {
    contentView()->addSubview(view);
  }
}
