/*
 * Builds the My page's three entry rows and fills them, and the page's counts, level and sign-in
 * state, from server replies. A download method sends a request with weakly guarded callbacks;
 * dispatchReply checks the reply's code and hands its data to a parser, which calls answer itself
 * or returns false so that the request's failure answer goes out instead. The rows are shared
 * state: downloadCellData has to run before balances or collections arrive, because the parsers
 * write only into rows that exist. Collection loads also pass through the collection manager and
 * the databases, and depend on whose collection was asked for last.
 */
#include "app/My/CenterList/MineViewModel.h"

#include <optional>
#include <utility>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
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

// One source serves every view model. As a function-local static it is built on first use, so it
// can be set at any point of the start-up; the reference lets the setter replace it.
std::function<long()>& unreadSource() {
  static std::function<long()> source;
  return source;
}

// The action already holds the query's start, so parameters come after it. The base is joined
// without a slash, unlike the novel address further down, which puts one before "app".
std::string mineComicAction(const std::string& controllerAndAction) {
  return MHXfrSettings::shared().comicBase() + "app/?" + controllerAndAction;
}

// A value as the "%@" of its mineText: numbers and texts alike.
std::string mineText(const Value& value) { return foundation::stringValue(value); }

// The level is kept as text whichever type the server sent.
void mineStoreLevel(const std::string& level) {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString(UIViewControllerKP_helper::kExpLevelKey, level);
  defaults.synchronize();
}

}  // namespace

// The constructor is protected, so make_shared cannot reach it. The object has to be owned by a
// shared_ptr from the start, or weak_from_this would give the request callbacks an empty pointer.
std::shared_ptr<MineViewModel> MineViewModel::create() {
  return std::shared_ptr<MineViewModel>(new MineViewModel());
}

void MineViewModel::setUnreadTotalSource(std::function<long()> source) { unreadSource() = std::move(source); }

// The source is asked anew on each call. An unset one is tested first, because calling an empty
// std::function throws.
long MineViewModel::unreadTotal() { return unreadSource() ? unreadSource()() : 0; }

// Needs no request: the rows are built here and answered at once. Their order matters, as the
// collection loads address rows 0 and 1 by position, while the balances find theirs by title. A
// rebuild makes new rows, so balances and books have to be loaded again afterwards.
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
  // Replaced before the answer goes out, so that a receiver reading dataArray() finds the new
  // rows; "info" is then 3.
  _dataArray = std::move(rows);
  answer({{"info", static_cast<long>(_dataArray->size())}});
}

// Names no failure answer: a refused reply reaches only the error block, a failed transfer only
// netFailure, and a reply without a level gives no answer.
void MineViewModel::downloadUserLevel(const std::string& userid) {
  MHXfrNetworkAPI::getUserLevelInfoByUserid(
      Value(userid), Value("0"), Value("0"), mineComicAction("c=Pay&a=get_member_socre_read"),
      foundation::guard(weak_from_this(), [this](Value& reply) { dispatchReply(reply, &MineViewModel::parsingUserLevel); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { netFailure(); }), false);
}

// The failure answer is copied into both callbacks, which outlive this call. A failed transfer
// sends that answer without netFailure, whereas engineRequest does both.
void MineViewModel::downloadUserWorksNum(const std::string& userid) {
  const Value failed{{"failed", "worksNum"}};
  MHXfrNetworkAPI::getUserWorksNumByUserid(
      Value(userid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, failed](Value& reply) {
                          dispatchReply(reply, &MineViewModel::parsingUserWorksNumWithDic, failed);
                        }),
      foundation::guard(weak_from_this(), [this, failed](const net::NetError&) { answer(failed); }), false);
}

// The failure answer repeats the type so that the receiver can tell which count is missing: a
// failed request for type "2" answers {"failed": "count", "type": "2"}.
void MineViewModel::downloadUserInfoNumberData(const std::string& userid, const std::string& type) {
  engineRequest(false, "c=BookDetail&a=getMineCounts", {{"userid", userid}, {"type", type}, {"ui", "0"}, {"ui_id", "0"}},
                &MineViewModel::parsingUserNumberWithDic, {{"failed", "count"}, {"type", type}});
}

