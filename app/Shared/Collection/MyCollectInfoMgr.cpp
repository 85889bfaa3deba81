/*
 * Keeps the user's comic and novel collections in two lists and mirrors them in two databases. A
 * successful load replaces the list and the stored rows with the server's, while a successful
 * update check only changes update times; both then recompute an update flag and post a
 * notification. The answer to the merge question leads to the downloads, for comics by way of an
 * upload when the user agrees. Requests hold the manager strongly until they finish, whereas the
 * timer and the logout observer go through a weak pointer and do not keep it alive.
 */
#include "app/Shared/Collection/MyCollectInfoMgr.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// Holding a pointer instead of a static object lets resetForTesting empty the slot, after which
// shareInstance builds a new manager.
std::shared_ptr<MyCollectInfoMgr>& collectInfoMgrSlot() {
  static std::shared_ptr<MyCollectInfoMgr> shared;
  return shared;
}

bool collectUserLoggedIn() { return foundation::intValue(Value(UserManager::userid())) >= 1; }

void postCollectNotification(const char* name) { foundation::NotificationCenter::defaultCenter().post(name); }

// A failed sync, with the server's words in "msg" when it gave some.
void postSyncFailure(const char* name, const std::string& serverMessage) {
  foundation::NotificationCenter::Notification notification;
  notification.name = name;
  notification.userInfo = Value{{"msg", serverMessage}};
  foundation::NotificationCenter::defaultCenter().post(notification);
}

// Null ids ("(null)", empty, JSON null) match nothing; others compare as
// 32-bit integers of their leading digits.
bool collectIdIsNull(const std::string& id) { return id.empty() || id == "(null)" || id == "<null>"; }
// For example, "12" matches "012" and "12a", but an empty id does not match another empty id.
bool collectIdsMatch(const std::string& left, const std::string& right) {
  if (collectIdIsNull(left) || collectIdIsNull(right)) return false;
  return foundation::intValue(Value(left)) == foundation::intValue(Value(right));
}
// A JSON null id becomes an empty string, which collectIdsMatch treats as matching nothing.
std::string collectModelId(const NVCaseModel& model) {
  return model.bid.is_null() ? std::string() : foundation::stringValue(model.bid);
}

std::string collectDeviceId() { return foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"); }

std::shared_ptr<KPHTTPEngine> collectEngine() { return MHXfrNetworkHandler::sharedInstance()->httpEngine(); }

}  // namespace

MyCollectInfoMgr& MyCollectInfoMgr::shareInstance() {
  auto& slot = collectInfoMgrSlot();
  if (!slot) {
    slot.reset(new MyCollectInfoMgr());
    // Kept out of the constructor because weak_from_this yields an empty pointer until a
    // shared_ptr owns the object. The slot is already filled here, so a nested call to
    // shareInstance would get this same manager.
    slot->setup();
  }
  return *slot;
}

void MyCollectInfoMgr::resetForTesting() { collectInfoMgrSlot().reset(); }

void MyCollectInfoMgr::setup() {
  UserManager::sharedManager().setCollectionHandOff(weak_from_this());
  _loginExitSubscription = foundation::NotificationCenter::defaultCenter().addObserver(
      UserManager::kLoginExitNotification,
      foundation::guard(weak_from_this(), [this](const foundation::Notification&) { loginExit(); }));
}

bool MyCollectInfoMgr::isLoopRunning() const {
  // A parked timer stays valid with its fire date moved to the far future, so validity alone does
  // not show that checks are running.
  return _timer.isValid() && _timer.fireDate() < foundation::Timer::kDistantFuture;
}

// Matching lists.

void MyCollectInfoMgr::addMhCollectArray(const std::shared_ptr<BookCaseItem>& item, bool insertFirst) {
  if (!item) return;
  // Removing the old entry first keeps a book from appearing twice and lets insertFirst move it to
  // the front. Entries with a null id match nothing, so they are added beside each other.
  delMhCollectArrayByBookid(item->bid);
  if (insertFirst) {
    _MhCollectInfoArray.insert(_MhCollectInfoArray.begin(), item);
  } else {
    _MhCollectInfoArray.push_back(item);
  }
}

void MyCollectInfoMgr::delMhCollectArrayByBookid(const std::string& bookid) {
  auto found = std::find_if(_MhCollectInfoArray.begin(), _MhCollectInfoArray.end(), [&](const auto& entry) {
    return entry && collectIdsMatch(entry->bid, bookid);
  });
  // One erase is enough for lists built through addMhCollectArray. A list put in by
  // setMhCollectInfoArray is not checked for duplicates, and there only the first match goes.
  if (found != _MhCollectInfoArray.end()) _MhCollectInfoArray.erase(found);
}

