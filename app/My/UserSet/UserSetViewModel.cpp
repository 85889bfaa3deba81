/*
 * Collects the data of a profile and hands it out in pieces through answer(). loadingUserInfo()
 * first sends the titles, then has the value lists built on a background queue, and meanwhile
 * requests the labels one kind at a time. Each successful reply gives one value under its own key,
 * in no fixed order, and may come before the lists. Replies with a wrong code go to
 * errorCodeWithDic(), failed requests to netFailure().
 */
#include "app/My/UserSet/UserSetViewModel.h"

#include <regex>
#include <utility>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"

using foundation::Value;

namespace {

// The action is inserted as it stands, without escaping, so pass plain names such as
// "get_self_detail".
std::string userSetModelLogicAction(const char* action) {
  return MHXfrSettings::shared().comicBase() + "app/?c=LogicCommon&a=" + action + "&ui_id=0&ui=0";
}

}  // namespace

std::shared_ptr<UserSetViewModel> UserSetViewModel::create() {
  return std::shared_ptr<UserSetViewModel>(new UserSetViewModel());
}

bool UserSetViewModel::checkEmailIsValue(const std::string& text) {
  // regex_match tests the whole text, so a space before or after an address makes it fail. The
  // last part must have two to four letters: ".com" fits, ".museum" does not. The pattern is
  // static and thus built once.
  static const std::regex pattern(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
  return std::regex_match(text, pattern);
}

bool UserSetViewModel::isBindWithEmail(const std::string& text) { return !text.empty() && checkEmailIsValue(text); }

// Titles go first because they give the table its rows. The own values come from the user record,
// another user's head and name from the caller.
void UserSetViewModel::loadingUserInfo(const std::optional<std::string>& targetID, const std::string& head,
                                       const std::string& name) {
  const bool own = !targetID.has_value();
  downloadUserDataTitlesWithTargetID(own);
  if (own) {
    _targetID = UserManager::userid();
    // The record is read here, on the main thread; the lists are built from the copy.
    Value copy = Value::object();
    if (auto user = UserManager::sharedManager().userModel()) {
      copy = {{"head", user->head()},
              {"username", user->username()},
              {"city", user->city()},
              {"account", user->account()},
              {"mobile", user->mobile()}};
    }
    // The copy is moved into the background work, which therefore never touches the user record
    // itself.
    sendValues(std::move(copy), true);
  } else {
    _targetID = *targetID;
    sendValues({{"head", head}, {"username", name}}, false);
    // Another user's region has to be requested; the own one is already in the record.
    downloadPersonalDataWithTargetID(_targetID);
  }
  // Needed for both kinds of profile. _targetID has been set above to the own or the other user's
  // id.
  downloadUserSex(_targetID);
  downloadUserShuxing(_targetID);
  downloadUserPianhao(_targetID);
  downloadUserAihao(_targetID);
}

void UserSetViewModel::downloadUserDataTitlesWithTargetID(bool own) {
  Value titles = Value::array();
  // The position in this list is the row number the controller uses, for instance 3 for "性别". Keep
  // both in step, along with the lists in sendValues().
  titles.push_back({"头像", "昵称", "地区", "性别", "属性", "漫画偏好", "兴趣爱好"});
  if (own) titles.push_back({"绑定邮箱", "绑定手机", "修改密码"});
  answer({{"titles", titles}});
}

// Builds values in the same shape as the titles. The work runs on a global queue and returns to
// the main queue to answer; the view model is held weakly throughout, so if it is gone by then the
// lists are dropped.
void UserSetViewModel::sendValues(Value copy, bool own) {
  auto weak = weak_from_this();
  foundation::dispatch::global().async([weak, copy = std::move(copy), own] {
    Value first = Value::array();
    first.push_back(foundation::stringValue(copy, "head"));
    first.push_back(foundation::stringValue(copy, "username"));
    Value attrs = Value::array();
    if (own) {
      const Value& city = foundation::hasKey(copy, "city") ? copy["city"] : Value();
      // A region counts as set only if it is a non-empty array.
      first.push_back(city.is_array() && !city.empty() ? city : Value("未设置"));
      // Head, name, region and these four placeholders make the seven rows of the section; the
      // label replies replace the placeholders later.
      for (int i = 0; i < 4; ++i) first.push_back("未设置");
      attrs.push_back(first);
      const std::string account = foundation::stringValue(copy, "account");
      // An account that is not an e-mail address is shown as empty. The last entry is empty
      // because the password row has no value to show.
      attrs.push_back({isBindWithEmail(account) ? account : std::string(), foundation::stringValue(copy, "mobile"), ""});
    } else {
      // Five placeholders after head and name again give seven rows, here including the region.
      for (int i = 0; i < 5; ++i) first.push_back("无");
      attrs.push_back(first);
    }
    foundation::dispatch::main().async([weak, attrs = std::move(attrs)] {
      if (auto self = weak.lock()) self->answer({{"attrs", attrs}});
    });
  });
}

void UserSetViewModel::downloadPersonalDataWithTargetID(const std::string& targetID) {
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      userSetModelLogicAction("get_self_detail"), {{"userid", UserManager::userid()}, {"target_id", targetID}},
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& bytes) {
                          const std::optional<Value> reply = foundation::parseJSON(bytes);
                          if (!reply || !MHXfrReply::isCodeZero(*reply)) {
                            // A reply that is not valid JSON is passed on as a null value, so both
                            // kinds of error take the same way.
                            errorCodeWithDic(reply.value_or(Value()));
                            return;
                          }
                          const Value& inner = foundation::dictValue(foundation::dictValue(*reply, "data"), "data");
                          // Without a region no answer is sent and the row keeps its placeholder.
                          if (foundation::hasKey(inner, "city")) answer({{"city", inner["city"]}});
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) { netFailure(); }));
}

