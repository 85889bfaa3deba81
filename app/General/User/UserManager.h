// The shared holder of the logged-in user's record: who is logged in, the
// user archive (Documents/UserArchive/user.archiver), what a login and a
// logout change, and the two login notifications.
//
// "loginFinish" (object: the login reply) is posted after every successful
// login once the record is in place; "loginExit" (no object) after a logout
// and after a login refused with code 6. The defaults key "LOGIN_STATUS"
// holds "Login" after a login and "Exit" after a logout. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

class UserDataModel;
class UserCollectionHandOff;

class UserManager {
 public:
  using Value = foundation::Value;
  using UseridObserver = std::function<void(const std::string& oldUserid, const std::string& newUserid)>;

  static constexpr const char* kLoginFinishNotification = "loginFinish";
  static constexpr const char* kLoginExitNotification = "loginExit";
  static constexpr const char* kLoginStatusKey = "LOGIN_STATUS";
  static constexpr const char* kLoginStatusLogin = "Login";
  static constexpr const char* kLoginStatusExit = "Exit";
  static constexpr const char* kExpLVIDKey = "key_ExpLVID";
  // The merge question's alert tag.
  static constexpr long kMergeAlertTag = 1000;

  static UserManager& sharedManager();
  // The logged-in user's id, "0" when nobody is logged in.
  static std::string userid();

  // The logged-in user's record; null when nobody is logged in.
  std::shared_ptr<UserDataModel> userModel() const { return _userModel; }
  void setUserModel(std::shared_ptr<UserDataModel> model);

  // The key path "userModel.userid": told on every change of the record and
  // every set of its user id (login, logout, a change of user).
  [[nodiscard]] foundation::Subscription observeUserModelUserid(UseridObserver observer);

  // --- The user archive ---
  static std::filesystem::path userArchivePath();
  // Archives the current record (making the folder); false when there is
  // no record or the file could not be written. Callers call it after
  // changing a field of the record.
  bool keyedArchiverUserInfo();

  // --- Start-up ---
  // Told by loginUserArchiver whether an archived login was restored.
  void setAutoLoginBlock(std::function<void(bool restored)> block) { _autoLoginBlock = std::move(block); }
  // Restores the archived record when there is one with a user id, then asks
  // the collection manager for both collections; an unreadable archive is
  // left on disk and nobody is logged in. Calls the auto-login block either
  // way and returns whether a login was restored.
  bool loginUserArchiver();

  // --- Logging in and out ---
  // After a login reply with code 0: the record from the reply's "data"
  // (archived), "key_ExpLVID", the merge of the local collection when the
  // previous status was not "Login" (isUploadCollection), "LOGIN_STATUS"
  // "Login", then "loginFinish" with the reply. False, and nothing changes,
  // when "data" holds no user id.
  bool loginFinishWithReply(const Value& reply);
  // After a login from the logged-out state: the comic database's one-time
  // migrations, then the merge question ("合并本地收藏") when the local comic
  // list has rows, else both collection loads.
  void isUploadCollection();
  // A login refused with code 6: the remembered password is forgotten and
  // "loginExit" is posted.
  void loginRefusedWithWrongPassword();
  // Logs out at once: sends "login_out.php" (its answer only removes
  // "key_ExpLVID"), deletes the archive, clears the record, stores "Exit",
  // removes "key_LoginInfoThird" and posts "loginExit".
  void exitLogin();

  // --- Neighbours ---
  // The collection manager, which loads the collections and answers the
  // merge question.
  void setCollectionHandOff(std::weak_ptr<UserCollectionHandOff> handOff) { _collectionHandOff = std::move(handOff); }
  std::shared_ptr<UserCollectionHandOff> collectionHandOff() const { return _collectionHandOff.lock(); }

  // Forgets the record, the blocks and the neighbours (tests).
  static void resetForTesting();

 private:
  UserManager() = default;
  void loadCollections();
  void notifyUserid(const std::string& oldUserid, const std::string& newUserid);

  std::shared_ptr<UserDataModel> _userModel;
  foundation::Subscription _modelUseridSubscription;
  foundation::ObserverList<const std::string&, const std::string&> _useridObservers;
  std::function<void(bool)> _autoLoginBlock;
  std::weak_ptr<UserCollectionHandOff> _collectionHandOff;
};
