/*
 * Adds the delete and ignore buttons to the shared report card and passes taps on them, on the
 * avatar and on the card to the delegate, each with the row's record. The delegate is held weakly,
 * so a tap that comes after it has gone does nothing.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportPendingTableViewCell.h"

#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"

std::shared_ptr<CircleReportPendingTableViewCell> CircleReportPendingTableViewCell::create() {
  auto cell = std::shared_ptr<CircleReportPendingTableViewCell>(new CircleReportPendingTableViewCell());
  // Runs after construction because build() uses weak_from_this(), which is still empty inside a
  // constructor.
  cell->build();
  return cell;
}

CircleReportPendingTableViewCell::CircleReportPendingTableViewCell() : CircleReportCardCell(kReuseIdentifier) {}

void CircleReportPendingTableViewCell::build() {
  initializeUI();
  _deleteButton = addCardButton("icon_circle_delete", "删除", "reportDeleteButton");
  // The record is read at the tap and not captured here, so a reused row reports the one it holds
  // by then. The cell owns the button, so the callback refers back only weakly; a strong capture
  // would make a cycle.
  _deleteButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                             auto delegate = _delegate.lock();
                             if (delegate) delegate->circleReportPendingDidClickedDeleteButtonWithModel(model());
                           }));
  _ignoreButton = addCardButton("icon_circle_ingore", "忽略", "reportIgnoreButton");
  _ignoreButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                             auto delegate = _delegate.lock();
                             if (delegate) delegate->circleReportPendingDidClickedIgnoreButtonWithModel(model());
                           }));
}

// Dereferences both buttons, so build() must have made them before the first layout.
void CircleReportPendingTableViewCell::layoutCardButtons() {
  placeAtCardFoot(*_deleteButton, true);
  placeAtCardFoot(*_ignoreButton, false);
}

void CircleReportPendingTableViewCell::thumbImageViewDidClick() {
  if (auto delegate = _delegate.lock()) delegate->circleReportPendingDidClickedThumbImageViewWithModel(model());
}

void CircleReportPendingTableViewCell::whiteBackgroundViewDidClick() {
  if (auto delegate = _delegate.lock()) delegate->circleReportPendingDidClickedWhiteBackgroundViewWithModel(model());
}
