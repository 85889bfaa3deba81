/*
 * Holds what the post lists share: pushing screens, wiring a row's taps, and deleting, reporting
 * or moderating a post. configureRow puts callbacks into a cell; a tap on its action button leads
 * to actOnPost, which picks the dialog by role. The dialogs' answers return to the list through
 * CirclePostListHost, whose default handlers show the result and then call the hooks for a changed
 * or removed post. Rows and server callbacks hold the host weakly, so an answer arriving after the
 * list is gone finds no host and skips it.
 */
#include "app/Circle/CircleHome/CirclePostListActions.h"

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/Circle/CircleHome/TagsListViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/net/NetError.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using foundation::Value;

// Does nothing when the host or its screen is gone, or when the text is empty, so callers can pass
// a server message without checking it.
void toastOn(const std::weak_ptr<CirclePostListHost>& host, const std::string& text) {
  auto owner = host.lock();
  auto screen = owner ? owner->postListScreen() : nullptr;
  if (screen && !text.empty()) UIViewControllerKP_helper::showMessage(*screen, text);
}

}  // namespace

// Ignores a null screen and a controller outside a navigation stack, so callers can hand over a
// factory's result directly.
void CirclePostListActions::pushScreen(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen) {
  auto navigation = from.navigationController();
  if (screen && navigation) navigation->pushViewController(screen, true);
}

// A route for which no screen can be made ends in a notice to the user instead of a tap without
// effect.
void CirclePostListActions::openRoute(ui::ViewController& from, const AppRoute& route) {
  auto screen = AppScreens::shared().makeScreen(route);
  if (!screen) {
    AppScreens::showScreenNotAvailable(route);
    return;
  }
  pushScreen(from, screen);
}

void CirclePostListActions::openPostDetail(ui::ViewController& from, const std::string& postID) {
  openRoute(from, AppRoute{AppRoute::Destination::postDetail, postID, "", ""});
}

void CirclePostListActions::openTag(ui::ViewController& from, const std::string& tagID, const std::string& tagName) {
  pushScreen(from, TagsListViewController::create(tagID, tagName));
}

// Only a failure is handled here: a refusal or a network error tells the row to show the praise of
// this post again. The post id goes along because the cell may have been reused for another post
// by then.
void CirclePostListActions::praise(const std::string& postID, const std::weak_ptr<PlazaAnnouncementCell>& row) {
  const auto refused = [postID, row] {
    if (auto shown = row.lock()) shown->showPraiseOf(postID);
  };
  MHXfrNetworkAPI::plazaPraiseByUserid(
      Value(UserManager::userid()), Value(postID), Value("0"), Value("0"), "",
      [refused](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) refused();
      },
      [refused](const net::NetError&) { refused(); }, false);
}

// Status 0 always refuses, a positive one never does, and a negative one does so only when
// unknownCountsAsOffline is set. A true result means the user has been told already, so the caller
// just has to stop.
bool CirclePostListActions::refusesWhenOffline(ui::ViewController& screen, bool unknownCountsAsOffline) {
  const int status = UIViewControllerKP_helper::getNetWorkStaus();
  if (status > 0 || (status < 0 && !unknownCountsAsOffline)) return false;
  UIViewControllerKP_helper::showMessage(screen, UIViewControllerKP_helper::kOfflineText);
  return true;
}

// Sets each callback anew, because a reused cell still carries those of its former post. The cell
// must already be owned by a shared_ptr, since shared_from_this is called on it.
void CirclePostListActions::configureRow(PlazaAnnouncementCell& cell, const std::shared_ptr<PlazaAnnounceModel>& post,
                                         const std::shared_ptr<CirclePostListHost>& host, const RowOptions& options) {
  const std::weak_ptr<CirclePostListHost> weakHost = host;
  // Cleared first, so that a row whose options do not open the home page keeps no callback from an
  // earlier use.
  cell.tapAvatarBlock = nullptr;
  if (options.avatarOpensHome) {
    cell.tapAvatarBlock = [weakHost](const std::string& userid) {
      auto owner = weakHost.lock();
      auto screen = owner ? owner->postListScreen() : nullptr;
      if (screen) pushScreen(*screen, AppScreens::shared().personalHomePage(userid));
    };
  }
  // The cell stores the block that captures this pointer; a strong one would make the cell own
  // itself.
  const std::weak_ptr<PlazaAnnouncementCell> row =
      std::static_pointer_cast<PlazaAnnouncementCell>(cell.shared_from_this());
  cell.praiseBlock = [postID = post->idStr, row] { praise(postID, row); };
  cell.tagBlock = [weakHost, weakPost = std::weak_ptr<PlazaAnnounceModel>(post)](long index) {
    auto owner = weakHost.lock();
    auto shown = weakPost.lock();
    auto screen = owner ? owner->postListScreen() : nullptr;
    // The index comes from the view and the tags from the model at the time of the tap, so it is
    // checked against the current size, negatives included.
    if (!screen || !shown || index < 0 || static_cast<std::size_t>(index) >= shown->works_tag.size()) return;
    const Value& tag = shown->works_tag[static_cast<std::size_t>(index)];
    openTag(*screen, foundation::stringValue(tag, "tag_id"), foundation::stringValue(tag, "tag_name"));
  };
  cell.delOrRepOrAdministerBlock = nullptr;
  if (options.actionButton) {
    cell.delOrRepOrAdministerBlock = [weakHost, weakPost = std::weak_ptr<PlazaAnnounceModel>(post),
                                      options](const std::string&) {
      auto owner = weakHost.lock();
      auto shown = weakPost.lock();
      if (owner && shown) actOnPost(shown, owner, options);
    };
  }
}

