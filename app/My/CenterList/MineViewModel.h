// The data of the My page: its three entry rows, and the user's level, post
// count, following and fans counts, coins and points, the day's sign-in task
// and the sign-in itself. Every answer reaches the screen through the return
// block as a dictionary of one key ("info", "worksNum", "type" with "count",
// "total_scoreAndCoin", "exp_lv_id", "signin_status", "signin_finish").
// A count or balance that cannot be had (refused, not a whole number, or a
// failed transfer) answers {"failed": the key its answer has ("worksNum",
// "count" with its "type", "total_scoreAndCoin"), "msg": the server's words}.
// It can also load a user's comic and novel collections, merging them into
// the collection manager and the databases ("comic", "novel").
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/My/CenterList/MineModel.h"
#include "app/My/CenterList/ViewModelClass.h"

class MineViewModel : public ViewModelClass, public std::enable_shared_from_this<MineViewModel> {
 public:
  static constexpr const char* kMessageTitle = "消息中心";
  static constexpr const char* kCoinTitle = "我的Zibb币";
  static constexpr const char* kTaskTitle = "任务";
  static constexpr const char* kSigninFailedText = "签到失败";
  static constexpr double kToastSeconds = 1.5;

  static std::shared_ptr<MineViewModel> create();

  // The message centre's unread total, read when the rows are built; the
  // shell sets it (none: 0).
  static void setUnreadTotalSource(std::function<long()> source);
  static long unreadTotal();

  // The rows, shared with the screen once "info" was answered.
  const std::shared_ptr<MineRows>& dataArray() const { return _dataArray; }

  void downloadCellData();
  void downloadUserLevel(const std::string& userid);
  void downloadUserWorksNum(const std::string& userid);
  void downloadUserInfoNumberData(const std::string& userid, const std::string& type);
  void downloadRechargeOrTaskPoints(const std::string& userid, const std::string& type);
  void downloadUserDayTaskWithUserid(const std::string& userid);
  void uploadSigninWithUserid(const std::string& userid);

  // Asks the server only when the manager's last load failed; otherwise
  // answers from the manager's lists.
  void downloadUserComicCollectionData(const std::string& targetID);
  void downloadUserNovelCollectionData(const std::string& targetID);
  // The manager's list, out of edit mode, as the first (comic) or second
  // (novel) row's books; answers "comic" or "novel".
  void loadingCacheComicCollectionData();
  void loadingCacheNovelCollectionData();

  // The parsers, each given the reply's "data"; false when it lacks what
  // their answer is made of.
  bool parsingUserWorksNumWithDic(const foundation::Value& data);
  bool parsingUserNumberWithDic(const foundation::Value& data);
  bool parsingRechargeOrTaskPointsWithDic(const foundation::Value& data);
  bool parsingUserLevel(const foundation::Value& data);
  bool parsingDayTaskDataWithDic(const foundation::Value& data);
  void parsingSigninDataWithDic(const foundation::Value& data);
  // Comics not stored yet are stored; the manager's list becomes the reply's.
  bool parsingUserComicCollectionWithDic(const foundation::Value& data);
  // The user's stored novels are replaced by the reply's.
  bool parsingUserNovelCollectionWithDic(const foundation::Value& data);

 protected:
  MineViewModel() = default;

 private:
  using Parser = bool (MineViewModel::*)(const foundation::Value& data);
  // An engine request whose reply with code 0 goes to the parser.
  // failed (when not empty): the answer of a failure.
  void engineRequest(bool post, const std::string& action, const foundation::Value& parameters, Parser parser,
                     const foundation::Value& failed = {});
  // Hands "data" of a reply with code 0 to the parser, else the reply to the
  // error block and failed with the server's words to the return block.
  void dispatchReply(const foundation::Value& reply, Parser parser, const foundation::Value& failed = {});
  void signinReply(const foundation::Value& reply);
  std::shared_ptr<MineModel> rowTitled(const std::string& title) const;
  std::shared_ptr<MineModel> rowAt(std::size_t index) const;
  // The collection of another user never replaces the logged-in user's.
  bool collectionIsOwn() const;

  std::shared_ptr<MineRows> _dataArray;
  std::string _collectionTarget;
};
