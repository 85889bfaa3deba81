// The posts and comments of one circle deleted through reports: each row
// can be restored, and leaves the list at once when it is. The page reloads
// whenever the pending-reports page deletes an item, also while hidden.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleManage/ViewControllers/CircleReportDeletedTableViewCell.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportListPage.h"
#include "platform/foundation/Subscription.h"

class CircleReportSecondViewController : public CircleReportListPage, public CircleReportDeletedDelegate {
 public:
  static std::shared_ptr<CircleReportSecondViewController> create();

  void viewDidLoad() override;
  // The first page again, merged as a pull-down's.
  void refreshList();

  // CircleReportDeletedDelegate
  void circleReportDeletedDidClickedThumbImageViewWithModel(const std::shared_ptr<CircleReportListModel>& model) override;
  void circleReportDeletedDidClickedRenewButtonWithModel(const std::shared_ptr<CircleReportListModel>& model) override;

 protected:
  CircleReportSecondViewController() = default;
  void sendListRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure) override;
  std::shared_ptr<CircleReportCardCell> rowForTable(ui::TableView& tableView) override;

 private:
  foundation::Subscription _refreshObservation;
};
