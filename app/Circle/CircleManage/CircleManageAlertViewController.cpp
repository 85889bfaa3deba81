#include "app/Circle/CircleManage/CircleManageAlertViewController.h"

std::string CircleManageAlertViewController::titleForType(unsigned long type) {
  switch (type) {
    case 0: return "撤销小圈主";
    case 1: return "解除禁言";
    case 2: return "通过申请";
    case 3: return "拒绝申请";
    case kDeleteComment: return "删除评论";
    default: return "删除帖子";
  }
}

std::string CircleManageAlertViewController::questionForType(unsigned long type, const std::string& username) {
  switch (type) {
    case 0: return "确定要撤销" + username + "的小圈主职务吗？";
    case 1: return "确定要解除用户" + username + "的禁言吗？";
    case 2: return "确定要通过" + username + "的小圈主申请吗？";
    case 3: return "确定要拒绝" + username + "的小圈主申请吗？";
    case kDeleteComment: return "确定要删除该评论吗？";
    default: return "确定要删除该帖子吗？";
  }
}

std::shared_ptr<CircleManageAlertViewController> CircleManageAlertViewController::showCircleManageAlertViewOn(
    const std::shared_ptr<ui::ViewController>&, unsigned long type, const std::string&, const std::string& username,
    const std::string&, std::function<void()> complete, std::function<void()> cancel) {
  auto card = std::shared_ptr<CircleManageAlertViewController>(new CircleManageAlertViewController());
  card->_completionBlock = std::move(complete);
  card->_cancelBlock = std::move(cancel);
  card->_alert = ui::AlertView::create(titleForType(type), questionForType(type, username), card->weak_from_this(),
                                       "取消", {"确定"});
  card->_showing = card;
  card->_alert->show();
  return card;
}

void CircleManageAlertViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  auto protector = shared_from_this();
  if (index == alert.cancelButtonIndex()) {
    if (_cancelBlock) _cancelBlock();
    return;
  }
  if (_completionBlock) _completionBlock();
}

void CircleManageAlertViewController::didDismissWithButtonIndex(ui::AlertView&, long) {
  _alert.reset();
  _showing.reset();
}