// A role set in the options wins over the one the post carries. Role "0" deletes the user's own
// post and reports anyone else's, "1" and "2" open the moderation sheet, and other values do
// nothing.
void CirclePostListActions::actOnPost(const std::shared_ptr<PlazaAnnounceModel>& post,
                                      const std::shared_ptr<CirclePostListHost>& host, const RowOptions& options) {
  const std::string role = options.role.empty() ? post->is_administer : options.role;
  if (role == "0") {
    if (post->userid == UserManager::userid()) {
      confirmDelete(post, host);
    } else {
      askReportReason(post, host, options);
    }
    return;
  }
  if (role == "1" || role == "2") {
    const long long pinned = foundation::integerValue(Value(post->isNotice));
    // A negative value would wrap to a huge number in the unsigned cast, so it is passed as 1; 0
    // and above go through unchanged.
    auto sheet = CirclePostSheetViewController::showPostCommentSheetWithUserid(
        post->userid, static_cast<unsigned long>(pinned < 0 ? 1 : pinned), post->thid, post->idStr);
    sheet->delegate = std::weak_ptr<CirclePostSheetDelegate>(host);
    // The host hears of the dialog before it appears, here as in the delete and report dialogs.
    host->postDialogShown();
    sheet->show();
  }
}

// Shows the tip on success and the server's message otherwise. The list's hook runs only on
// success, and neither happens once the host has no screen.
void CirclePostListHost::pinChanged(const Value& reply, const std::string& tip) {
  auto screen = postListScreen();
  if (!screen) return;
  const bool done = MHXfrReply::isCodeZero(reply);
  UIViewControllerKP_helper::showMessage(*screen, done ? tip : foundation::stringValue(reply, "msg"));
  if (done) moderatorPinChanged();
}

// Shared end of the three moderator deletions, which differ only in their tip. The hook gets the
// post id so that the list can find the removed post.
void CirclePostListHost::removedByModerator(const Value& reply, const std::string& postId, const std::string& tip) {
  auto screen = postListScreen();
  if (!screen) return;
  // 50: the post was gone already, which ends the same way.
  if (!MHXfrReply::isCodeZero(reply) && foundation::integerValue(reply, "code") != 50) {
    UIViewControllerKP_helper::showMessage(*screen, foundation::stringValue(reply, "msg"));
    return;
  }
  UIViewControllerKP_helper::showMessage(*screen, tip);
  moderatorRemovedPost(postId);
}

void CirclePostListHost::circlePostSheetSetAnnouncementWithReturnData(const Value& reply) {
  pinChanged(reply, "设置置顶成功");
}

void CirclePostListHost::circlePostSheetUnsetAnnouncementWithReturnData(const Value& reply) {
  pinChanged(reply, "取消置顶成功");
}

void CirclePostListHost::circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(const Value& reply,
                                                                                   const std::string& postId) {
  removedByModerator(reply, postId, "删除并禁言15天");
}

void CirclePostListHost::circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(const Value& reply,
                                                                                  const std::string& postId) {
  removedByModerator(reply, postId, "删除并禁言1天");
}

void CirclePostListHost::circlePostSheetChooseDeleteWithReturnData(const Value& reply, const std::string& postId) {
  removedByModerator(reply, postId, CirclePostListActions::kDeletedText);
}