void MineViewModel::downloadRechargeOrTaskPoints(const std::string& userid, const std::string& type) {
  engineRequest(false, "c=BookDetail&a=get_recharge_or_task_points",
                {{"userid", userid}, {"type", type}, {"ui", "0"}, {"ui_id", "0"}},
                &MineViewModel::parsingRechargeOrTaskPointsWithDic, {{"failed", "total_scoreAndCoin"}});
}

void MineViewModel::downloadUserDayTaskWithUserid(const std::string& userid) {
  Value parameters = {{"userid", userid}, {"ui", "0"}, {"ui_id", "0"}};
  // The signature is computed from the parameters as they stand, so it goes in last; one added
  // after it would not be covered.
  parameters["sign"] = QuickAsy::getSign(parameters);
  engineRequest(false, "c=Pay&a=get_member_task_info", parameters, &MineViewModel::parsingDayTaskDataWithDic);
}

// Posts directly instead of through engineRequest, because the reply goes to signinReply, which
// shows toasts that dispatchReply knows nothing of.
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

// A refused reply goes to the error block and a toast. An accepted one answers "signin_finish"
// before the score is looked at, so that answer goes out even with an empty get_score, followed by
// the failure toast.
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
  // A level comes back only in some cases; without one, no level-up toast is shown here.
  if (const auto level = KPTaskSucessView::announceTaskScore(score)) {
    HudHelpers::show(KPTaskSucessView::levelUpText(*level), kToastSeconds);
  }
}

// Parser and failure answer are copied into the callbacks, since the caller's arguments are gone
// when the reply comes. A failed transfer calls netFailure first and then sends the failure
// answer, if the request has one.
void MineViewModel::engineRequest(bool post, const std::string& action, const Value& parameters, Parser parser,
                                  const Value& failed) {
  auto success = foundation::guard(weak_from_this(), [this, parser, failed](const std::shared_ptr<net::Task>&,
                                                                            const std::string& data) {
    // Bytes that are not JSON count as a refused reply.
    dispatchReply(foundation::parseJSON(data).value_or(Value::object()), parser, failed);
  });
  auto failure = foundation::guard(weak_from_this(), [this, failed](const std::shared_ptr<net::Task>&,
                                                                    const net::NetError&) {
    netFailure();
    if (!failed.empty()) answer(failed);
  });
  const auto& engine = MHXfrNetworkHandler::sharedInstance()->httpEngine();
  if (post) {
    engine->POST(mineComicAction(action), parameters, std::move(success), std::move(failure));
  } else {
    engine->GET(mineComicAction(action), parameters, std::move(success), std::move(failure));
  }
}

// Has three outcomes. A refused reply goes to the error block and, where a failure answer exists,
// out again with "msg" added to a copy of it. An accepted reply the parser cannot use sends the
// failure answer without "msg". Otherwise the parser has already answered and nothing more is
// sent.
void MineViewModel::dispatchReply(const Value& reply, Parser parser, const Value& failed) {
  if (!MHXfrReply::isCodeZero(reply)) {
    errorCodeWithDic(reply);
    if (failed.empty()) return;
    Value answered = failed;
    answered["msg"] = MHXfrReply::message(reply);
    answer(answered);
    return;
  }
  if (!(this->*parser)(foundation::dictValue(reply, "data")) && !failed.empty()) answer(failed);
}

// A reply lacking the value an answer is made of gives no answer: the
// parser says so, and the request's failure answer goes out where it has one.

bool MineViewModel::parsingUserWorksNumWithDic(const Value& data) {
  // The number sits directly in the reply's data here, while the count parser below looks in a
  // second "data" inside it.
  const auto counts = MHXfrReply::number(data, "counts");
  if (!counts) return false;
  answer({{"worksNum", *counts}});
  return true;
}

// The count is nested but its type is beside the nesting: {"type": 1, "data": {"count": 12}}
// answers {"count": 12, "type": 1}. The type is only checked to be a number and is passed on as it
// came.
bool MineViewModel::parsingUserNumberWithDic(const Value& data) {
  const auto count = MHXfrReply::number(foundation::dictValue(data, "data"), "count");
  if (!count || !MHXfrReply::number(data, "type")) return false;
  answer({{"count", *count}, {"type", data["type"]}});
  return true;
}

