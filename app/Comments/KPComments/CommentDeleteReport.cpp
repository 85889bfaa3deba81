/*
 * Builds the two alerts and sends the request that follows each. The tag lets one delegate tell
 * the alerts apart, and the order of the report buttons matters because sendReport derives the
 * reason from the button index. A reply whose code is not zero ends here without a toast.
 */
#include "app/Comments/KPComments/CommentDeleteReport.h"

#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<ui::AlertView> CommentDeleteReport::deleteAlert(std::weak_ptr<ui::AlertViewDelegate> delegate) {
  auto alert = ui::AlertView::create("提示", "是否删除该评论？", std::move(delegate), "取消", {"删除"});
  alert->setTag(kDeleteAlertTag);
  return alert;
}

std::shared_ptr<ui::AlertView> CommentDeleteReport::reportAlert(std::weak_ptr<ui::AlertViewDelegate> delegate) {
  auto alert =
      ui::AlertView::create("举报原因选择", "", std::move(delegate), "取消", {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  return alert;
}

void CommentDeleteReport::sendDelete(ui::ViewController& screen, const std::string& userid,
                                     const std::string& commentid, std::function<void()> deleted) {
  // The handler captures this raw pointer, so it relies on the guard over the screen's weak
  // pointer to keep it from running once the screen is gone.
  ui::ViewController* shown = &screen;
  MHXfrNetworkAPI::delCommentByUserid(
      Value(userid), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(screen.weak_from_this(),
                        [shown, deleted = std::move(deleted)](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(*shown, "删除评论成功");
                          // The callback may be empty, hence the test; a non-zero reply code
                          // returns before it, so the caller's rows stay untouched.
                          if (deleted) deleted();
                        }),
      OfflineToastFailure::on(screen),
      false);
}

void CommentDeleteReport::sendReport(ui::ViewController& screen, const std::string& userid, long buttonIndex,
                                     const std::string& commentid) {
  ui::ViewController* shown = &screen;
  // The reason is the button index minus one: button 1 sends "0" and button 4 sends "3". Cancel at
  // index 0 would send "-1", so callers have to filter it out first.
  MHXfrNetworkAPI::reportCommentByUserid(
      Value(userid), Value(foundation::StringFormat::format("%ld", {buttonIndex - 1})), Value(commentid), Value("0"),
      Value("0"), "",
      foundation::guard(screen.weak_from_this(),
                        [shown](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*shown, "举报成功，我们会尽快核实");
                          }
                        }),
      OfflineToastFailure::on(screen),
      false);
}
