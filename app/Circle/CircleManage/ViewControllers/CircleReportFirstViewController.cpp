/*
 * Supplies the pending-report list with its request, its rows and the actions behind them. A row's
 * tap arrives through the delegate methods with its record; opening first asks the server about
 * the item, while deleting and ignoring send a request and leave the outcome to finishHandling of
 * the base page. The reply handlers are guarded by weak_from_this(), so a request does not keep
 * the page alive.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportFirstViewController.h"

#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/Circle/CircleManage/CircleReportListModel.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<CircleReportFirstViewController> CircleReportFirstViewController::create() {
  return std::shared_ptr<CircleReportFirstViewController>(new CircleReportFirstViewController());
}

void CircleReportFirstViewController::sendListRequest(const std::string& start, MHXfrSuccessBlock success,
                                                      MHXfrFailureBlock failure) {
  MHXfrNetworkAPI::plazaGetReportWaitListByUserid(Value(UserManager::userid()), Value(circleID()), Value(start),
                                                  Value("0"), Value("0"), "", std::move(success), std::move(failure),
                                                  false);
}

// The delegate is set on reused cells as well as new ones. shared_from_this() gives a pointer to a
// base type that is not the delegate interface, hence the dynamic cast across to it.
std::shared_ptr<CircleReportCardCell> CircleReportFirstViewController::rowForTable(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<CircleReportPendingTableViewCell>(
      tableView.dequeueReusableCell(CircleReportPendingTableViewCell::kReuseIdentifier));
  if (!cell) cell = CircleReportPendingTableViewCell::create();
  cell->setDelegate(std::dynamic_pointer_cast<CircleReportPendingDelegate>(shared_from_this()));
  return cell;
}

void CircleReportFirstViewController::circleReportPendingDidClickedThumbImageViewWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (model) openAuthorOf(*model);
}

void CircleReportFirstViewController::circleReportPendingDidClickedWhiteBackgroundViewWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (!model) return;
  if (model->isPost()) {
    openPost(*model);
  } else {
    openComment(*model);
  }
}

// The item is checked first: a page for a deleted item is not opened.
void CircleReportFirstViewController::openPost(const CircleReportListModel& model) {
  // The detail page is prepared now and held by the reply handler, because model is only a
  // reference and may be gone when the reply comes. On a network failure nothing opens and no
  // message is shown.
  auto detail = PlazaPostsDetailTVC::create();
  detail->setWorksID(model.link_id);
  MHXfrNetworkAPI::getPlazaWorkInfoByUserid(
      Value(UserManager::userid()), Value(model.link_id), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, detail](Value& reply) {
                          // Only kPostDeletedCode stops the opening; a reply with any other code
                          // still pushes the page.
                          if (MHXfrReply::hasCode(reply, kPostDeletedCode)) return toast("该帖子已被删除");
                          if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
                        }),
      [](const net::NetError&) {}, false);
}

void CircleReportFirstViewController::openComment(const CircleReportListModel& model) {
  auto detail = PlazaPostsCommentDetailVC::create();
  detail->setMainID(model.link_id);
  // When the ids differ, the reported comment is passed as the start comment under the main one:
  // link_id 12 with target_id 40 opens main comment 12 starting at 40. With equal ids only the
  // main one is set.
  if (model.link_id != model.target_id) detail->setStartCommentID(model.target_id);
  MHXfrNetworkAPI::getPlazaCommentByUserid(
      Value(UserManager::userid()), Value(model.link_id), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, detail](Value& reply) {
                          // Shows the server's own message, or nothing if it is empty, and leaves
                          // the page unopened.
                          if (MHXfrReply::hasCode(reply, kCommentGoneCode)) return toastMessageOf(reply);
                          if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
                        }),
      [](const net::NetError&) {}, false);
}

void CircleReportFirstViewController::circleReportPendingDidClickedDeleteButtonWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (!model) return;
  const unsigned long type =
      model->isPost() ? CircleManageAlertViewController::kDeletePost : CircleManageAlertViewController::kDeleteComment;
  // Nothing is sent until the card is confirmed; cancelling does nothing. The handler holds the
  // record by shared_ptr, so it stays valid even if the list is reloaded while the card is up.
  CircleManageAlertViewController::showCircleManageAlertViewOn(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), type, "", "", "",
      foundation::guard(weak_from_this(), [this, model] { deleteReported(model); }), [] {});
}

void CircleReportFirstViewController::deleteReported(const std::shared_ptr<CircleReportListModel>& model) {
  MHXfrNetworkAPI::plazaApplyReportByUserid(
      Value(UserManager::userid()), Value(model->idStr), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, model](Value& reply) {
                          // finishHandling returns true only for code zero. A report that was
                          // already handled leaves the list too, but returns false, so no
                          // notification is posted for it.
                          if (!finishHandling(reply, model, "删除成功")) return;
                          foundation::debugLog(reply.dump());
                          foundation::NotificationCenter::defaultCenter().post(kRefreshDeletedListNotification);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { toast(UIViewControllerKP_helper::kOfflineText); }),
      false);
}

// Works like deleteReported but without a confirmation and without the notification, so
// finishHandling's result is not needed.
void CircleReportFirstViewController::circleReportPendingDidClickedIgnoreButtonWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (!model) return;
  MHXfrNetworkAPI::plazaPassReportByUserid(
      Value(UserManager::userid()), Value(model->idStr), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this, model](Value& reply) { finishHandling(reply, model, "忽略成功"); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { toast(UIViewControllerKP_helper::kOfflineText); }),
      false);
}
