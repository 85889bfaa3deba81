// One picture of a work, post or comment: its id, page, thumbnail address
// and size, all as text.
#pragma once

#include <memory>
#include <string>

class WorkPicModel {
 public:
  static std::shared_ptr<WorkPicModel> create() { return std::make_shared<WorkPicModel>(); }

  std::string picID;
  std::string picPage;
  std::string picThumbURL;
  std::string picWidth;
  std::string picHeight;
};
