/*
 * Shows one of the two alerts and later routes its answer. The comment's userInfo travels on the
 * alert itself, where answer reads "commentid" back, so the prompt keeps no copy of it.
 */
#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"

#include <utility>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "platform/ui/AlertView.h"

void CommentDeleteReportPrompt::showDelete(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo) {
  show(CommentDeleteReport::deleteAlert(std::move(delegate)), std::move(userInfo));
}

void CommentDeleteReportPrompt::showReport(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo) {
  show(CommentDeleteReport::reportAlert(std::move(delegate)), std::move(userInfo));
}

void CommentDeleteReportPrompt::show(const std::shared_ptr<ui::AlertView>& alert, foundation::Value userInfo) {
  alert->userInfo() = std::move(userInfo);
  _alert = alert;
  alert->show();
  _tapBehind.watch(alert);
}

void CommentDeleteReportPrompt::answer(const ui::AlertView& alert, long buttonIndex,
                                       const std::function<void(const std::string&)>& onDelete,
                                       const std::function<void(const std::string&, const std::string&)>& onReport) {
  removeTapBehind();
  // Cancel leaves only after the watch has ended, and before reportType could turn index 0 into
  // "-1".
  if (buttonIndex == 0) return;
  const std::string commentID = foundation::stringValue(alert.userInfo(), "commentid");
  // Any tag other than kDeleteTag is taken as a report.
  if (alert.tag() == kDeleteTag) {
    onDelete(commentID);
  } else {
    onReport(commentID, reportType(buttonIndex));
  }
}
