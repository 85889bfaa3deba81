// One page image of a chapter in the page browser.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

class KPBookReadingPageModel {
 public:
  static std::shared_ptr<KPBookReadingPageModel> create() { return std::make_shared<KPBookReadingPageModel>(); }
  // A page of the chapter page reply: "page", "image", "id", "width", "height".
  static std::shared_ptr<KPBookReadingPageModel> modelWithPageItem(const foundation::Value& item);

  // The page number within the chapter, as the reply or the file name gives it.
  std::string pageIndex;
  // Online: the image path relative to the image host. Downloaded: the file.
  std::string uri;
  // Empty for pages saved before image ids were kept in file names.
  std::string imageID;
  foundation::Size originSize;
  // The display size in points; worked out by the browser.
  foundation::Size size;
};
