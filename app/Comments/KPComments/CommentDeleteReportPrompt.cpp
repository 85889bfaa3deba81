#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"

#include <utility>

#include "platform/ui/AlertView.h"

void CommentDeleteReportPrompt::showDelete(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo) {
  show(ui::AlertView::create("提示", "是否删除该评论？", std::move(delegate), "取消", {"删除"}), kDeleteTag,
       std::move(userInfo));
}

void CommentDeleteReportPrompt::showReport(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo) {
  show(ui::AlertView::create("举报原因选择", "", std::move(delegate), "取消", {"色情", "灌水", "广告", "其他"}),
       kReportTag, std::move(userInfo));
}

void CommentDeleteReportPrompt::show(const std::shared_ptr<ui::AlertView>& alert, long tag, foundation::Value userInfo) {
  alert->setTag(tag);
  alert->userInfo() = std::move(userInfo);
  _alert = alert;
  alert->show();
  _tapBehind.watch(alert);
}
