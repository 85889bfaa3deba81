/*
 * Builds a reply table with the look shared by thread screens and returns it without data or
 * blocks.
 */
#include "app/Comments/KPComments/CommentThreadReplyTable.h"

#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Screen.h"

namespace CommentThreadReplyTable {

std::shared_ptr<CommentReplyTableView> make(const std::string& accessibilityIdentifier) {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // On a 375 by 667 screen the table is 375 by 553.
  auto table = CommentReplyTableView::create({0, 0, screen.width(), screen.height() - 50 - 64});
  table->setAccessibilityIdentifier(accessibilityIdentifier);
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f3f3f3"));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  auto footerView = ui::View::create();
  footerView->setBackgroundColor(graphics::Color::clear());
  table->setTableFooterView(footerView);
  table->setBounces(true);
  // Needed because a new table shows its header by default; hiding it also removes the tap that
  // runs refreshPreData.
  table->setIsTopBtnHide(true);
  return table;
}

}  // namespace CommentThreadReplyTable