void UserSetViewModel::downloadUserSex(const std::string& userid) {
  MHXfrNetworkAPI::getUserSexByUserid(
      Value(userid), Value("0"), Value("0"), MHXfrSettings::shared().comicBase() + "app/?c=LogicCommon&a=get_user_sex",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            errorCodeWithDic(reply);
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          // Without a label id there is nothing to show, so the row stays as it
                          // is.
                          if (!foundation::hasKey(data, "label_id")) return;
                          answer({{"sex", {{"label_id", data["label_id"]}, {"labelname", foundation::stringValue(data, "labelname")}}}});
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { netFailure(); }), false);
}

// These type numbers must match the ones the controller gives the attribute picker, or an edit
// would refresh the wrong list.
void UserSetViewModel::downloadUserShuxing(const std::string& userid) { downloadTagList(userid, "1", "shuxing"); }
void UserSetViewModel::downloadUserPianhao(const std::string& userid) { downloadTagList(userid, "2", "pianhao"); }
void UserSetViewModel::downloadUserAihao(const std::string& userid) { downloadTagList(userid, "0", "aihao"); }

void UserSetViewModel::downloadTagList(const std::string& targetID, const char* type, const char* key) {
  // Copied into a string that the reply block owns, so the block does not rely on the pointer
  // passed in.
  const std::string answerKey = key;
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      userSetModelLogicAction("get_self_tag_list"),
      {{"userid", UserManager::userid()}, {"self", "1"}, {"type", type}, {"target_id", targetID}},
      foundation::guard(weak_from_this(),
                        [this, answerKey](const std::shared_ptr<net::Task>&, const std::string& bytes) {
                          const std::optional<Value> reply = foundation::parseJSON(bytes);
                          if (!reply || !MHXfrReply::isCodeZero(*reply)) {
                            errorCodeWithDic(reply.value_or(Value()));
                            return;
                          }
                          const Value& inner = foundation::dictValue(foundation::dictValue(*reply, "data"), "data");
                          if (!foundation::hasKey(inner, "self")) return;
                          // The list goes out under the caller's key: type "1" gives "shuxing",
                          // which the controller writes into row 4.
                          answer({{answerKey, inner["self"]}});
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) { netFailure(); }));
}
