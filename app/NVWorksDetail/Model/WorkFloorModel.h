// One comment floor of a plaza work and the replies under it, as the
// comment-list reply gives them. The counts reply_count and support are
// kept as numbers: the screens change them after a praise or a deletion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class WorkPicModel;

// One reply under a floor.
class WorkCommentModel {
 public:
  static std::shared_ptr<WorkCommentModel> initWithDataDic(const foundation::Value& dic);

  // "%@ 回复 %@ ：%@" of the replier, the target and the text.
  std::string mainCommentStr() const;
  // The width of a reply row's text column.
  static double maxWidth();

  std::string rContent;
  std::string rCreat_at;
  std::string rFloor_id;
  std::string rHeadUrl;
  std::string rid;
  std::string rTarget_username;
  std::string rTarget_userid;
  std::string rTarget_floor_id;
  std::string rUserName;
  std::string rUserid;
};

class WorkFloorModel {
 public:
  static std::shared_ptr<WorkFloorModel> initWithDataDic(const foundation::Value& dic);

  std::string nikeName;
  std::string user_type;
  std::string floorCount;
  std::string timeStr;
  std::string contentStr;
  bool isOpen = false;
  std::string ids;
  std::string headUrl;
  std::string exp_lv_id;
  std::vector<std::shared_ptr<WorkCommentModel>> replyArr;
  std::vector<std::shared_ptr<WorkPicModel>> commentPicArr;
  std::vector<std::string> picUrlArr;
  std::int64_t reply_count = 0;
  std::int64_t support = 0;
  std::string userid;
};
