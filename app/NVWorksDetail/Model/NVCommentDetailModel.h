// One comment of a plaza work as the comment request answers it: the
// comment's fields (of the last object of "data"), and the pictures of all
// its objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class WorkPicModel;

class NVCommentDetailModel {
 public:
  static std::shared_ptr<NVCommentDetailModel> initWithDataDic(const foundation::Value& data);

  std::string comment_num;
  std::string hContent;
  std::string hCreat_at;
  std::string hFloor_id;
  std::string hHeadUrl;
  std::string hID;
  std::string hUser_type;
  std::string hUsername;
  std::string hUserid;
  std::int64_t hSupport = 0;
  std::string hExp_lv_id;
  std::vector<std::shared_ptr<WorkPicModel>> hCommentPicArr;
  std::vector<std::string> hpicUrlArr;
};
