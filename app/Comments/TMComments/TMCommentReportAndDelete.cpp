/*
 * Carries a comment's report or deletion from the tapped row to the server. The public calls only
 * show an alert with the comment's id attached; the delegate method reads the id back, tells the
 * two alerts apart by tag and sends the request. No id is kept in the helper itself, so each alert
 * stands for its own comment. The row is removed only after the server confirms the deletion.
 */
#include "app/Comments/TMComments/TMCommentReportAndDelete.h"

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<TMCommentReportAndDelete> TMCommentReportAndDelete::create(ui::ViewController& screen,
                                                                           RemoveRow removeRow) {
  // The constructor is private, which rules out make_shared here. The object has to be held by a
  // shared_ptr, because the alerts take it as a weak delegate through weak_from_this.
  return std::shared_ptr<TMCommentReportAndDelete>(new TMCommentReportAndDelete(screen, std::move(removeRow)));
}

void TMCommentReportAndDelete::reportComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::reportAlert(weak_from_this());
  // The id must be attached before the alert is shown, as the click handler has no other way to
  // learn which comment was meant.
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

void TMCommentReportAndDelete::deleteComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::deleteAlert(weak_from_this());
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

void TMCommentReportAndDelete::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Button 0 leaves the comment alone. Any other button of the delete alert confirms the deletion.
  if (index == 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  if (alert.tag() == kDeleteAlertTag) {
    deleteCommentWithCommentID(commentid);
  } else if (alert.tag() == kReportAlertTag) {
    // The reasons start at button 1 but the report types at 0, so button 3 sends type "2".
    reportCommentWithCommentID(commentid, std::to_string(index - 1));
  }
}

// The answers are guarded by the screen: while it lives, so does this helper.
void TMCommentReportAndDelete::deleteCommentWithCommentID(const std::string& commentid) {
  UIViewControllerKP_helper::showHUD(_screen);
  MHXfrNetworkAPI::delCommentByUserid(
      Value(UserManager::userid()), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(_screen.weak_from_this(),
                        [this, commentid](Value& reply) {
                          UIViewControllerKP_helper::hideHUD(_screen);
                          // A reply with another code ends here: the HUD is already gone, no toast
                          // appears and the row stays in the list.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(_screen, "删除成功");
                          _removeRow(commentid);
                        }),
      foundation::guard(_screen.weak_from_this(),
                        [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(_screen); }),
      false);
}

void TMCommentReportAndDelete::reportCommentWithCommentID(const std::string& commentid,
                                                          const std::string& reportType) {
  UIViewControllerKP_helper::showHUD(_screen);
  MHXfrNetworkAPI::reportCommentByUserid(
      Value(UserManager::userid()), Value(reportType), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(_screen.weak_from_this(),
                        [this](Value& reply) {
                          UIViewControllerKP_helper::hideHUD(_screen);
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(_screen, "举报成功，我们会尽快核实");
                          }
                        }),
      foundation::guard(_screen.weak_from_this(),
                        [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(_screen); }),
      false);
}