// Asks first and sends the request only on confirmation. Both buttons report the dialog as closed,
// so each postDialogShown is matched whichever one is tapped.
void CirclePostListActions::confirmDelete(const std::shared_ptr<PlazaAnnounceModel>& post,
                                          const std::shared_ptr<CirclePostListHost>& host) {
  auto screen = host->postListScreen();
  if (!screen) return;
  const std::weak_ptr<CirclePostListHost> weakHost = host;
  auto card = ui::AlertController::create("删除帖子", "确定要删除该帖子吗？");
  host->postDialogShown();
  card->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel, [weakHost](ui::AlertAction&) {
    if (auto owner = weakHost.lock()) owner->postDialogClosed();
  }));
  card->addAction(ui::AlertAction::create("确定", ui::AlertActionStyle::defaultStyle, [weakHost, post](ui::AlertAction&) {
    if (auto owner = weakHost.lock()) owner->postDialogClosed();
    // The post is captured strongly, so it is still there for ownPostDeleted even if the list has
    // dropped it before the reply. The host stays weak, and the deletion is sent even when it is
    // gone.
    MHXfrNetworkAPI::plazaDeleteWorksByUserid(
        Value(UserManager::userid()), Value(post->idStr), Value(post->lastqtime), Value("0"), Value("0"), "",
        [weakHost, post](Value& reply) {
          if (!MHXfrReply::isCodeZero(reply)) return;
          toastOn(weakHost, kDeletedText);
          if (auto owner = weakHost.lock()) owner->ownPostDeleted(post);
        },
        [weakHost](const net::NetError&) { toastOn(weakHost, kDeleteFailedText); }, false);
  }));
  screen->presentViewController(card, true);
}

// Offers one button for each configured reason. Cancelling closes the dialog for the host at once,
// whereas a chosen reason leaves that to report, which does it when the server has answered.
void CirclePostListActions::askReportReason(const std::shared_ptr<PlazaAnnounceModel>& post,
                                            const std::shared_ptr<CirclePostListHost>& host, const RowOptions& options) {
  auto screen = host->postListScreen();
  if (!screen) return;
  const std::weak_ptr<CirclePostListHost> weakHost = host;
  auto alert = ui::AlertController::create(kReportTitle, "");
  host->postDialogShown();
  alert->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel, [weakHost](ui::AlertAction&) {
    if (auto owner = weakHost.lock()) owner->postDialogClosed();
  }));
  for (std::size_t cause = 0; cause < options.reportReasons.size(); ++cause) {
    const std::string reason = options.reportReasons[cause];
    // The cause is the reason's place in the standard order.
    static const std::vector<std::string> kStandard = {"色情", "广告", "灌水", "其他"};
    // The code starts as the button's own place and is replaced when the reason is in the standard
    // list. With the reasons {"广告", "其他"} the codes are 1 and 3, not 0 and 1; a reason outside the
    // list keeps its place.
    std::size_t code = cause;
    for (std::size_t n = 0; n < kStandard.size(); ++n) {
      if (kStandard[n] == reason) code = n;
    }
    alert->addAction(ui::AlertAction::create(
        reason, ui::AlertActionStyle::defaultStyle,
        [weakHost, postID = post->idStr, code, every = options.reportShowsEveryMessage](ui::AlertAction&) {
          report(postID, std::to_string(code), weakHost, every);
        }));
  }
  screen->presentViewController(alert, true);
}

void CirclePostListActions::report(const std::string& postID, const std::string& cause,
                                   const std::weak_ptr<CirclePostListHost>& host, bool showsEveryMessage) {
  MHXfrNetworkAPI::plazaReportByUserid(
      Value(UserManager::userid()), Value("0"), Value(postID), Value(cause), Value("0"), Value("0"), "",
      [host, showsEveryMessage](Value& reply) {
        // Done before the outcome is looked at, because the host counts the dialog as open until
        // now, whether the report was accepted or not.
        if (auto owner = host.lock()) owner->postDialogClosed();
        if (MHXfrReply::isCodeZero(reply)) {
          // A refusal is shown in the server's words if the list asked for every message or the
          // code is 50; other refusals stay silent.
          toastOn(host, kReportedText);
        } else if (showsEveryMessage || foundation::intValue(reply, "code") == 50) {
          toastOn(host, foundation::stringValue(reply, "msg"));
        }
      },
      [host](const net::NetError&) {
        // Without this a network error would leave the host believing that the dialog is still
        // open.
        if (auto owner = host.lock()) owner->postDialogClosed();
      },
      true);
}
