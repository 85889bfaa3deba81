/*
 * Computes a board row's height and rebuilds a cell as a card with picture, title and slogan. Both
 * methods derive their sizes from the table height and the screen width, so they must be given the
 * same table height for the card to fit its row.
 */
#include "app/Ranking/Rank/RankBoardCard.h"

#include <vector>

#include "app/Ranking/RankingRows.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {

bool rankBoardOnPad() { return foundation::Device::current().model() == "iPad"; }

}  // namespace

// The card is a fifth of the table less one unit, with a unit above and below, which adds up to a
// fifth plus one unit. A 600 point table on a 360 point screen gives 130.
double RankBoardCard::rowHeight(double tableHeight) { return tableHeight / 5 + RankingRows::screenWidth() / 36; }

std::shared_ptr<ui::ImageView> RankBoardCard::fill(ui::TableViewCell& cell, double tableHeight,
                                                   const std::string& title, const std::string& slogan) {
  // A reused cell still holds its old card, which would otherwise stay under the new one. The loop
  // walks a copy of the list because removing a view changes the original.
  for (const auto& subview : std::vector(cell.contentView()->subviews())) subview->removeFromSuperview();
  const double width = RankingRows::screenWidth();
  const double unit = width / 36;
  const double cardHeight = tableHeight / 5 - unit;
  auto card = ui::View::create({unit, unit, width - 20, cardHeight});
  card->setBackgroundColor(graphics::Color::clear());
  auto picture = ui::ImageView::create({0, 0, cardHeight * 5 / 3, cardHeight});
  picture->setContentMode(ui::ContentMode::scaleAspectFill);
  picture->setClipsToBounds(true);
  picture->setAccessibilityIdentifier("rankHomePicture");
  card->addSubview(picture);
  const double textLeft = picture->frame().maxX() + unit;
  auto titleLabel = RankingRows::label(rankBoardOnPad() ? 22 : 16, "434343", title);
  titleLabel->setFrame({textLeft, unit * 2 / 3, 100, tableHeight / 15});
  card->addSubview(titleLabel);
  const double sloganTop = titleLabel->frame().maxY();
  auto words = RankingRows::label(rankBoardOnPad() ? 17 : 12, "656565", slogan);
  words->setNumberOfLines(0);
  // The width takes off the gap beside the picture and a third of a unit at the right, so at width
  // 360 the text ends about 3.3 points inside the card.
  words->setFrame({textLeft, sloganTop, card->frame().width() - picture->frame().width() - unit * 4 / 3,
                   cardHeight - unit * 2 / 3 - sloganTop});
  card->addSubview(words);
  cell.contentView()->addSubview(card);
  return picture;
}
