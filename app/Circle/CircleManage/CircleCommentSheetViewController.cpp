#include "app/Circle/CircleManage/CircleCommentSheetViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<CircleCommentSheetViewController> CircleCommentSheetViewController::showCircleCommentSheetWithUserid(
    const std::string& userid, const std::string& commentID) {
  auto sheet = std::shared_ptr<CircleCommentSheetViewController>(new CircleCommentSheetViewController());
  sheet->_userid = userid;
  sheet->_commentID = commentID;
  sheet->_ownComment = userid == UserManager::userid();
  return sheet;
}

void CircleCommentSheetViewController::show(const std::shared_ptr<ui::ViewController>& over) {
  _over = over;
  std::vector<std::string> titles;
  if (!_ownComment) titles = {"删除并禁言15天", "删除并禁言1天"};
  titles.push_back("删除");
  _sheet = ui::ActionSheet::create("", weak_from_this(), "取消", std::nullopt, titles);
  _showing = shared_from_this();
  _sheet->showInView(over ? over->view() : nullptr);
}

void CircleCommentSheetViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  const std::string title = sheet.buttonTitleAtIndex(index);
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    if (auto screen = _over.lock()) UIViewControllerKP_helper::showMessage(*screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (title == "删除并禁言15天") prohibit("15");
  if (title == "删除并禁言1天") prohibit("1");
  if (title == "删除") prohibit("0");
}

void CircleCommentSheetViewController::prohibit(const std::string& day) {
  auto weakDelegate = delegate;
  const std::string commentID = _commentID;
  MHXfrNetworkAPI::addProhibitByUserid(
      Value(UserManager::userid()), Value("1"), Value(commentID), Value(day), Value("0"), Value("0"), "",
      [weakDelegate, commentID, day](Value& reply) {
        auto target = weakDelegate.lock();
        if (!target) return;
        if (day == "15") target->circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(reply, commentID);
        if (day == "1") target->circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(reply, commentID);
        if (day == "0") target->circleCommentSheetChooseDeleteWithReturnData(reply, commentID);
      },
      [](const net::NetError&) {}, false);
}

void CircleCommentSheetViewController::willDismissWithButtonIndex(ui::ActionSheet&, long) {
  if (auto target = delegate.lock()) target->circleCommentSheetWillDisappear();
}

void CircleCommentSheetViewController::didDismissWithButtonIndex(ui::ActionSheet&, long) {
  _sheet.reset();
  _showing.reset();
}
