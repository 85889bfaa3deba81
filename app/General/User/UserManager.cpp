/*
 * Moves the app between logged in and logged out, keeping the record in memory, the archive on
 * disk, the status in the user defaults and the listeners in step. A login reply or a restored
 * archive puts a record in and exitLogin takes it out, each through setUserModel, which tells the
 * user id observers. The login and logout notifications go out last, when listeners can already
 * read the new state. Collection loads go to a weakly held hand-off and are skipped when that
 * object is gone.
 */
#include "app/General/User/UserManager.h"

#include "app/General/User/UserCollectionHandOff.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Task.h"
#include "platform/ui/AlertView.h"

namespace {

foundation::UserDefaults& userManagerDefaults() { return foundation::UserDefaults::standardUserDefaults(); }

// userid() reports "0" for nobody, and 0 > 0 fails, so a record with that id is not accepted as a
// login.
bool hasUserid(const std::string& userid) { return foundation::integerValue(foundation::Value(userid)) > 0; }

}  // namespace

UserManager& UserManager::sharedManager() {
  static UserManager shared;
  // The request layer sends the logged-in user's id from here on.
  static const bool useridSourceSet = (MHXfrRequestBuilder::setUseridSource(&UserManager::userid), true);
  (void)useridSourceSet;
  return shared;
}

std::string UserManager::userid() {
  const auto model = sharedManager().userModel();
  if (!model || model->userid().empty()) return "0";
  return model->userid();
}

void UserManager::setUserModel(std::shared_ptr<UserDataModel> model) {
  const std::string oldUserid = _userModel ? _userModel->userid() : std::string();
  _userModel = std::move(model);
  // Dropping the old subscription keeps a replaced record, which others may still hold, from
  // reporting its id changes here.
  _modelUseridSubscription = {};
  if (_userModel) {
    _modelUseridSubscription = _userModel->observeUserid(
        [this](const std::string& oldValue, const std::string& newValue) { notifyUserid(oldValue, newValue); });
  }
  notifyUserid(oldUserid, _userModel ? _userModel->userid() : std::string());
}

foundation::Subscription UserManager::observeUserModelUserid(UseridObserver observer) {
  return _useridObservers.add(std::move(observer));
}

void UserManager::notifyUserid(const std::string& oldUserid, const std::string& newUserid) {
  _useridObservers.notify(oldUserid, newUserid);
}

// The user archive.

std::filesystem::path UserManager::userArchivePath() {
  return foundation::Sandbox::documentsDirectory() / "UserArchive" / "user.archiver";
}

bool UserManager::keyedArchiverUserInfo() {
  if (!_userModel) return false;
  const auto path = userArchivePath();
  if (!foundation::FileManager::createDirectory(path.parent_path())) return false;
  const bool written = foundation::KeyedArchive::archiveToFile(*_userModel, path);
  if (!written) foundation::DebugLog::write(__FILE__, __LINE__, "user archive not written");
  return written;
}

bool UserManager::loginUserArchiver() {
  bool restored = false;
  if (foundation::FileManager::exists(userArchivePath())) {
    auto model = foundation::KeyedArchive::unarchiveFromFile<UserDataModel>(userArchivePath());
    if (model && hasUserid(model->userid())) {
      setUserModel(std::move(model));
      restored = true;
    } else {
      foundation::DebugLog::write(__FILE__, __LINE__, "user archive unreadable; nobody is logged in");
    }
  }
  // Runs after the record is in place, so a load that asks for userid() gets the restored user.
  if (restored) loadCollections();
  if (_autoLoginBlock) _autoLoginBlock(restored);
  return restored;
}

// Logging in and out.

bool UserManager::loginFinishWithReply(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  auto model = UserDataModel::modelWithDictionary(data);
  // Checked on the new model before anything is stored, so a refused reply leaves the present
  // login untouched.
  if (!hasUserid(model->userid())) return false;

  setUserModel(std::move(model));
  // A failed write does not fail the login; the record is already in memory.
  keyedArchiverUserInfo();
  if (foundation::hasKey(data, "exp_lv_id") && !foundation::isNull(data, "exp_lv_id")) {
    userManagerDefaults().setString(kExpLVIDKey, foundation::stringValue(data, "exp_lv_id"));
  }
  // Must read the status before the next line overwrites it. After "Exit", or on a first login
  // with no status, the merge step runs; after "Login" it is skipped.
  if (userManagerDefaults().stringForKey(kLoginStatusKey) != kLoginStatusLogin) isUploadCollection();
  userManagerDefaults().setString(kLoginStatusKey, kLoginStatusLogin);
  userManagerDefaults().synchronize();
  foundation::NotificationCenter::defaultCenter().post(kLoginFinishNotification, reply);
  return true;
}

void UserManager::isUploadCollection() {
  auto& dataBase = DataBase::sharedDataBase();
  dataBase.migrateDataBase();
  if (dataBase.selectAllDataWithLocalTable().empty()) {
    loadCollections();
    return;
  }
  // Held weakly, so this pointer does not keep the collection manager alive while the alert is
  // open.
  std::weak_ptr<ui::AlertViewDelegate> delegate = collectionHandOff();
  auto alert = ui::AlertView::create("合并本地收藏", "是否将本地收藏合并到该账户", delegate, "以后再说", {"是"});
  alert->setTag(kMergeAlertTag);
  alert->show();
}

void UserManager::loginRefusedWithWrongPassword() {
  UserLoginInfo::forgetAccountPassword();
  foundation::NotificationCenter::defaultCenter().post(kLoginExitNotification);
}

void UserManager::exitLogin() {
  Value params = Value::object();
  // Has to be read before setUserModel(nullptr), after which userid() returns "0".
  params["userid"] = userid();
  params["ui_id"] = "0";
  params["ui"] = "dengchu";
  const std::string url = MHXfrSettings::shared().comicBase() + "login_out.php";
  // The logout below does not wait for the answer; a failed request or another status just leaves
  // the level id in the defaults.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      url, params,
      [](const std::shared_ptr<net::Task>& task, const std::string&) {
        if (task && task->response().statusCode == 200) {
          userManagerDefaults().removeObjectForKey(kExpLVIDKey);
          userManagerDefaults().synchronize();
        }
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});

  // With the file gone, the next loginUserArchiver finds nothing to restore.
  foundation::FileManager::removeItem(userArchivePath());
  setUserModel(nullptr);
  userManagerDefaults().setString(kLoginStatusKey, kLoginStatusExit);
  userManagerDefaults().synchronize();
  UserLoginInfo::removeLoginInfoThird();
  foundation::NotificationCenter::defaultCenter().post(kLoginExitNotification);
}

void UserManager::loadCollections() {
  if (auto handOff = collectionHandOff()) {
    handOff->downloadUserComicCollectionData();
    handOff->downloadUserNVCollectionData();
  }
}

void UserManager::resetForTesting() {
  auto& shared = sharedManager();
  // Clears the fields directly instead of through setUserModel, so no observer is called.
  shared._modelUseridSubscription = {};
  shared._userModel = nullptr;
  shared._useridObservers = {};
  shared._autoLoginBlock = nullptr;
  shared._collectionHandOff.reset();
}