// Changes the entries in memory only. Neither the database nor the update flag is touched, so the
// flag stays as it was until isComicCollectionUpdate runs again.
void MyCollectInfoMgr::updateMhCollectArrayHittime(const std::string& hitTime, const std::string& bookid) {
  for (const auto& entry : _MhCollectInfoArray) {
    if (entry && collectIdsMatch(entry->bid, bookid)) entry->hit_time = hitTime;
  }
}

void MyCollectInfoMgr::addNVCollectArray(const std::shared_ptr<NVCaseModel>& model, bool insertFirst) {
  if (!model) return;
  delNVCollectArrayByBookid(collectModelId(*model));
  if (insertFirst) {
    _NvCollectInfoArray.insert(_NvCollectInfoArray.begin(), model);
  } else {
    _NvCollectInfoArray.push_back(model);
  }
}

void MyCollectInfoMgr::delNVCollectArrayByBookid(const std::string& bookid) {
  auto found = std::find_if(_NvCollectInfoArray.begin(), _NvCollectInfoArray.end(), [&](const auto& entry) {
    return entry && collectIdsMatch(collectModelId(*entry), bookid);
  });
  if (found != _NvCollectInfoArray.end()) _NvCollectInfoArray.erase(found);
}

// Update flags.

bool MyCollectInfoMgr::isComicCollectionUpdate() {
  // The login test comes first, so the result is false for a logged-out user even if the list
  // still holds rows.
  const bool updated = collectUserLoggedIn() &&
                       std::any_of(_MhCollectInfoArray.begin(), _MhCollectInfoArray.end(),
                                   [](const std::shared_ptr<BookCaseItem>& item) { return item && item->updatestate(); });
  _isMHUpdate.set(updated);
  return updated;
}

bool MyCollectInfoMgr::isNovelCollectionUpdate() {
  bool updated = false;
  if (collectUserLoggedIn()) {
    for (const auto& row : NVDataBase::dataBase().selectNVAllDataWithTableWithUserid(UserManager::userid())) {
      // A row lacking either time cannot be compared and does not count as updated.
      if (!row || row->updatetime.is_null() || row->hit_time.is_null()) continue;
      foundation::debugLog("updateTime---：" + foundation::stringValue(row->updatetime) +
                           ",hit_time--：" + foundation::stringValue(row->hit_time));
      // An update is pending when it is later than the last opening: hit_time 100 with updatetime
      // 200 sets the flag, while equal times do not. One such row settles the result, so the loop
      // stops there.
      if (foundation::intValue(row->hit_time) < foundation::intValue(row->updatetime)) {
        updated = true;
        break;
      }
    }
  }
  _isNVUpdate.set(updated);
  return updated;
}

// Loads.

void MyCollectInfoMgr::downloadUserComicCollectionData() {
  // Returns without any notification, so a caller waiting for the finish or failure of the load
  // hears neither when logged out.
  if (!collectUserLoggedIn()) return;
  const std::string userid = UserManager::userid();
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_collect";
  Value parameters{{"userid", userid}, {"start", "0"}, {"target_id", userid}, {"ui", "0"}, {"ui_id", "0"}};
  auto self = shared_from_this();
  collectEngine()->GET(
      url, parameters,
      [self](const std::shared_ptr<net::Task>&, const std::string& data) {
        self->applyComicCollection(MHXfrReply::object(data));
      },
      [self](const std::shared_ptr<net::Task>&, const net::NetError&) {
        self->_errorWithComic = true;
        // This form has no user info, while a reply that cannot be used goes through
        // postSyncFailure with a "msg". Observers have to accept both.
        postCollectNotification(kComicLoadFailureNotification);
      });
}

void MyCollectInfoMgr::applyComicCollection(const Value& reply) {
  // Only a list read as one replaces the rows kept on the device.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    _errorWithComic = true;
    postSyncFailure(kComicLoadFailureNotification, MHXfrReply::message(reply));
    return;
  }
  const std::string userid = UserManager::userid();
  auto& dataBase = DataBase::sharedDataBase();
  // The list and this user's rows are emptied together before the refill, so books that are no
  // longer on the server disappear from both.
  _MhCollectInfoArray.clear();
  dataBase.deleteCollectUserDataWithUserid(userid);
  const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
  for (const Value& element : list) {
    auto item = std::make_shared<BookCaseItem>();
    // Set before the element's own values, so a "userid" in the element takes its place.
    item->setValueForKey("userid", Value(userid));
    item->setValuesForKeysWithDictionary(element);
    dataBase.addCollectUserDataWithItem(*item);
    // Appending keeps the server's order. If an id repeats, the later element wins in the list:
    // ids 5, 7, 5 leave 7, 5.
    addMhCollectArray(item, false);
  }
  _synchronousComicArray.clear();
  // The flag and the error state are settled before the notification, so its observers read the
  // final values.
  isComicCollectionUpdate();
  _errorWithComic = false;
  postCollectNotification(kComicLoadFinishNotification);
}

