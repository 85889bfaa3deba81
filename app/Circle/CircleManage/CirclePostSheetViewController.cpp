#include "app/Circle/CircleManage/CirclePostSheetViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/net/NetError.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<CirclePostSheetViewController> CirclePostSheetViewController::showPostCommentSheetWithUserid(
    const std::string& userid, unsigned long type, const std::string& circleID, const std::string& postID) {
  auto sheet = std::shared_ptr<CirclePostSheetViewController>(new CirclePostSheetViewController());
  sheet->_userid = userid;
  sheet->_pinned = type != 0;
  sheet->_circleID = circleID;
  sheet->_postID = postID;
  return sheet;
}

void CirclePostSheetViewController::show(const std::shared_ptr<ui::ViewController>& over) {
  _over = over;
  std::vector<std::string> titles{_pinned ? "取消置顶" : "设为置顶"};
  if (_userid != UserManager::userid()) {
    titles.push_back("删除并禁言15天");
    titles.push_back("删除并禁言1天");
  }
  titles.push_back("删除");
  _sheet = ui::ActionSheet::create("", weak_from_this(), "取消", std::nullopt, titles);
  _showing = shared_from_this();
  _sheet->showInView(over ? over->view() : nullptr);
}

void CirclePostSheetViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  const std::string title = sheet.buttonTitleAtIndex(index);
  // Every action but the 15-day ban checks the network first.
  if (title != "删除并禁言15天" && UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    if (auto screen = _over.lock()) UIViewControllerKP_helper::showMessage(*screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  auto weakDelegate = delegate;
  const Value userid(UserManager::userid());
  if (title == "设为置顶" || title == "取消置顶") {
    const bool pin = title == "设为置顶";
    auto done = [weakDelegate, pin](Value& reply) {
      auto target = weakDelegate.lock();
      if (!target) return;
      if (pin) {
        target->circlePostSheetSetAnnouncementWithReturnData(reply);
      } else {
        target->circlePostSheetUnsetAnnouncementWithReturnData(reply);
      }
    };
    if (pin) {
      MHXfrNetworkAPI::setNoticeByUserid(userid, Value(_circleID), Value(_postID), Value("0"), Value("0"), "", done,
                                         [](const net::NetError&) {}, false);
    } else {
      MHXfrNetworkAPI::outNoticeByUserid(userid, Value(_circleID), Value(_postID), Value("0"), Value("0"), "", done,
                                         [](const net::NetError&) {}, false);
    }
    return;
  }
  if (title == "删除并禁言15天") prohibit("15");
  if (title == "删除并禁言1天") prohibit("1");
  if (title == "删除") prohibit("0");
}

void CirclePostSheetViewController::prohibit(const std::string& day) {
  auto weakDelegate = delegate;
  const std::string postID = _postID;
  MHXfrNetworkAPI::addProhibitByUserid(
      Value(UserManager::userid()), Value("0"), Value(postID), Value(day), Value("0"), Value("0"), "",
      [weakDelegate, postID, day](Value& reply) {
        auto target = weakDelegate.lock();
        if (!target) return;
        if (day == "15") target->circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(reply, postID);
        if (day == "1") target->circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(reply, postID);
        if (day == "0") target->circlePostSheetChooseDeleteWithReturnData(reply, postID);
      },
      [](const net::NetError&) {}, false);
}

void CirclePostSheetViewController::willDismissWithButtonIndex(ui::ActionSheet&, long) {
  if (auto target = delegate.lock()) target->circlePostSheetWillDisappear();
}

void CirclePostSheetViewController::didDismissWithButtonIndex(ui::ActionSheet&, long) {
  _sheet.reset();
  _showing.reset();
}
