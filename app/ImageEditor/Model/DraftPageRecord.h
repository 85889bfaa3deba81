// One page of a draft ready to be written: taken from the page's views on
// the main thread, written on a background queue.
#pragma once

#include <memory>
#include <string>

#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "platform/graphics/Forward.h"

struct DraftPageRecord {
  std::string fileName;  // "%lu.sg" or "%lu.sb" with the page's position
  std::shared_ptr<EditViewCacheModel> model;
  std::shared_ptr<const graphics::Image> cover;  // the first page's canvas, else null
};
