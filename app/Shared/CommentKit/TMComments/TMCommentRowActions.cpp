/*
 * Carries out the taps that need the network or another screen, without keeping any state. The
 * view passed in serves to find its screen, which then shows the toast or pushes the next page;
 * when no screen is found, nothing is shown. The praise posts do not look at the network
 * themselves, so a caller asks checkNetwork first. Both posts send their replies through one
 * filter before complete can run.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentRowActions.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr const char* kRowActionsOfflineText = "网络连接失败，请检查设置";

// The returned block owns complete, which may be empty. A reply with another code ends here
// without a message.
MHXfrSuccessBlock rowActionsOnCodeZero(std::function<void()> complete) {
  return [complete = std::move(complete)](foundation::Value& reply) {
    if (MHXfrReply::isCodeZero(reply) && complete) complete();
  };
}

}  // namespace

bool TMCommentRowActions::checkNetwork(const ui::View& view) {
  if (UIViewControllerKP_helper::getNetWorkStaus() != 0) return true;
  if (auto screen = UIViewViewController::getVC(view)) {
    UIViewControllerKP_helper::showMessage(*screen, kRowActionsOfflineText);
  }
  return false;
}

void TMCommentRowActions::postComicPraise(const std::string& commentid, const std::string& type,
                                          std::function<void()> complete, std::function<void()> finished) {
  // complete goes into the success block alone, while finished is copied into both blocks, because
  // a reply and a failure each have to run it.
  auto onCodeZero = rowActionsOnCodeZero(std::move(complete));
  MHXfrNetworkAPI::postGive_comment_praiseByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(commentid), foundation::Value(type),
      foundation::Value("0"), foundation::Value("0"),
      [finished, onCodeZero = std::move(onCodeZero)](foundation::Value& reply) {
        // Runs before the code is looked at, so a refused praise also ends the caller's wait.
        // Otherwise the row would go on ignoring taps for that comment.
        if (finished) finished();
        onCodeZero(reply);
      },
      [finished](const net::NetError&) {
        if (finished) finished();
      },
      false);
}

void TMCommentRowActions::postNovelPraise(const std::string& commentid, const std::string& type,
                                          std::function<void()> complete) {
  // There is no finished hook on this path and the failure block is empty, so the caller hears of
  // a code 0 reply only.
  NVXfrNetworkAPI::postGive_comment_praiseByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(commentid), foundation::Value(type),
      foundation::Value("0"), foundation::Value("0"), rowActionsOnCodeZero(std::move(complete)),
      [](const net::NetError&) {}, false);
}

void TMCommentRowActions::pushLogin(const ui::View& view) {
  auto screen = UIViewViewController::getVC(view);
  if (!screen) return;
  if (auto navigation = screen->navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

void TMCommentRowActions::pushPersonalHome(const ui::View& view, const std::string& userid) {
  auto screen = UIViewViewController::getVC(view);
  if (!screen) return;
  auto navigation = screen->navigationController();
  if (!navigation) return;
  // Made only after both checks, so no page is built when there is nothing to push it onto.
  auto home = AppScreens::shared().personalHomePage(userid);
  navigation->pushViewController(home, true);
}
