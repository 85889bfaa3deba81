// One draft as the drafts box lists it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "platform/graphics/Forward.h"

class ArchiveModel {
 public:
  bool selected = false;
  std::string filePath;
  std::vector<std::shared_ptr<EditViewCacheModel>> models;  // the pages in order
  std::shared_ptr<const graphics::Image> cover;
  std::optional<std::string> archiveIndex;  // the text of "archiveIndex.idx"
  std::string date;                         // the creation day, "yyyy-MM-dd"
};
