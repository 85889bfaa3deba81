// One chapter of a novel's book tree, with its download state.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVNovelChapterModel {
 public:
  static std::shared_ptr<NVNovelChapterModel> create() {
    return std::shared_ptr<NVNovelChapterModel>(new NVNovelChapterModel());
  }
  // A chapter from a chapter record's "cid", "name", "page", "size", "sid", "urlzip".
  static std::shared_ptr<NVNovelChapterModel> getInstanceWithDic(const foundation::Value& record);

  // A download state: 0 not chosen, 1 waiting, 2 downloading, 3 paused, 4 downloaded, 5 failed.
  unsigned state = 0;
  std::string volumeID;
  std::string chapterID;
  std::string chapterName;
  std::string chapterPageIndex;  // "page"
  std::string urlZip;            // "urlzip"
  std::string chapterSize;       // "size"

 private:
  NVNovelChapterModel() = default;
};
