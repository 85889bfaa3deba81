/*
 * Builds an action sheet whose moderation rows each send one request and pass its reply on. The
 * factory stores the ids and adds the rows, show() presents the sheet, and a tapped row goes
 * through choose(), which sends the request, to deliver(), which picks the delegate method.
 * Ownership moves along with this: _showing holds the sheet while it is up, a queued block holds
 * it just after it has gone, and the request's callbacks hold it until the reply.
 */
#include "app/Circle/CircleManage/CirclePostSheetViewController.h"

#include "app/Circle/CircleManage/CircleSheetPresenter.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/NetError.h"
#include "platform/ui/AlertAction.h"

using foundation::Value;

std::shared_ptr<CirclePostSheetViewController> CirclePostSheetViewController::showPostCommentSheetWithUserid(
    const std::string& userid, unsigned long type, const std::string& circleID, const std::string& postID) {
  auto sheet = std::shared_ptr<CirclePostSheetViewController>(new CirclePostSheetViewController());
  sheet->_circleID = circleID;
  sheet->_postID = postID;
  // The rows are added here and not in the constructor, because addRow() takes a weak pointer to
  // the sheet, which needs the shared_ptr to exist first.
  sheet->build(userid, type != 0);
  return sheet;
}

CirclePostSheetViewController::CirclePostSheetViewController()
    : ui::AlertController("", ui::AlertControllerStyle::actionSheet) {}

void CirclePostSheetViewController::build(const std::string& userid, bool pinned) {
  addRow(pinned ? kUnpinTitle : kPinTitle, pinned ? Row::unpin : Row::pin);
  if (userid != UserManager::userid()) {
    addRow(kBan15Title, Row::ban15);
    addRow(kBan1Title, Row::ban1);
  }
  addRow(kDeleteTitle, Row::remove);
  // Cancel sends nothing, but says so when the network is down.
  addAction(ui::AlertAction::create(kCancelTitle, ui::AlertActionStyle::cancel,
                                    [](ui::AlertAction&) { CircleSheetPresenter::refusesWhenOffline(); }));
}

void CirclePostSheetViewController::addRow(const std::string& title, Row row) {
  // Weak, because the sheet stores the action: a strong pointer in its handler would be a cycle
  // that keeps the sheet alive for good.
  std::weak_ptr<ui::ViewController> weakSheet = sharedController();
  addAction(ui::AlertAction::create(title, ui::AlertActionStyle::defaultStyle, [weakSheet, row](ui::AlertAction&) {
    if (auto sheet = std::static_pointer_cast<CirclePostSheetViewController>(weakSheet.lock())) sheet->choose(row);
  }));
}

void CirclePostSheetViewController::show() {
  // Only a sheet that was really presented holds itself; without a screen there is no closing, and
  // so no viewDidDisappear() to let go of it.
  if (CircleSheetPresenter::present(sharedController())) {
    _showing = std::static_pointer_cast<CirclePostSheetViewController>(sharedController());
  }
}

void CirclePostSheetViewController::viewDidDisappear(bool animated) {
  ui::AlertController::viewDidDisappear(animated);
  // The chosen row runs right after the sheet has gone: keep it that long.
  foundation::dispatch::main().async([keep = std::move(_showing)] {});
}

std::shared_ptr<ui::ViewController> CirclePostSheetViewController::getCurrentVC() {
  return CircleSheetPresenter::getCurrentVC();
}

void CirclePostSheetViewController::choose(Row row) {
  if (CircleSheetPresenter::refusesWhenOffline()) return;
  // The request keeps the sheet until its reply has reached the delegate.
  auto sheet = std::static_pointer_cast<CirclePostSheetViewController>(sharedController());
  auto done = [sheet, row](Value& reply) { sheet->deliver(row, reply); };
  // Only a reply reaches deliver(); the delegate hears nothing of a failed request.
  auto failed = [sheet](const net::NetError&) {};
  const Value userid(UserManager::userid());
  const Value none("0");
  switch (row) {
    case Row::pin:
      MHXfrNetworkAPI::setNoticeByUserid(userid, Value(_circleID), Value(_postID), none, none, "", done, failed, false);
      return;
    case Row::unpin:
      MHXfrNetworkAPI::outNoticeByUserid(userid, Value(_circleID), Value(_postID), none, none, "", done, failed, false);
      return;
    case Row::ban15:
    case Row::ban1:
    case Row::remove: {
      // One request serves three rows, told apart by the number of days: ban15 sends "15", ban1
      // sends "1" and the plain deletion sends "0".
      const char* day = row == Row::ban15 ? "15" : row == Row::ban1 ? "1" : "0";
      MHXfrNetworkAPI::addProhibitByUserid(userid, Value("0"), Value(_postID), Value(day), none, none, "", done, failed,
                                           false);
      return;
    }
  }
}

void CirclePostSheetViewController::deliver(Row row, const Value& reply) const {
  // The delegate may have gone while the request was pending; the reply is then dropped.
  auto target = delegate.lock();
  if (!target) return;
  switch (row) {
    case Row::pin: target->circlePostSheetSetAnnouncementWithReturnData(reply); return;
    case Row::unpin: target->circlePostSheetUnsetAnnouncementWithReturnData(reply); return;
    case Row::ban15: target->circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(reply, _postID); return;
    case Row::ban1: target->circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(reply, _postID); return;
    case Row::remove: target->circlePostSheetChooseDeleteWithReturnData(reply, _postID); return;
  }
}

void CirclePostSheetViewController::viewWillDisappear(bool animated) {
  ui::AlertController::viewWillDisappear(animated);
  foundation::debugLog("CirclePostSheetViewController viewWillDisappear");
  // Told at each closing, after cancel too, so it does not mean that a row was chosen.
  if (auto target = delegate.lock()) target->circlePostSheetWillDisappear();
}
