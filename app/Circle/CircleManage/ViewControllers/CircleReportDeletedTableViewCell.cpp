/*
 * Adds a restore button to the shared report card and passes taps on avatar, card and button to a
 * weakly held delegate. The record is read from model() at the moment of the tap, so a reused cell
 * reports the one it shows now. Without a living delegate a tap does nothing.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportDeletedTableViewCell.h"

#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"

std::shared_ptr<CircleReportDeletedTableViewCell> CircleReportDeletedTableViewCell::create() {
  // Construction has two steps because build uses weak_from_this(), which works only once the
  // shared_ptr owns the cell.
  auto cell = std::shared_ptr<CircleReportDeletedTableViewCell>(new CircleReportDeletedTableViewCell());
  cell->build();
  return cell;
}

CircleReportDeletedTableViewCell::CircleReportDeletedTableViewCell() : CircleReportCardCell(kReuseIdentifier) {}

void CircleReportDeletedTableViewCell::build() {
  initializeUI();
  // initializeUI has to come first, since the button is added to the card it creates.
  _renewButton = addCardButton("icon_circle_renew", "恢复", "reportRenewButton");
  _renewButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                            auto delegate = _delegate.lock();
                            if (delegate) delegate->circleReportDeletedDidClickedRenewButtonWithModel(model());
                          }));
}

void CircleReportDeletedTableViewCell::layoutCardButtons() { placeAtCardFoot(*_renewButton, false); }

void CircleReportDeletedTableViewCell::thumbImageViewDidClick() {
  if (auto delegate = _delegate.lock()) delegate->circleReportDeletedDidClickedThumbImageViewWithModel(model());
}

void CircleReportDeletedTableViewCell::whiteBackgroundViewDidClick() {
  if (auto delegate = _delegate.lock()) delegate->circleReportDeletedDidClickedWhiteBackgroundViewWithModel(model());
}
