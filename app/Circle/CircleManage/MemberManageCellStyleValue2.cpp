/*
 * Extends the person row with a bordered button at the right and passes its taps on. Setting the
 * model fills the inherited name and avatar and tags the button with the person's id; a tap then
 * hands that same model to the delegate. The button's width is also taken off the room for the
 * name, so the two do not overlap.
 */
#include "app/Circle/CircleManage/MemberManageCellStyleValue2.h"

#include "app/Circle/CircleManage/MemberManageDelegate.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kValueButtonWidth = 70;
constexpr double kValueButtonHeight = 30;

}  // namespace

std::shared_ptr<MemberManageCellStyleValue2> MemberManageCellStyleValue2::create(ui::TableViewCellStyle style,
                                                                                 std::string reuseIdentifier) {
  auto cell = std::shared_ptr<MemberManageCellStyleValue2>(new MemberManageCellStyleValue2(style, std::move(reuseIdentifier)));
  // Runs after the shared_ptr exists because initializeUI calls shared_from_this, which fails
  // inside the constructor.
  cell->initializeUI();
  return cell;
}

MemberManageCellStyleValue2::MemberManageCellStyleValue2(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MemberManagePersonCell(style, std::move(reuseIdentifier)) {}

void MemberManageCellStyleValue2::initializeUI() {
  MemberManagePersonCell::initializeUI();
  _revokeButton = ui::Button::create();
  _revokeButton->setTitle(std::string("撤销"));
  _revokeButton->titleLabel()->setFont(graphics::Font::systemFont(13));
  _revokeButton->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  _revokeButton->layer()->setBorderWidth(0.5);
  _revokeButton->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _revokeButton->layer()->setCornerRadius(5);
  // The cell owns the button and the button keeps the handler, so a strong pointer captured here
  // would form a cycle and the cell would never be freed.
  const std::weak_ptr<MemberManageCellStyleValue2> weak =
      std::static_pointer_cast<MemberManageCellStyleValue2>(shared_from_this());
  _revokeButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->revokeButtonDidClick();
  });
  contentView()->addSubview(_revokeButton);
}

void MemberManageCellStyleValue2::makeConstraints() {
  const ui::Rect bounds = contentView()->bounds();
  _revokeButton->setFrame(
      {bounds.width() - 12 - kValueButtonWidth, (bounds.height() - kValueButtonHeight) / 2, kValueButtonWidth,
       kValueButtonHeight});
  MemberManagePersonCell::makeConstraints();
}

double MemberManageCellStyleValue2::nameRightEdge(const foundation::Rect& contentBounds) const {
  // Leaves 12 between name and button. At a width of 320 the name must end at 320 - 12 - 70 - 12 =
  // 226, while the button starts at 238.
  return contentBounds.width() - 12 - kValueButtonWidth - 12;
}

void MemberManageCellStyleValue2::setModel(const std::shared_ptr<MemberManageModel>& model) {
  fill(model);
  // The inherited fill accepts a null model, but the identifier needs a userid to read.
  if (model) _revokeButton->setAccessibilityIdentifier("memberRevokeButton." + model->userid);
}

void MemberManageCellStyleValue2::revokeButtonDidClick() {
  // The delegate may be gone by the time of the tap; without it, or before a model is set, the tap
  // does nothing.
  auto listener = delegate.lock();
  if (listener && model()) listener->memberManageDidClickedRevokeButtonWithModel(model());
}
