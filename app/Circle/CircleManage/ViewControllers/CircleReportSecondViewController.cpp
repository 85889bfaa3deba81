/*
 * Supplies the shared report list with the items deleted through reports and restores them on
 * request. The base class asks this one for the list request and for the rows, and each row gets
 * the page as its delegate. A restore tap comes back through that delegate, goes out as a request,
 * and its reply ends in finishHandling, which decides whether the row stays.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportSecondViewController.h"

#include "app/Circle/CircleManage/CircleReportListModel.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportFirstViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetError.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<CircleReportSecondViewController> CircleReportSecondViewController::create() {
  return std::shared_ptr<CircleReportSecondViewController>(new CircleReportSecondViewController());
}

void CircleReportSecondViewController::viewDidLoad() {
  CircleReportListPage::viewDidLoad();
  // Observing starts only when the view loads. A notification sent before that is not seen here,
  // but the list request made on loading fetches the current list anyway.
  _refreshObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      CircleReportFirstViewController::kRefreshDeletedListNotification,
      foundation::guard(weak_from_this(), [this](const auto&) { refreshList(); }));
}

void CircleReportSecondViewController::refreshList() { reloadFirstPage(); }

void CircleReportSecondViewController::sendListRequest(const std::string& start, MHXfrSuccessBlock success,
                                                       MHXfrFailureBlock failure) {
  MHXfrNetworkAPI::plazaGetReportDelListByUserid(Value(UserManager::userid()), Value(circleID()), Value(start),
                                                 Value("0"), Value("0"), "", std::move(success), std::move(failure),
                                                 false);
}

std::shared_ptr<CircleReportCardCell> CircleReportSecondViewController::rowForTable(ui::TableView& tableView) {
  // The table may have no row to reuse, and the cast gives null for a row of another type; in both
  // cases a new one is made. The delegate is set on either path, since a new row has none.
  auto cell = std::dynamic_pointer_cast<CircleReportDeletedTableViewCell>(
      tableView.dequeueReusableCell(CircleReportDeletedTableViewCell::kReuseIdentifier));
  if (!cell) cell = CircleReportDeletedTableViewCell::create();
  cell->setDelegate(std::dynamic_pointer_cast<CircleReportDeletedDelegate>(shared_from_this()));
  return cell;
}

void CircleReportSecondViewController::circleReportDeletedDidClickedThumbImageViewWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (model) openAuthorOf(*model);
}

void CircleReportSecondViewController::circleReportDeletedDidClickedRenewButtonWithModel(
    const std::shared_ptr<CircleReportListModel>& model) {
  if (!model) return;
  // The callback shares ownership of the record, so it stays valid if the list is reloaded while
  // the request is under way. The row is then found by record and not by a row number that may
  // have shifted.
  MHXfrNetworkAPI::plazaRecReportByUserid(
      Value(UserManager::userid()), Value(model->idStr), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this, model](Value& reply) { finishHandling(reply, model, "恢复成功"); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { toast(UIViewControllerKP_helper::kOfflineText); }),
      false);
}
