/*
 * Makes the separator view without a frame; rows place it again on each layout, since its position
 * depends on their height.
 */
#include "app/Circle/CircleManage/MemberManageLine.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/View.h"

std::shared_ptr<ui::View> MemberManageLine::create() {
  auto line = ui::View::create();
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  return line;
}

void MemberManageLine::place(ui::View& line, const foundation::Rect& contentBounds) {
  // In a row 44 high the line starts at 43.5 and ends exactly at 44.
  line.setFrame({0, contentBounds.height() - 0.5, contentBounds.width(), 0.5});
}
