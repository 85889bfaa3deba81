// One pinned notice of a circle: the line shown and the pinned post it opens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class PlazaNoticeModel {
 public:
  static std::shared_ptr<PlazaNoticeModel> initDataWithDic(const foundation::Value& dic);

  std::string noticeID;
  std::optional<std::string> notice_introduction;
  std::string notice_cid;
  std::string notice_type;
  std::string notice_url;
  std::string notice_tid;
};
