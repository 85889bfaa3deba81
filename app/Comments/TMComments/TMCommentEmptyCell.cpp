/*
 * Builds a table row with a centred picture and one line of text below it, inviting the reader to
 * write the first comment.
 */
#include "app/Comments/TMComments/TMCommentEmptyCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

TMCommentEmptyCell::TMCommentEmptyCell(ui::TableViewCellStyle style, const std::string& identifier)
    : ui::TableViewCell(style, identifier) {}

// Fills the subviews before handing the cell out, so iconView and title are set for whoever
// receives it.
std::shared_ptr<TMCommentEmptyCell> TMCommentEmptyCell::create(ui::TableViewCellStyle style,
                                                               const std::string& identifier) {
  std::shared_ptr<TMCommentEmptyCell> cell(new TMCommentEmptyCell(style, identifier));
  cell->setupSubviews();
  return cell;
}

void TMCommentEmptyCell::setupSubviews() {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  iconView = ui::ImageView::create(graphics::Image::named("icon_comment_empty"));
  iconView->setFrame({0, 36, 136, 120});
  // Centres the picture across the screen and replaces the x of 0 above; the vertical centre is
  // passed back unchanged.
  iconView->setCenter({screenWidth / 2, iconView->frame().midY()});
  iconView->setContentMode(ui::ContentMode::scaleAspectFit);
  contentView()->addSubview(iconView);

  title = ui::Label::create();
  // Starts at 36 + 120 + 10 = 166 and ends at 176, inside the 199 the controller gives this row.
  title->setFrame({10, iconView->frame().maxY() + 10, screenWidth - 20, 10});
  title->setText("这里空空的~快去组成评论吧");
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setFont(graphics::Font::systemFont(13));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  contentView()->addSubview(title);
}