void MyCollectInfoMgr::downloadUserNVCollectionData() {
  const Value userid(UserManager::userid());
  auto self = shared_from_this();
  NVXfrNetworkAPI::getCollectByUserid(
      userid, Value("0"), userid, Value("0"), Value("0"),
      [self](Value& reply) { self->applyNovelCollection(reply); },
      [self](const net::NetError&) {
        self->_errorWithNovel = true;
        postCollectNotification(kNovelLoadFailureNotification);
      },
      false);
}

void MyCollectInfoMgr::applyNovelCollection(const Value& reply) {
  // A reply without a list stops here, before anything is cleared, so the novels already held
  // survive a bad answer.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    _errorWithNovel = true;
    postSyncFailure(kNovelLoadFailureNotification, MHXfrReply::message(reply));
    return;
  }
  _errorWithNovel = false;
  const std::string userid = UserManager::userid();
  auto& dataBase = NVDataBase::dataBase();
  _NvCollectInfoArray.clear();
  dataBase.deleteAllNVCollectDataWithuserid(userid);
  const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
  for (const Value& element : list) {
    auto model = NVCaseModel::modelWithDict(element);
    dataBase.addNVDataWithBook(*model, userid);
    addNVCollectArray(model, false);
  }
  // Unlike the comic load, this posts before the flag is recomputed. An observer of the
  // notification still reads the previous isNVUpdate and learns the new value from the flag
  // itself.
  postCollectNotification(kNovelLoadFinishNotification);
  isNovelCollectionUpdate();
}

// The merge after a login.

void MyCollectInfoMgr::clickedButtonAtIndex(ui::AlertView& /*alert*/, long index) { alertViewClickedButtonAtIndex(index); }

void MyCollectInfoMgr::alertViewClickedButtonAtIndex(long index) {
  if (index != 0) {
    _isSynchronousComics = true;
    // The comic download is left to applyUploadReply, because a download started now could return
    // a list without the books being uploaded. Novels take no part in the upload and are loaded
    // with either answer.
    uploadLocalCollectionToUserCollection();
  } else {
    _isSynchronousComics = false;
    downloadUserComicCollectionData();
  }
  downloadUserNVCollectionData();
}

void MyCollectInfoMgr::uploadLocalCollectionToUserCollection() {
  // The ids sent are remembered for a reply that names none. Books added to the local table while
  // the request runs are not among them and so are not cleared.
  std::vector<std::string> uploaded;
  Value lists = Value::array();
  for (const auto& row : DataBase::sharedDataBase().selectAllDataWithLocalTable()) {
    if (!row) continue;
    uploaded.push_back(row->bid);
    lists.push_back(row->bid);
  }
  Value parameters{{"userid", UserManager::userid()},
                   {"lists", foundation::writeJSON(lists, foundation::JSONStyle::Pretty)},
                   {"device", collectDeviceId()}};
  // Both callbacks below dismiss this indicator; a new way out of the request has to do so too.
  ui::StatusHUD::showWithMaskType(ui::StatusHUDMaskType::none);
  auto self = shared_from_this();
  collectEngine()->POST(
      MHXfrSettings::shared().comicBase() + "uploading_collect.php?", parameters,
      [self, uploaded](const std::shared_ptr<net::Task>&, const std::string& data) {
        ui::StatusHUD::dismiss();
        self->applyUploadReply(MHXfrReply::object(data), uploaded);
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        HudHelpers::show(kSyncFailedText, kSyncToastSeconds);
      });
}

void MyCollectInfoMgr::applyUploadReply(const Value& reply, const std::vector<std::string>& uploaded) {
  const int code = MHXfrReply::isCodeZero(reply) ? 0 : foundation::intValue(reply, "code");
  // Codes 0 and 30 go on; any other code shows the failure text and leaves the local rows in
  // place, so the upload can be tried again.
  if (code != 0 && code != 30) {
    HudHelpers::show(kSyncFailedText, kSyncToastSeconds);
    return;
  }
  HudHelpers::show(code == 0 ? std::string(kSyncSucceededText) : foundation::stringValue(reply, "msg"),
                   kSyncToastSeconds);
  _synchronousComicArray.clear();
  for (const Value& bookid : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
    _synchronousComicArray.push_back(foundation::stringValue(bookid));
  }
  // With code 30 and no ids there is nothing to tell which books were taken, so the local rows are
  // kept and no download starts.
  if (code == 30 && _synchronousComicArray.empty()) return;
  // Ids in the reply limit what is cleared. If 3, 5 and 8 were sent and the reply lists 3 and 8,
  // the local row 5 stays; if code 0 comes without a list, all three go.
  clearUploadingFinishLocalComicWithFinishArr(_synchronousComicArray.empty() ? uploaded : _synchronousComicArray);
  // Started after the upload has been answered, so that the loaded collection can include the
  // merged books. A successful load also empties the id list filled above.
  downloadUserComicCollectionData();
}

