/*
 * Turns one tapped prompt button into at most one server request. The prompt carries everything
 * needed: its tag picks delete or report, and its userInfo holds the comment id. Replies come back
 * through callbacks tied to the screen's weak pointer, so a running request does not keep the
 * screen alive.
 */
#include "app/Comments/NVComments/NVCommentListPrompt.h"

#include <utility>

#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace NVCommentListPrompt {

void answer(ui::ViewController& screen, const ui::AlertView& prompt, long buttonIndex, const std::string& userid,
            std::function<void()> deleted) {
  // Checked before the button index, so while offline button 0 brings up the toast as well.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (buttonIndex == 0) return;
  const std::string commentid = foundation::stringValue(prompt.userInfo(), "commentid");
  if (prompt.tag() == CommentDeleteReportPrompt::kDeleteTag) {
    // The deleted callback is moved into the reply handler because the reply comes after this
    // function has returned.
    NVXfrNetworkAPI::delCommentByUserid(
        Value(userid), Value(commentid), Value("0"), Value("0"),
        foundation::guard(screen.weak_from_this(),
                          [&screen, deleted = std::move(deleted)](Value& reply) {
                            if (!MHXfrReply::isCodeZero(reply)) return;
                            UIViewControllerKP_helper::showMessage(screen, "删除评论成功");
                            // Callers may pass an empty function, which would throw if it were
                            // called unchecked.
                            if (deleted) deleted();
                          }),
        OfflineToastFailure::on(screen),
        false);
  } else if (prompt.tag() == CommentDeleteReportPrompt::kReportTag) {
    // Index 0 has returned above, so reportType() is given the index of a real choice, counted
    // from 1.
    NVXfrNetworkAPI::reportCommentByUserid(
        Value(userid), Value(CommentDeleteReportPrompt::reportType(buttonIndex)), Value(commentid), Value("0"),
        Value("0"),
        foundation::guard(screen.weak_from_this(),
                          [&screen](Value& reply) {
                            if (MHXfrReply::isCodeZero(reply)) {
                              UIViewControllerKP_helper::showMessage(screen, "举报成功，我们会尽快核实");
                            }
                          }),
        OfflineToastFailure::on(screen),
        false);
  }
}

}  // namespace NVCommentListPrompt
