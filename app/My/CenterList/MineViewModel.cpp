#include "app/My/CenterList/MineViewModel.h"

#include <optional>
#include <utility>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"

using foundation::Value;

namespace {

std::function<long()>& unreadSource() {
  static std::function<long()> source;
  return source;
}

std::string mineComicAction(const std::string& controllerAndAction) {
  return MHXfrSettings::shared().comicBase() + "app/?" + controllerAndAction;
}

// A value as the "%@" of its mineText: numbers and texts alike.
std::string mineText(const Value& value) { return foundation::stringValue(value); }

void mineStoreLevel(const std::string& level) {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString(UIViewControllerKP_helper::kExpLevelKey, level);
  defaults.synchronize();
}

}  // namespace

std::shared_ptr<MineViewModel> MineViewModel::create() {
  return std::shared_ptr<MineViewModel>(new MineViewModel());
}

void MineViewModel::setUnreadTotalSource(std::function<long()> source) { unreadSource() = std::move(source); }

long MineViewModel::unreadTotal() { return unreadSource() ? unreadSource()() : 0; }

void MineViewModel::downloadCellData() {
  const std::string isNew = unreadTotal() >= 1 ? "1" : "0";
  auto rows = std::make_shared<MineRows>();
  rows->push_back(MineModel::initWithDic({{"logo", "icom_mine_logo_message"},
                                          {"title", kMessageTitle},
                                          {"is_new", isNew},
                                          {"detail", ""},
                                          {"detailImage", ""},
                                          {"detailNumber", ""}}));
  rows->push_back(MineModel::initWithDic({{"logo", "icon_mine_logo_zibbbi"},
                                          {"title", kCoinTitle},
                                          {"is_new", "0"},
                                          {"detail", "Zibb币"},
                                          {"detailImage", "icon_mine_dianquan"},
                                          {"detailNumber", ""}}));
  rows->push_back(MineModel::initWithDic({{"logo", "icon_mine_logo_task"},
                                          {"title", kTaskTitle},
                                          {"is_new", "0"},
                                          {"detail", "Zibb坷垃"},
                                          {"detailImage", "icon_mine_integral"},
                                          {"detailNumber", ""}}));
  _dataArray = std::move(rows);
  answer({{"info", static_cast<long>(_dataArray->size())}});
}

void MineViewModel::downloadUserLevel(const std::string& userid) {
  MHXfrNetworkAPI::getUserLevelInfoByUserid(
      Value(userid), Value("0"), Value("0"), mineComicAction("c=Pay&a=get_member_socre_read"),
      foundation::guard(weak_from_this(), [this](Value& reply) { dispatchReply(reply, &MineViewModel::parsingUserLevel); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { netFailure(); }), false);
}

void MineViewModel::downloadUserWorksNum(const std::string& userid) {
  // A failed transfer of the count changes nothing.
  MHXfrNetworkAPI::getUserWorksNumByUserid(
      Value(userid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) { dispatchReply(reply, &MineViewModel::parsingUserWorksNumWithDic); }),
      [](const net::NetError&) {}, false);
}

void MineViewModel::downloadUserInfoNumberData(const std::string& userid, const std::string& type) {
  engineRequest(false, "c=BookDetail&a=getMineCounts", {{"userid", userid}, {"type", type}, {"ui", "0"}, {"ui_id", "0"}},
                &MineViewModel::parsingUserNumberWithDic);
}

void MineViewModel::downloadRechargeOrTaskPoints(const std::string& userid, const std::string& type) {
  engineRequest(false, "c=BookDetail&a=get_recharge_or_task_points",
                {{"userid", userid}, {"type", type}, {"ui", "0"}, {"ui_id", "0"}},
                &MineViewModel::parsingRechargeOrTaskPointsWithDic);
}

void MineViewModel::downloadUserDayTaskWithUserid(const std::string& userid) {
  Value parameters = {{"userid", userid}, {"ui", "0"}, {"ui_id", "0"}};
  parameters["sign"] = QuickAsy::getSign(parameters);
  engineRequest(false, "c=Pay&a=get_member_task_info", parameters, &MineViewModel::parsingDayTaskDataWithDic);
}

