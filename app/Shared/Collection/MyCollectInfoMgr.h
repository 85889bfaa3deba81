// The logged-in user's collections in memory: the comics as BookCaseItem rows
// and the novels as NVCaseModel records, loaded from the server and mirrored
// into the comic and novel databases. It uploads the logged-out local comic
// list after a login when the user agrees, and checks every 600 seconds for
// updates, setting the observable flags isMHUpdate and isNVUpdate.
//
// Finished loads and checks are told by six notifications (object nil, no
// user info); every recomputation of a flag sets it again, so its observers
// hear each one. A shared instance made on first use. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/User/UserCollectionHandOff.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"

class BookCaseItem;
class NVCaseModel;

// The bookcase pages implement these and observe the notifications with
// them; the manager itself never calls them.
class MyCollectInfoMgrDelegate {
 public:
  virtual ~MyCollectInfoMgrDelegate() = default;
  virtual void loadComicCollectDataFinish() {}
  virtual void loadComicCollectDataFailure() {}
  virtual void loadNovelCollectDataFinish() {}
  virtual void loadNovelCollectDataFailure() {}
  virtual void checkComicUpdateFinish() {}
  virtual void checkNovelUpdateFinish() {}
};

class MyCollectInfoMgr : public UserCollectionHandOff, public std::enable_shared_from_this<MyCollectInfoMgr> {
 public:
  using ComicList = std::vector<std::shared_ptr<BookCaseItem>>;
  using NovelList = std::vector<std::shared_ptr<NVCaseModel>>;

  static constexpr const char* kComicLoadFinishNotification = "collectComicLoadFinish";
  static constexpr const char* kComicLoadFailureNotification = "collectComicLoadFailure";
  static constexpr const char* kComicCheckUpdateNotification = "collectComicCheckUpdate";
  static constexpr const char* kNovelLoadFinishNotification = "collectNovelLoadFinish";
  static constexpr const char* kNovelLoadFailureNotification = "collectNovelLoadFailure";
  static constexpr const char* kNovelCheckUpdateNotification = "collectNovelCheckUpdate";
  static constexpr double kUpdateCheckInterval = 600;
  static constexpr const char* kSyncSucceededText = "同步成功";
  static constexpr const char* kSyncFailedText = "同步失败";
  static constexpr double kSyncToastSeconds = 3;

  static MyCollectInfoMgr& shareInstance();
  // Forgets the shared instance, its lists, flags and timer (tests).
  static void resetForTesting();

  ComicList& MhCollectInfoArray() { return _MhCollectInfoArray; }
  const ComicList& MhCollectInfoArray() const { return _MhCollectInfoArray; }
  void setMhCollectInfoArray(ComicList items) { _MhCollectInfoArray = std::move(items); }
  NovelList& NvCollectInfoArray() { return _NvCollectInfoArray; }
  const NovelList& NvCollectInfoArray() const { return _NvCollectInfoArray; }
  void setNvCollectInfoArray(NovelList items) { _NvCollectInfoArray = std::move(items); }
  // The book ids the last upload reply listed; dropped when the comic
  // collection has loaded.
  const std::vector<std::string>& synchronousComicArray() const { return _synchronousComicArray; }

  foundation::Observable<bool>& isMHUpdate() { return _isMHUpdate; }
  foundation::Observable<bool>& isNVUpdate() { return _isNVUpdate; }
  // The user's answer to the merge question.
  bool isSynchronousComics() const { return _isSynchronousComics; }
  // The last load failed, or none has finished yet.
  bool errorWithComic() const { return _errorWithComic; }
  void setErrorWithComic(bool error) { _errorWithComic = error; }
  bool errorWithNovel() const { return _errorWithNovel; }
  void setErrorWithNovel(bool error) { _errorWithNovel = error; }
  // Whether the update check is running (not parked, and made).
  bool isLoopRunning() const;

  std::shared_ptr<MyCollectInfoMgrDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<MyCollectInfoMgrDelegate> delegate) { _delegate = std::move(delegate); }

  // Book ids match as 32-bit integers (their leading digits); a null or
  // empty id matches nothing. Add removes the first match, then inserts at
  // the front (insertFirst) or appends; delete removes the first match.
  void addMhCollectArray(const std::shared_ptr<BookCaseItem>& item, bool insertFirst);
  void delMhCollectArrayByBookid(const std::string& bookid);
  void updateMhCollectArrayHittime(const std::string& hitTime, const std::string& bookid);
  void addNVCollectArray(const std::shared_ptr<NVCaseModel>& model, bool insertFirst);
  void delNVCollectArrayByBookid(const std::string& bookid);

  // Logged in and a collected comic (in memory) or novel (in the database)
  // has an update not opened yet; stored in the flag and returned.
  bool isComicCollectionUpdate();
  bool isNovelCollectionUpdate();

  void downloadUserComicCollectionData() override;
  void downloadUserNVCollectionData() override;
  void uploadLocalCollectionToUserCollection();
  void clearUploadingFinishLocalComicWithFinishArr(const std::vector<std::string>& bookids);
  // The merge question's answer: 0 not now, anything else merge.
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void alertViewClickedButtonAtIndex(long index);

  void checkComicCollectionUpdatetime();
  void checkNVCollectionUpdatetime();
  // Starts or resumes the update check and fires it at the next turn of the
  // run loop; one timer however often it is called.
  void LoopRequestCollection();
  void startLoopRequest();
  // Parks the timer and clears both flags.
  void cancelLoopRequestCollection();
  // "loginExit": empties both lists and clears both flags.
  void loginExit();

 private:
  MyCollectInfoMgr() = default;
  void setup();
  void applyComicCollection(const foundation::Value& reply);
  void applyNovelCollection(const foundation::Value& reply);
  void applyComicUpdates(const foundation::Value& reply);
  void applyNovelUpdates(const foundation::Value& reply);
  void applyUploadReply(const foundation::Value& reply, const std::vector<std::string>& uploaded);

  ComicList _MhCollectInfoArray;
  NovelList _NvCollectInfoArray;
  std::vector<std::string> _synchronousComicArray;
  foundation::Observable<bool> _isMHUpdate{false};
  foundation::Observable<bool> _isNVUpdate{false};
  bool _isSynchronousComics = false;
  bool _errorWithComic = true;
  bool _errorWithNovel = true;
  foundation::Timer _timer;
  std::weak_ptr<MyCollectInfoMgrDelegate> _delegate;
  foundation::Subscription _loginExitSubscription;
};
