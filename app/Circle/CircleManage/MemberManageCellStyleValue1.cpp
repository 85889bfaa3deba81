/*
 * Shows one person with the views, layout and filling inherited from the person row, adding just
 * the choice of whether the separator is visible.
 */
#include "app/Circle/CircleManage/MemberManageCellStyleValue1.h"

#include "platform/ui/View.h"

std::shared_ptr<MemberManageCellStyleValue1> MemberManageCellStyleValue1::create(ui::TableViewCellStyle style,
                                                                                 std::string reuseIdentifier) {
  auto cell = std::shared_ptr<MemberManageCellStyleValue1>(new MemberManageCellStyleValue1(style, std::move(reuseIdentifier)));
  cell->initializeUI();
  return cell;
}

MemberManageCellStyleValue1::MemberManageCellStyleValue1(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MemberManagePersonCell(style, std::move(reuseIdentifier)) {}

void MemberManageCellStyleValue1::setModel(const std::shared_ptr<MemberManageModel>& model) {
  fill(model);
  // Assigned on each fill, not just for the last row, so a reused cell gets its separator back.
  lineView()->setHidden(isLastCell);
}