void MineViewModel::uploadSigninWithUserid(const std::string& userid) {
  Value parameters = {{"userid", userid}, {"ui", "0"}, {"ui_id", "0"}};
  parameters["sign"] = QuickAsy::getSign(parameters);
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      mineComicAction("c=LogicCommon&a=sign_in"), parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          signinReply(foundation::parseJSON(data).value_or(Value::object()));
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        HudHelpers::show(UIViewControllerKP_helper::kOfflineText, kToastSeconds);
        netFailure();
      }));
}

void MineViewModel::signinReply(const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) {
    errorCodeWithDic(reply);
    HudHelpers::show(kSigninFailedText, kToastSeconds);
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  parsingSigninDataWithDic(data);
  const Value& score = foundation::dictValue(data, "get_score");
  if (score.empty()) {
    HudHelpers::show(kSigninFailedText, kToastSeconds);
    return;
  }
  KPTaskSucessView::showWithTaskName(foundation::hasKey(score, "record") ? score["record"] : Value(),
                                     foundation::hasKey(score, "add_score") ? score["add_score"] : Value(),
                                     foundation::hasKey(score, "add_exp") ? score["add_exp"] : Value());
  if (!foundation::arrayValue(score, "reward").empty()) {
    const std::string level = foundation::stringValue(score, "exp_lv_id");
    HudHelpers::show("升到" + level + "级", kToastSeconds);
    mineStoreLevel(level);
  }
}

void MineViewModel::engineRequest(bool post, const std::string& action, const Value& parameters, Parser parser) {
  auto success = foundation::guard(weak_from_this(), [this, parser](const std::shared_ptr<net::Task>&,
                                                                    const std::string& data) {
    // Bytes that are not JSON count as a refused reply.
    dispatchReply(foundation::parseJSON(data).value_or(Value::object()), parser);
  });
  auto failure =
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) { netFailure(); });
  const auto& engine = MHXfrNetworkHandler::sharedInstance()->httpEngine();
  if (post) {
    engine->POST(mineComicAction(action), parameters, std::move(success), std::move(failure));
  } else {
    engine->GET(mineComicAction(action), parameters, std::move(success), std::move(failure));
  }
}

void MineViewModel::dispatchReply(const Value& reply, Parser parser) {
  if (!MHXfrReply::isCodeZero(reply)) {
    errorCodeWithDic(reply);
    return;
  }
  (this->*parser)(foundation::dictValue(reply, "data"));
}

// A reply lacking the value an answer is made of gives no answer.

void MineViewModel::parsingUserWorksNumWithDic(const Value& data) {
  if (!foundation::hasKey(data, "counts")) return;
  answer({{"worksNum", data["counts"]}});
}

void MineViewModel::parsingUserNumberWithDic(const Value& data) {
  const Value& inner = foundation::dictValue(data, "data");
  if (!foundation::hasKey(inner, "count") || !foundation::hasKey(data, "type")) return;
  answer({{"count", inner["count"]}, {"type", data["type"]}});
}

void MineViewModel::parsingRechargeOrTaskPointsWithDic(const Value& data) {
  const Value& inner = foundation::dictValue(data, "data");
  if (foundation::hasKey(inner, "coin")) {
    if (auto row = rowTitled(kCoinTitle)) row->detailNumber = mineText(inner["coin"]);
  }
  if (foundation::hasKey(inner, "total_score")) {
    if (auto row = rowTitled(kTaskTitle)) row->detailNumber = mineText(inner["total_score"]);
  }
  answer({{"total_scoreAndCoin", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
}

void MineViewModel::parsingUserLevel(const Value& data) {
  const Value& list = foundation::arrayValue(data, "data");
  if (list.empty() || !foundation::hasKey(list[0], "exp_lv_id")) return;
  const Value level = list[0]["exp_lv_id"];
  answer({{"exp_lv_id", level}});
  mineStoreLevel(mineText(level));
}

void MineViewModel::parsingDayTaskDataWithDic(const Value& data) {
  for (const Value& task : foundation::arrayValue(data, "data")) {
    if (task.is_object() && foundation::stringValue(task, "id") == "1" && foundation::hasKey(task, "status")) {
      answer({{"signin_status", task["status"]}});
      return;
    }
  }
}

void MineViewModel::parsingSigninDataWithDic(const Value& data) {
  answer({{"signin_finish", foundation::dictValue(data, "get_score")}});
}

std::shared_ptr<MineModel> MineViewModel::rowTitled(const std::string& title) const {
  if (!_dataArray) return nullptr;
  for (const auto& row : *_dataArray) {
    if (row->title == title) return row;
  }
  return nullptr;
}