// One balance is enough. With a coin of 120 and no total_score, the coin row shows "120" and the
// task row keeps its former number; only when both are missing does the parser fail.
bool MineViewModel::parsingRechargeOrTaskPointsWithDic(const Value& data) {
  const Value& inner = foundation::dictValue(data, "data");
  const auto coin = MHXfrReply::number(inner, "coin");
  const auto score = MHXfrReply::number(inner, "total_score");
  if (!coin && !score) return false;
  if (coin) {
    if (auto row = rowTitled(kCoinTitle)) row->detailNumber = std::to_string(*coin);
  }
  if (score) {
    if (auto row = rowTitled(kTaskTitle)) row->detailNumber = std::to_string(*score);
  }
  // The answer carries the row count, not the balances: the receiver has to read those from the
  // rows. Before the rows are built it is 0 and the numbers are dropped.
  answer({{"total_scoreAndCoin", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
  return true;
}

// Only the first entry of the list is used. The level is checked for presence, not for its type.
bool MineViewModel::parsingUserLevel(const Value& data) {
  const Value& list = foundation::arrayValue(data, "data");
  if (list.empty() || !foundation::hasKey(list[0], "exp_lv_id")) return false;
  const Value level = list[0]["exp_lv_id"];
  answer({{"exp_lv_id", level}});
  // Stored after the answer is given, so a receiver should take the level from the answer, as the
  // defaults may still hold the former one.
  mineStoreLevel(mineText(level));
  return true;
}

// The first task whose id is 1 and which has a status decides; the rest are ignored. The id is
// compared as text, so 1 and "1" both match, and entries that are not objects are skipped before
// their keys are read.
bool MineViewModel::parsingDayTaskDataWithDic(const Value& data) {
  for (const Value& task : foundation::arrayValue(data, "data")) {
    if (task.is_object() && foundation::stringValue(task, "id") == "1" && foundation::hasKey(task, "status")) {
      answer({{"signin_status", task["status"]}});
      return true;
    }
  }
  return false;
}

void MineViewModel::parsingSigninDataWithDic(const Value& data) {
  answer({{"signin_finish", foundation::dictValue(data, "get_score")}});
}

// The target is kept in a member because a parser receives only the data. Comic and novel loads
// share it and read it when the reply arrives, so loads for different users must not overlap.
void MineViewModel::downloadUserComicCollectionData(const std::string& targetID) {
  _collectionTarget = targetID;
  if (!MyCollectInfoMgr::shareInstance().errorWithComic()) {
    loadingCacheComicCollectionData();
    return;
  }
  engineRequest(false, "c=BookDetail&a=get_collect",
                {{"userid", UserManager::userid()}, {"start", "0"}, {"target_id", targetID}, {"ui", "0"}, {"ui_id", "0"}},
                &MineViewModel::parsingUserComicCollectionWithDic);
}

void MineViewModel::downloadUserNovelCollectionData(const std::string& targetID) {
  _collectionTarget = targetID;
  if (!MyCollectInfoMgr::shareInstance().errorWithNovel()) {
    loadingCacheNovelCollectionData();
    return;
  }
  const Value parameters{
      {"userid", UserManager::userid()}, {"target_id", targetID}, {"start", "0"}, {"ui", "0"}, {"ui_id", "0"}};
  // Bypasses engineRequest, which puts the comic base in front of its action; the reply still
  // takes the usual way through dispatchReply.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrSettings::shared().novelBase() + "/app/?c=BookShelf&a=get_collect", parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          dispatchReply(foundation::parseJSON(data).value_or(Value::object()),
                                        &MineViewModel::parsingUserNovelCollectionWithDic);
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) { netFailure(); }));
}

// An empty target counts as the logged-in user. It is compared at the time of the reply, not of
// the request.
bool MineViewModel::collectionIsOwn() const {
  return _collectionTarget.empty() || _collectionTarget == UserManager::userid();
}

