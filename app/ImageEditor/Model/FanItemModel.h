// One page of the material page picker's grid.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class FanItemModel {
 public:
  static std::shared_ptr<FanItemModel> create(const foundation::Value& dictionary, std::string cdn);

  std::string image;  // the path under the image server base
  std::string carid;
  std::string ID;     // "id"
  std::string cdn;
  bool isSelect = false;

  std::string imageURL() const { return cdn + image; }
};
