// An older model of one barrage comment element, kept as the server sent
// it: nothing is decoded (the content stays URL-encoded, the colour as
// given). The barrage engine works with BarrageItem instead.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class BarrageModel {
 public:
  // Copies "comic_id", "content", "id" (as barrageID), "imgid", "nickname",
  // "rgb" and "time" of a comment element; a missing key leaves its field
  // empty, a number is kept as its text.
  static std::shared_ptr<BarrageModel> initDataWithDic(const foundation::Value& element);

  std::string comic_id;
  std::string content;
  std::string barrageID;
  std::string imgid;
  std::string nickname;
  std::string rgb;
  std::string time;

 private:
  BarrageModel() = default;
};