void MyCollectInfoMgr::clearUploadingFinishLocalComicWithFinishArr(const std::vector<std::string>& bookids) {
  auto& dataBase = DataBase::sharedDataBase();
  for (const auto& bookid : bookids) dataBase.deleteCollectLocalDataWithBid(bookid);
}

// Update checks.

void MyCollectInfoMgr::checkComicCollectionUpdatetime() {
  const std::string url =
      MHXfrSettings::shared().comicBase() + "get_collect_update.php?userid=" + UserManager::userid() + "&start=0";
  auto self = shared_from_this();
  collectEngine()->GET(
      url, Value(),
      [self](const std::shared_ptr<net::Task>&, const std::string& data) {
        self->applyComicUpdates(MHXfrReply::object(data));
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
}

void MyCollectInfoMgr::applyComicUpdates(const Value& reply) {
  // A refused check ends silently: times and flag keep their values and no notification is posted.
  if (!MHXfrReply::isCodeZero(reply)) return;
  for (const Value& element : foundation::arrayValue(foundation::dictValue(reply, "data"), "info")) {
    const std::string bid = foundation::stringValue(element, "bid");
    const Value* updatetime = foundation::find(element, "updatetime");
    for (const auto& entry : _MhCollectInfoArray) {
      // Ids are compared here as exact text, not as numbers, so "07" does not match "7". An
      // element without a time sets a null one.
      if (entry && entry->bid == bid) entry->setValueForKey("updatetime", updatetime ? *updatetime : Value());
    }
  }
  // Has to follow the loop, since the flag is worked out from the times just written to the list.
  isComicCollectionUpdate();
  postCollectNotification(kComicCheckUpdateNotification);
}

void MyCollectInfoMgr::checkNVCollectionUpdatetime() {
  auto self = shared_from_this();
  NVXfrNetworkAPI::getCollectUpdateByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"),
      [self](Value& reply) { self->applyNovelUpdates(reply); }, [](const net::NetError&) {}, false);
}

void MyCollectInfoMgr::applyNovelUpdates(const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return;
  const std::string userid = UserManager::userid();
  auto& dataBase = NVDataBase::dataBase();
  for (const Value& element : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
    const std::string bookid = foundation::stringValue(element, "bookid");
    const Value* updatetime = foundation::find(element, "updatetime");
    const Value time = updatetime ? *updatetime : Value();
    for (const auto& model : _NvCollectInfoArray) {
      if (model && collectModelId(*model) == bookid) model->updatetime = time;
    }
    // The write to the database is what the flag depends on, because isNovelCollectionUpdate reads
    // the rows there and not the list. Changing only the models above would leave the flag unaware
    // of the update.
    dataBase.updataWithCollectWithBidAndUpdataTime(bookid, userid, foundation::stringValue(time));
  }
  isNovelCollectionUpdate();
  postCollectNotification(kNovelCheckUpdateNotification);
}

// The timer.

void MyCollectInfoMgr::LoopRequestCollection() {
  if (!_timer.isValid()) {
    // The manager owns the timer, so a strong pointer in its callback would form a cycle and
    // neither would be released.
    _timer = foundation::Timer::repeating(
        kUpdateCheckInterval, foundation::guard(weak_from_this(), [this] { startLoopRequest(); }));
  }
  // A new or parked timer would otherwise wait before its first check, up to 600 seconds for a new
  // one.
  _timer.fireNow();
}

void MyCollectInfoMgr::startLoopRequest() {
  checkComicCollectionUpdatetime();
  checkNVCollectionUpdatetime();
}

void MyCollectInfoMgr::cancelLoopRequestCollection() {
  // Parked and not invalidated, so LoopRequestCollection can resume the same timer.
  if (_timer.isValid()) _timer.park();
  _isMHUpdate.set(false);
  _isNVUpdate.set(false);
}

// Clears only what is in memory. The rows in both databases stay, and so does the timer, which
// cancelLoopRequestCollection parks.
void MyCollectInfoMgr::loginExit() {
  _MhCollectInfoArray.clear();
  _NvCollectInfoArray.clear();
  _isMHUpdate.set(false);
  _isNVUpdate.set(false);
}
