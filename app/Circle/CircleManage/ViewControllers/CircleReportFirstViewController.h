// The pending reports of one circle: each row is the reported post or
// comment; a moderator opens it or its author, deletes it after a
// confirmation card, or ignores the report. Handled rows leave at once; a
// deletion tells the deleted-reports page to reload.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleManage/ViewControllers/CircleReportListPage.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportPendingTableViewCell.h"

class CircleReportFirstViewController : public CircleReportListPage, public CircleReportPendingDelegate {
 public:
  static constexpr const char* kRefreshDeletedListNotification = "circlePendingListRefreshDeletedList";
  // The reply codes of the checks before opening: a deleted post, a comment
  // that cannot be shown.
  static constexpr long kPostDeletedCode = 63;
  static constexpr long kCommentGoneCode = 15;

  static std::shared_ptr<CircleReportFirstViewController> create();

  // CircleReportPendingDelegate
  void circleReportPendingDidClickedThumbImageViewWithModel(const std::shared_ptr<CircleReportListModel>& model) override;
  void circleReportPendingDidClickedWhiteBackgroundViewWithModel(
      const std::shared_ptr<CircleReportListModel>& model) override;
  void circleReportPendingDidClickedDeleteButtonWithModel(const std::shared_ptr<CircleReportListModel>& model) override;
  void circleReportPendingDidClickedIgnoreButtonWithModel(const std::shared_ptr<CircleReportListModel>& model) override;

 protected:
  CircleReportFirstViewController() = default;
  void sendListRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure) override;
  std::shared_ptr<CircleReportCardCell> rowForTable(ui::TableView& tableView) override;
  bool logsListReply() const override { return true; }

 private:
  void openPost(const CircleReportListModel& model);
  void openComment(const CircleReportListModel& model);
  void deleteReported(const std::shared_ptr<CircleReportListModel>& model);
};
