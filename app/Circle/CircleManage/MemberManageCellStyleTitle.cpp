/*
 * Builds a row from one wrapping text label and a thin separator. The factory constructs the cell
 * and creates both subviews before handing it out, so layout never meets a missing one. Each
 * layout pass recomputes the frames from the content view's current bounds. The text itself is set
 * by the caller through the label's accessor.
 */
#include "app/Circle/CircleManage/MemberManageCellStyleTitle.h"

#include "app/Circle/CircleManage/MemberManageLine.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

std::shared_ptr<MemberManageCellStyleTitle> MemberManageCellStyleTitle::create(ui::TableViewCellStyle style,
                                                                               std::string reuseIdentifier) {
  auto cell = std::shared_ptr<MemberManageCellStyleTitle>(new MemberManageCellStyleTitle(style, std::move(reuseIdentifier)));
  cell->initializeUI();
  return cell;
}

MemberManageCellStyleTitle::MemberManageCellStyleTitle(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MemberManageCellStyleTitle::initializeUI() {
  _titleLabel = ui::Label::create();
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _titleLabel->setFont(graphics::Font::systemFont(13));
  _titleLabel->setNumberOfLines(0);
  contentView()->addSubview(_titleLabel);
  _lineView = MemberManageLine::create();
  contentView()->addSubview(_lineView);
}

void MemberManageCellStyleTitle::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  makeConstraints();
}

void MemberManageCellStyleTitle::makeConstraints() {
  const ui::Rect bounds = contentView()->bounds();
  // Taking 24 off the width leaves 12 free on both sides: a row 320 wide gives a label from 12 to
  // 308.
  _titleLabel->setFrame({12, 0, bounds.width() - 24, bounds.height()});
  MemberManageLine::place(*_lineView, bounds);
}