// Another user's comics go only into row 0 and touch neither the manager nor the database. The
// user's own go into both, and loadingCacheComicCollectionData then fills the row from the
// manager's list. An empty list is a valid reply too.
bool MineViewModel::parsingUserComicCollectionWithDic(const Value& data) {
  const std::string userid = UserManager::userid();
  std::vector<std::shared_ptr<BookCaseItem>> items;
  for (const Value& entry : foundation::arrayValue(data, "data")) {
    auto item = std::make_shared<BookCaseItem>();
    // Set first, so that the entry's own values are applied on top of it.
    item->setValueForKey("userid", Value(userid));
    item->setValuesForKeysWithDictionary(entry);
    items.push_back(std::move(item));
  }
  if (!collectionIsOwn()) {
    if (auto row = rowAt(0)) {
      row->dataArray.clear();
      for (const auto& item : items) row->dataArray.push_back(MineModel::bookOf(*item));
    }
    answer({{"comic", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
    return true;
  }
  auto& manager = MyCollectInfoMgr::shareInstance();
  auto& dataBase = DataBase::sharedDataBase();
  // With the error flag cleared, the next download answers from the manager instead of asking the
  // server. The list has to be emptied before the loop, or the reply's comics would be added to
  // the former ones.
  manager.setErrorWithComic(false);
  manager.MhCollectInfoArray().clear();
  for (const auto& item : items) {
    // The lookup by bid and user prevents a second record of the same comic. Comics missing from
    // the reply stay in the database, unlike novels, whose records are deleted first.
    if (dataBase.selectDataWithItemBid(item->bid, userid).empty()) dataBase.addCollectUserDataWithItem(*item);
    manager.addMhCollectArray(item, false);
  }
  loadingCacheComicCollectionData();
  return true;
}

// Splits own and foreign collections as the comic parser does, with row 1 as the target.
bool MineViewModel::parsingUserNovelCollectionWithDic(const Value& data) {
  const std::string userid = UserManager::userid();
  std::vector<std::shared_ptr<NVCaseModel>> models;
  for (const Value& entry : foundation::arrayValue(data, "data")) models.push_back(NVCaseModel::modelWithDict(entry));
  if (!collectionIsOwn()) {
    if (auto row = rowAt(1)) {
      row->dataArray.clear();
      for (const auto& model : models) row->dataArray.push_back(MineModel::bookOf(*model));
    }
    answer({{"novel", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
    return true;
  }
  auto& manager = MyCollectInfoMgr::shareInstance();
  auto& dataBase = NVDataBase::dataBase();
  manager.setErrorWithNovel(false);
  manager.NvCollectInfoArray().clear();
  // Deletes this user's records before the loop writes the new ones; in the other order the fresh
  // records would go too. An accepted reply with an empty list leaves the user with no stored
  // novels.
  dataBase.deleteAllNVCollectDataWithuserid(userid);
  for (const auto& model : models) {
    dataBase.addNVDataWithBook(*model, userid);
    manager.addNVCollectArray(model, false);
  }
  loadingCacheNovelCollectionData();
  return true;
}

// Clearing the row first keeps repeated loads from doubling the books. The edit state is reset on
// the manager's own items, so others holding them see the change. Without a row nothing is reset,
// but the answer still goes out, with 0 if no rows were built.
void MineViewModel::loadingCacheComicCollectionData() {
  auto& items = MyCollectInfoMgr::shareInstance().MhCollectInfoArray();
  if (auto row = rowAt(0)) {
    row->dataArray.clear();
    for (const auto& item : items) {
      item->editState = 0;
      row->dataArray.push_back(MineModel::bookOf(*item));
    }
  }
  answer({{"comic", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
}

// The novel counterpart, filling row 1; its items name the edit field editeState.
void MineViewModel::loadingCacheNovelCollectionData() {
  auto& models = MyCollectInfoMgr::shareInstance().NvCollectInfoArray();
  if (auto row = rowAt(1)) {
    row->dataArray.clear();
    for (const auto& model : models) {
      model->editeState = 0;
      row->dataArray.push_back(MineModel::bookOf(*model));
    }
  }
  answer({{"novel", static_cast<long>(_dataArray ? _dataArray->size() : 0)}});
}

// Null before the rows are built or beyond the last one, so callers test the result. With three
// rows, 0 to 2 are valid.
std::shared_ptr<MineModel> MineViewModel::rowAt(std::size_t index) const {
  return _dataArray && index < _dataArray->size() ? (*_dataArray)[index] : nullptr;
}

// The title is the key, so the rows must be built with the same constants that are looked up here.
// The result is the shared row itself: writing to it changes what the screen reads.
std::shared_ptr<MineModel> MineViewModel::rowTitled(const std::string& title) const {
  if (!_dataArray) return nullptr;
  for (const auto& row : *_dataArray) {
    if (row->title == title) return row;
  }
  return nullptr;
}
