/*
 * Builds a text row with a small coloured count badge near its right edge. The factory creates the
 * title, the badge and the separator right after construction, and each layout pass places them
 * from the content view's bounds. Nothing here sets the title or the count; callers write both
 * through the label accessors.
 */
#include "app/Circle/CircleManage/MemberManageCellStyleTitleValue.h"

#include "app/Circle/CircleManage/MemberManageLine.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kBadgeWidth = 40;
constexpr double kBadgeHeight = 20;

}  // namespace

std::shared_ptr<MemberManageCellStyleTitleValue> MemberManageCellStyleTitleValue::create(ui::TableViewCellStyle style,
                                                                                         std::string reuseIdentifier) {
  auto cell = std::shared_ptr<MemberManageCellStyleTitleValue>(
      new MemberManageCellStyleTitleValue(style, std::move(reuseIdentifier)));
  cell->initializeUI();
  return cell;
}

MemberManageCellStyleTitleValue::MemberManageCellStyleTitleValue(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MemberManageCellStyleTitleValue::initializeUI() {
  _titleLabel = ui::Label::create();
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _titleLabel->setFont(graphics::Font::systemFont(13));
  _titleLabel->setNumberOfLines(0);
  contentView()->addSubview(_titleLabel);
  _appleyNumLabel = ui::Label::create();
  _appleyNumLabel->setAccessibilityIdentifier("memberApplyCount");
  _appleyNumLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff8c8c"));
  _appleyNumLabel->setTextColor(graphics::Color::whiteColor());
  _appleyNumLabel->setFont(graphics::Font::systemFont(12));
  _appleyNumLabel->setTextAlignment(graphics::TextAlignment::center);
  // Half of kBadgeHeight, which rounds the short ends into semicircles; change the two together.
  _appleyNumLabel->layer()->setCornerRadius(10);
  // Keeps the background fill inside the rounded corners.
  _appleyNumLabel->setClipsToBounds(true);
  // Added after the title because their frames overlap: the later subview is drawn on top, so the
  // badge stays visible over a long text.
  contentView()->addSubview(_appleyNumLabel);
  _lineView = MemberManageLine::create();
  contentView()->addSubview(_lineView);
}

void MemberManageCellStyleTitleValue::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  makeConstraints();
}

void MemberManageCellStyleTitleValue::makeConstraints() {
  const ui::Rect bounds = contentView()->bounds();
  // The title keeps the full width; the badge lies over its right end.
  _titleLabel->setFrame({12, 0, bounds.width() - 24, bounds.height()});
  // In a 320 by 44 row the badge starts at x 320 - 12 - 40 = 268 and y (44 - 20) / 2 = 12, so it
  // ends 12 short of the right edge.
  _appleyNumLabel->setFrame({bounds.width() - 12 - kBadgeWidth, (bounds.height() - kBadgeHeight) / 2, kBadgeWidth,
                             kBadgeHeight});
  MemberManageLine::place(*_lineView, bounds);
}
