/*
 * Offers the moderation choices for one comment and carries out the chosen one. The factory stores
 * the comment id and builds the rows; show() presents the sheet and makes it hold itself. A chosen
 * row calls choose(), which sends the request, and deliver() passes the reply to the delegate
 * method that fits the day string. That string is both the request's value and the key for picking
 * the method, so build() and deliver() must agree on it.
 */
#include "app/Circle/CircleManage/CircleCommentSheetViewController.h"

#include "app/Circle/CircleManage/CircleSheetPresenter.h"
#include "app/Circle/CircleManage/CirclePostSheetViewController.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/NetError.h"
#include "platform/ui/AlertAction.h"

using foundation::Value;

std::shared_ptr<CircleCommentSheetViewController> CircleCommentSheetViewController::showCircleCommentSheetWithUserid(
    const std::string& userid, const std::string& commentID) {
  auto sheet = std::shared_ptr<CircleCommentSheetViewController>(new CircleCommentSheetViewController());
  sheet->_commentID = commentID;
  // Rows are added after construction because addRow() needs sharedController(), which depends on
  // a shared owner.
  sheet->build(userid);
  return sheet;
}

CircleCommentSheetViewController::CircleCommentSheetViewController()
    : ui::AlertController("", ui::AlertControllerStyle::actionSheet) {}

void CircleCommentSheetViewController::build(const std::string& userid) {
  if (userid != UserManager::userid()) {
    addRow(CirclePostSheetViewController::kBan15Title, "15");
    addRow(CirclePostSheetViewController::kBan1Title, "1");
  }
  addRow(CirclePostSheetViewController::kDeleteTitle, "0");
  addAction(ui::AlertAction::create(CirclePostSheetViewController::kCancelTitle, ui::AlertActionStyle::cancel,
                                    [](ui::AlertAction&) { CircleSheetPresenter::refusesWhenOffline(); }));
}

void CircleCommentSheetViewController::addRow(const std::string& title, const std::string& day) {
  // The sheet owns its actions, so a strong pointer in the handler would form a cycle and the
  // sheet would never be freed.
  std::weak_ptr<ui::ViewController> weakSheet = sharedController();
  addAction(ui::AlertAction::create(title, ui::AlertActionStyle::defaultStyle, [weakSheet, day](ui::AlertAction&) {
    if (auto sheet = std::static_pointer_cast<CircleCommentSheetViewController>(weakSheet.lock())) sheet->choose(day);
  }));
}

void CircleCommentSheetViewController::show() {
  if (CircleSheetPresenter::present(sharedController())) {
    // Set only when presenting succeeded; otherwise viewDidDisappear() might never come to release
    // the self-reference.
    _showing = std::static_pointer_cast<CircleCommentSheetViewController>(sharedController());
  }
}

void CircleCommentSheetViewController::viewDidDisappear(bool animated) {
  ui::AlertController::viewDidDisappear(animated);
  // The chosen row runs right after the sheet has gone: keep it that long.
  foundation::dispatch::main().async([keep = std::move(_showing)] {});
}

std::shared_ptr<ui::ViewController> CircleCommentSheetViewController::getCurrentVC() {
  return CircleSheetPresenter::getCurrentVC();
}

void CircleCommentSheetViewController::choose(const std::string& day) {
  if (CircleSheetPresenter::refusesWhenOffline()) return;
  // The request keeps the sheet until its reply has reached the delegate.
  auto sheet = std::static_pointer_cast<CircleCommentSheetViewController>(sharedController());
  // Both callbacks capture the sheet, so it outlives its closing while the request is pending.
  MHXfrNetworkAPI::addProhibitByUserid(
      Value(UserManager::userid()), Value("1"), Value(_commentID), Value(day), Value("0"), Value("0"), "",
      [sheet, day](Value& reply) { sheet->deliver(day, reply); }, [sheet](const net::NetError&) {}, false);
}

void CircleCommentSheetViewController::deliver(const std::string& day, const Value& reply) const {
  // The delegate is looked up when the reply arrives; if it has gone by then, the reply is
  // dropped.
  auto target = delegate.lock();
  if (!target) return;
  if (day == "15") target->circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(reply, _commentID);
  if (day == "1") target->circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(reply, _commentID);
  if (day == "0") target->circleCommentSheetChooseDeleteWithReturnData(reply, _commentID);
}

// Tells the delegate about closing by cancel as well as by a row. For a chosen row this comes
// before the reply, so the delegate must not take it as the end of the action.
void CircleCommentSheetViewController::viewWillDisappear(bool animated) {
  ui::AlertController::viewWillDisappear(animated);
  if (auto target = delegate.lock()) target->circleCommentSheetWillDisappear();
}
